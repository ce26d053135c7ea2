#pragma once

#include "screens/base/single_form5.h"

class GradeSelecao;
class QTabWidget;
class QTableView;
class QToolButton;
namespace db {
class Query;
}

// "Selecionar Pacotes GRF": the graphic packages to send to the label printer. Those the station's
// label layouts (value list 99) need come checked; "&Arquivos" goes on to choose their files.
class TF_ImpressaoEtiquetaInternaGRF : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetaInternaGRF(QWidget* parent = nullptr);

    QToolButton* btnConfirmar = nullptr; // "&Arquivos"
    QToolButton* btnPorta = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsPacotes = nullptr;
    QWidget* tsLayouts = nullptr;
    QTableView* DBGrid1 = nullptr; // Q_Grf
    QTableView* DBGrid2 = nullptr; // Q_Layout
    QToolButton* b_SelecionarTodos = nullptr;
    QToolButton* b_DesmarcarTodos = nullptr;
    QToolButton* b_InverterSelecao = nullptr;

    db::Query* Q_Grf = nullptr;
    db::Query* Q_Layout = nullptr;
    db::Query* Q_ExpGRF = nullptr;
    db::Query* Q_GrfItem = nullptr; // the files of the chosen packages, for the upload dialog
    GradeSelecao* DS_Grf = nullptr;

    void FormShow() override;
    void btnConfirmarClick();
    void btnPortaClick();
    void B_SairClick() override;
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

protected:
    void retranslateUi() override;

private:
    template <class F>
    void paraCadaPacote(F marca);
};
