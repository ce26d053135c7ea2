#pragma once

#include "screens/base/single_form5.h"

class GradeSelecao;
class QPlainTextEdit;
class QTableView;
class QToolButton;
namespace db {
class Query;
}

// "Selecionar Arquivos": the chosen packages' graphic files, each sent to the port on its own and
// logged. A file sent is unticked, so sending again sends only those that failed.
class TF_ImpressaoEtiquetaInternaGRF_Enviar : public TF_Single_Form5
{
    Q_OBJECT
public:
    // itens: the package dialog's Q_GrfItem, whose rows this dialog ticks and marks.
    TF_ImpressaoEtiquetaInternaGRF_Enviar(db::Query* itens, QWidget* parent);

    QString sPorta;
    QToolButton* btnConfirmar = nullptr; // "&Enviar"
    QTableView* DBGrid1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    db::Query* Q_ArqGRF = nullptr;
    GradeSelecao* DS_GrfItem = nullptr;

    void btnConfirmarClick();

protected:
    void retranslateUi() override;

private:
    // Sends the current item; false when it failed (the memo and its status say why).
    bool enviaItem(const QString& estacao);
    void status(const QString& texto);

    db::Query* itens_;
};
