#pragma once

#include "screens/base/consult_form5.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QTableView;
class QToolButton;

namespace db {
class Query;
class QueryModel;
} // namespace db

// Layout of the slaughter-lot list: its controls and data sets, no behaviour.
class TCF_PesagemAbate : public TF_Consult_Form5
{
    Q_OBJECT
public:
    explicit TCF_PesagemAbate(QWidget* parent = nullptr);
    ~TCF_PesagemAbate() override;

    // Filter bar.
    QFrame* Panel_Filtro = nullptr;
    QLabel* lblLinhaProducao = nullptr;
    QComboBox* DBLookupComboBox2 = nullptr; // shows DESCRICAO of Q_Empresa; its row is Q_Empresa's
    QLabel* lblDataAbate = nullptr;
    QDateEdit* AdrockDateTimeEdit1 = nullptr;
    QLabel* lblNomeEstacao = nullptr;

    QTableView* DBGrid1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* btnSolicitaCodigos = nullptr; // "Solicitar Códigos": barcodes asked again

    // Colour key of the grid.
    QFrame* Panel_Legenda = nullptr;
    QLabel* lblLotesAbatidos = nullptr;
    QLabel* lblLotesNaoAbatidos = nullptr;
    QLabel* lblLotesIniciados = nullptr;
    QLabel* lblLotesEncerrados = nullptr;

    // Data sets, all on Data_Base.
    db::Query* Q_Empresa = nullptr;
    db::Query* Q_PesagemCarcaca = nullptr; // cached updates through UPD_PesagemCarcaca
    db::Query* Q_Funcionario = nullptr;
    db::Query* Q_Parametro_Balanca = nullptr;
    db::Query* Q_Parametro = nullptr;
    db::Query* Q_LiberaPesagem = nullptr;
    db::Query* Q_TestaMetodo = nullptr;
    db::Query* Q_SolicitaCodigoBarras = nullptr;
    db::QueryModel* DS_Empresa = nullptr;
    db::QueryModel* DS_PesagemCarcaca = nullptr;

protected:
    void retranslateUi() override;
};
