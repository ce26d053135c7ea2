#pragma once

#include "devices/packet_splitter.h"
#include "devices/parametrizacao_periferico.h"
#include "weighing/tcf_pesagemabatedetalhe.h"

#include <QChar>
#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

class QSerialPort;
class QSoundEffect;
class QTcpSocket;
class QTimer;
class CicloPesagem;
class TF_PesagemAbate;

// The weighing screen of the lot list's current lot, shown maximised and modally by the list. The
// lot, its company and line, the slaughter date and the station name always come from the list.
//
// The lifecycle is in tf_pesagemabatedetalhe.cpp, the parameters in weighing_parametros.cpp, the
// summaries in weighing_resumos.cpp and the steps of other features in weighing_ganchos.cpp.
class TF_PesagemAbateDetalhe : public TCF_PesagemAbateDetalhe
{
    Q_OBJECT
public:
    explicit TF_PesagemAbateDetalhe(QWidget* parent = nullptr);
    ~TF_PesagemAbateDetalhe() override;

    // Properties given by the lot list.
    bool VerificaTerminalDIF = false; // the station is a "DIF" terminal
    QDateTime DataAbateEcoTrace;      // the slaughter date
    int CarcacaSelecionada = 0;

    // Non-visual parts. The scale cycle owns the scale links, the parser and the reading state
    // (Nova_Pesagem, leu_peso1/2, stringbalanca, ...); ComPort and ssClientBalanca name its links.
    CicloPesagem* Ciclo = nullptr;
    QSerialPort* ComPort = nullptr; // scale
    QTcpSocket* ssClientBalanca = nullptr;
    QSerialPort* ComPortLeitor = nullptr; // badge / barcode reader
    station::PacketSplitter ComDataPacket1;
    QTimer* Timer2 = nullptr;
    QTimer* TimerRegistroSemClassificacao = nullptr;
    QSoundEffect* PlayerOK = nullptr;
    QSoundEffect* PlayerErro = nullptr;

    // State.
    double valorTara = 0;
    double taraInformada = 0;
    QString layout_pesagem;
    QString arquivo_balanca;
    QString v_gerar_abate_estoque;
    int permite_peso = 0;
    bool utiliza_endereco = false;
    bool utiliza_endereco_rastr = false;
    bool existe_registro_abate = false;
    TParametrizacaoPeriferico parametroPeriferico;
    bool ativarBalanca = false;
    bool pausa_leitura = true;
    bool totalizou_lote = false;
    // The current species' minimum weight (a weight must be above it) and weighing mode.
    double PesoMinimo = 0;
    QString pesagem;
    double qde_cabeca = 0;
    double conta_cabeca = 0;
    double ultima_cabeca = 0;
    double primeira_cabeca = 0;
    int reimpressao = 0;
    bool romaneio = false;
    bool imprime_total = false;
    int qde_linha = 0;
    int linha = 0;
    int integracaoEcotrece = 0;
    bool gravou = false;
    bool gerando_Estorno = false;
    bool ImprimindoEtiquetaPrimeirabanda = false;
    bool vazio = false;
    double vIdEnderecoAlmoxarifadoB = 0;
    double vIdtipificacaoGadoB = 0;
    double FPesoCarcaca1 = 0;
    double FPesoCarcaca2 = 0;

    // Lifecycle.
    void setarDecimaisGlobal();
    void B_SairClick() override;
    // Always allows closing; closes the scale port.
    bool FormCloseQuery();

    // Parameters (weighing_parametros.cpp).
    // Column c of the weighing-parameter rows (the advisor's row first); the integer 0 without a row.
    QVariant ParametroPesagem(const QString& coluna, int ativo);
    // The scale cycle reloads them without the tare, once the scale empties.
    void AtualizaParametrosPesagem(bool atualizarTara = true);
    // PesoMinimo and pesagem from the current species (0 and empty without one).
    void CarregaPesoMinimo();
    // The cycle reads the screen's minimum and tare as exact decimals.
    void SincronizaCiclo();
    void Evento_AtualizaParametrosPesagem();
    void AtualizaDadosPesagem();
    void AtualizaProximoRegistro();

    // Summaries (weighing_resumos.cpp).
    void AtualizaGrids();
    void ConfiguraResumos();
    void AlinhaCabecalhosCarcaca();
    void Q_PrincipalAfterOpen();
    void Q_MediaSexoAfterOpen();
    static void LiberaMemoria();

    // The lot header from the lot list's current row.
    void AtualizaCabecalhoLote();
    // The lot list's values for the current lot.
    QVariant valorLote(const QString& campo) const;
    QVariant valorLinha(const QString& campo) const;
    qlonglong idLote() const;
    int codigoEmpresa() const;
    QDate dataAbate() const;
    QString nomeEstacao() const;
    // A plant parameter of Q_Parametro (null when closed or absent).
    QVariant parametro(const QString& campo) const;
    int parametroInteiro(const QString& campo) const;

    // Steps whose behaviour belongs to other features (scale cycle, classification, labels, tape
    // report, traceability); each does what its feature does when it is not configured.
    void ConfiguraBalanca();
    void IniciaCicloBalanca();
    void ConfiguraEnderecamento();
    void atualiza_especie_combo(int idEspecie);
    void AbreListasClassificacao();
    void PreCarregaClassificacao();
    void AbreRegistrosPesagem();
    void chkManterMesmaClassificacaoClick();
    bool ImprimirEtiquetaRastreadaSimultanea();
    void ConfiguraImpressaoSimultanea();
    void AbreGraficosEtiqueta();
    void SubTotal(int modo);
    void ImprimeTotalizacao();
    void ConfiguraRastreabilidade();
    void LiberaRastreabilidade();
    void ParaRelatorioFita();

protected:
    void FormShow() override;
    void FormActivate();
    bool FormClose() override;
    void retranslateUi() override;
    bool event(QEvent* event) override;

private:
    friend class TF_PesagemAbate;
    void FormCreate();
    void FormDestroy();
    // The closing steps after the close question (FormClose's body).
    void fechaTela();
    void ConectaDispositivos();
    void emprestaTela();
    void abrePortaLeitor();
    void configuraSons();
    void fechaPortasBalanca();
    void armaEventosEspecie();

    // The separators in force before this screen set its own; restored when it goes.
    std::optional<std::pair<QChar, QChar>> separadoresAnteriores_;
    bool fechado_ = false;
};
