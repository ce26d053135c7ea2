#pragma once

#include "screens/base/detail_grid5.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTableView;
class QToolButton;
class QWidget;
class TNumEdit;

namespace db {
class Query;
class QueryModel;
} // namespace db

// Layout of the weighing screen: its regions top to bottom (toolbar, lot header, weight panel,
// carcass entry, classification tabs, action bar, summaries, carcass grid) and its data sets, no
// behaviour.
class TCF_PesagemAbateDetalhe : public TF_DetailGrid5
{
    Q_OBJECT
public:
    explicit TCF_PesagemAbateDetalhe(QWidget* parent = nullptr);
    ~TCF_PesagemAbateDetalhe() override;

    // Toolbar.
    QToolButton* SpeedButton3 = nullptr; // configure the scale
    QToolButton* bSelecionaLote = nullptr;
    QToolButton* SpeedButton8 = nullptr; // next lot
    QToolButton* bDigitarLote = nullptr;
    QToolButton* btnCarregarGRF = nullptr;
    QToolButton* SpeedButton6 = nullptr; // configure the reader
    QToolButton* btnSegundaVia = nullptr;
    QToolButton* btnVisualizarEtiqueta = nullptr; // the last carcass's label drawn on screen

    // Lot header.
    QFrame* Panel12 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* DBText1 = nullptr; // Sequência
    QLabel* Label2 = nullptr;
    QLabel* DBText2 = nullptr; // Código Pecuarista
    QLabel* DBText3 = nullptr; // Pecuarista
    QLabel* Label4 = nullptr;
    QLabel* DBText4 = nullptr; // Espécie
    QLabel* Label26 = nullptr;
    QLabel* DBText8 = nullptr; // NUMERO_LOTE
    QLabel* Label17 = nullptr;
    QLabel* DBText9 = nullptr; // Lote

    // Weight panel.
    QFrame* pnlPeso = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label8 = nullptr; // gross
    QLabel* Label6 = nullptr;
    QLabel* Label19 = nullptr; // tare
    QLabel* Label7 = nullptr;
    QLabel* Label22 = nullptr; // net
    QToolButton* b_Liga = nullptr;
    QLabel* LedConfirma = nullptr;
    QLabel* lblConexaoBalanca = nullptr; // shown while the scale link is lost

    // Carcass entry.
    QFrame* pnlCarcaca = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* DBEdit1 = nullptr; // Número Carcaça1
    QLabel* Label10 = nullptr;
    QLineEdit* DBEdit2 = nullptr; // Peso
    QLabel* Label11 = nullptr;
    QLineEdit* DBEdit3 = nullptr; // Número Carcaça2
    QLabel* Label12 = nullptr;
    QLineEdit* DBEdit4 = nullptr; // Peso2
    QLabel* lblProxSeq = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* chkManterMesmaClassificacao = nullptr;

    // Classification.
    QTabWidget* PageControl1 = nullptr;
    QWidget* tabCarcaca1 = nullptr;
    QWidget* tabCarcaca2 = nullptr;
    QComboBox* DBLookupComboBox1 = nullptr; // "Gênero": species (banda A)
    QComboBox* DBLookupComboBox2 = nullptr; // "Destino": typification of cattle
    QComboBox* DBLookupComboBox5 = nullptr; // "Tipificação": carcass typification
    QComboBox* DBLookupComboBox3 = nullptr; // "Qualidade"
    QComboBox* DBLookupComboBox4 = nullptr; // "Endereçamento": chamber address
    QLabel* lblEndereco = nullptr;          // "Endereçamento <F8>"
    QFrame* pnlControleRastreabilidade = nullptr;
    QComboBox* cmbRaca = nullptr;
    QComboBox* cmbIdade = nullptr;
    QComboBox* cmbMercado = nullptr;
    QComboBox* cmbOcorrencia = nullptr;
    QGroupBox* grpCamara = nullptr; // "Câmara" of banda A
    QLabel* lblCamara = nullptr;
    QLabel* lblCapacidade = nullptr;
    QLabel* lblEnderecadas = nullptr;
    QLabel* lblRestantes = nullptr;
    // Banda B: its own typification of cattle, quality and address; the others mirror banda A.
    QComboBox* cmbGeneroB = nullptr;
    QComboBox* cmbDestinoB = nullptr;
    QComboBox* cmbTipificacaoB = nullptr;
    QComboBox* cmbQualidadeB = nullptr;
    QFrame* pnlEnderecoB = nullptr; // banda B address panel
    QComboBox* cmdEnderecoBD2 = nullptr;
    QGroupBox* grpCamaraB = nullptr;
    QLabel* lblCamaraB = nullptr;
    QLabel* lblCapacidadeB = nullptr;
    QLabel* lblEnderecadasB = nullptr;
    QLabel* lblRestantesB = nullptr;
    QFrame* pnlControleRastreabilidadeB = nullptr;
    QComboBox* cmbRacaB = nullptr;
    QComboBox* cmbIdadeB = nullptr;
    QComboBox* cmbMercadoB = nullptr;
    QComboBox* cmbOcorrenciaB = nullptr;

    // Action bar.
    QFrame* ToolBar2 = nullptr;
    QToolButton* SpeedButton1 = nullptr;  // open the weighing
    QToolButton* SpeedButton4 = nullptr;  // total the lot
    QToolButton* SpeedButton11 = nullptr; // print the lot report
    QToolButton* SpeedButton2 = nullptr;  // reverse
    QToolButton* SpeedButton5 = nullptr;  // rendering
    QCheckBox* CheckBox1 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    TNumEdit* NumEdit1 = nullptr;
    QLineEdit* dbTara = nullptr;
    QFrame* pnlImpressaoSimultanea = nullptr;
    QComboBox* CbImpressora1 = nullptr;
    QComboBox* CbImpressora2 = nullptr;

    // Summaries.
    QFrame* Panel2 = nullptr;
    QFrame* pnlClassificacao = nullptr;
    QTableView* DBGrid2 = nullptr;
    QFrame* pnlTipificacao = nullptr;
    QTableView* DBGrid3 = nullptr;
    QFrame* pnlEspecie = nullptr;
    QTableView* DBGrid4 = nullptr;
    QFrame* pnlSexo = nullptr;
    QTableView* grdResumoSexo = nullptr;
    QFrame* pnlNomenclatura = nullptr;
    QTableView* grdNomenclatura = nullptr;
    QFrame* pnlResumoLote = nullptr;
    QLabel* lblResumoLote = nullptr;
    QLabel* lblResumoDia = nullptr;
    // "Resumo do Lote" values (Pesadas, Cabeças, RESTANTES, Graxaria) and "Resumo do Dia" values.
    QLabel* DBTextPesadas = nullptr;
    QLabel* DBTextCabecas = nullptr;
    QLabel* DBTextRestantes = nullptr;
    QLabel* DBTextGraxaria = nullptr;
    QLabel* DBTextPesadasDia = nullptr;
    QLabel* DBTextCabecasDia = nullptr;
    QLabel* DBTextRestantesDia = nullptr;
    QLabel* DBTextGraxariaDia = nullptr;

    // Carcass grid.
    QFrame* Panel7 = nullptr;
    QFrame* Panel4 = nullptr;
    QFrame* Panel5 = nullptr;
    QLabel* lblPanel4 = nullptr;
    QLabel* lblPanel5 = nullptr;
    QTableView* DBGrid1 = nullptr;

    // Overlay.
    QFrame* pnlClassficacaoAntesAbate = nullptr;
    QToolButton* btnClassficacaoAntesAbate = nullptr;

    // Data sets, all on Data_Base.
    db::Query* Q_Principal = nullptr;
    db::Query* Q_Parametro = nullptr;
    db::Query* Q_Especie = nullptr;
    db::Query* Q_IdEspecie = nullptr;
    db::Query* Q_RegistroAbate = nullptr;
    db::Query* Q_Balanca = nullptr;
    db::Query* Q_Veri_Permissao = nullptr;
    db::Query* qryTaraGrupoEspecie = nullptr;
    db::Query* Q_ProxRegistroAbate = nullptr;
    db::Query* Q_TestaMetodo = nullptr;
    db::Query* Q_Tipificacao = nullptr;
    db::Query* Q_Classificacao = nullptr;
    db::Query* Q_Total = nullptr;
    db::Query* Q_TotalDia = nullptr;
    db::Query* Q_Media = nullptr;
    db::Query* Q_MediaSexo = nullptr;
    db::Query* Q_Nomenclatura = nullptr;
    // Chamber addresses with room for the lot's carcasses.
    db::Query* Q_Enderecamento = nullptr;
    db::QueryModel* DS_Principal = nullptr;

protected:
    void retranslateUi() override;

private:
    void buildToolbar();
    void buildLotHeader();
    void buildWeightAndEntry();
    void buildClassification();
    void buildActionBar();
    void buildSummaries();
    void buildCarcassGrid();
    void buildDataSets();
};
