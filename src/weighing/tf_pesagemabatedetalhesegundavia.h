#pragma once

#include "labels/etiqueta.h"
#include "screens/base/filter5.h"

#include <QDateTime>
#include <QVariant>
#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class TGeraEtiquetaTesteira;
namespace db {
class Query;
}

// "Segunda Via": a second copy of a stored carcass's label, found by its slaughter sequence of the
// day and company. The final-classification labels are printed again where the plant prints them
// on two printers; elsewhere the weighing label, in the background.
class TF_PesagemAbateDetalheSegundaVia : public TFilter5
{
    Q_OBJECT
public:
    explicit TF_PesagemAbateDetalheSegundaVia(QWidget* parent = nullptr);

    // What the weighing screen gives the reprint: read when a carcass is found and on OK.
    struct Impressao
    {
        std::function<bool()> rastreadaSimultanea;
        QVariant idLayout;                                       // id_layout_etq_abate
        QString porta;                                           // porta_impressao_etq_abate
        std::function<int(double idCarcaca)> classificacaoFinal; // labels printed
    };
    Impressao impressao;

    QVariant codigoEmpresa;
    QDateTime dataAbate;

    QLabel* Label1 = nullptr;
    QLineEdit* edtEtiqueta = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* lblOC = nullptr;
    QLabel* lblPecuarista = nullptr;
    QLabel* lblSequenciaLote = nullptr;
    QLabel* lblPesoBruto = nullptr;
    QLabel* lblGenero = nullptr;
    QLabel* lbltipificacao = nullptr;
    QLabel* lblQualidade = nullptr;
    QLabel* lblDestino = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Ok1 = nullptr;
    QAction* Cancela1 = nullptr;
    QAction* Configurar1 = nullptr;
    QAction* ExecutaPesquisa1 = nullptr;
    db::Query* Q_Etiqueta = nullptr;

    // The request being prepared.
    const TEtiqueta& requisicao() const { return etq; }

    void FormShow();
    void edtEtiquetaExit();
    void SpeedButton2Click() override;
    void SpeedButton1Click() override;
    void Ok1Click();
    void Cancela1Click();

protected:
    bool FormKeyPress(QKeyEvent* event) override;
    void retranslateUi() override;
    void showEvent(QShowEvent* event) override;

private:
    void BuscaSequenciaAbate();
    void LimpaSegundaVia();

    TEtiqueta etq;
    TGeraEtiquetaTesteira* gera_etiqueta = nullptr; // the background printer last started
    QList<QLabel*> titulos_;
};
