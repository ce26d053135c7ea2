#pragma once

#include "devices/decimal.h"
#include "devices/parametrizacao_periferico.h"
#include "weighing/estorno_pesagem.h"
#include "weighing/after/etiquetas_pesagem.h"
#include "weighing/leitor_cartoes.h"
#include "weighing/core/lote_contexto.h"
#include "weighing/modo_arquivo.h"
#include "weighing/passo_pesagem.h"
#include "weighing/romaneio_pesagem.h"
#include "weighing/tcf_pesagemabatedetalhe.h"
#include "weighing/totalizacao_lote.h"

#include <QChar>
#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

namespace station {
class DeviceLink;
class LookupCombo;
} // namespace station

// The last carcass number handed out in the lot open on the weighing screen.
extern double UltimoNumeroCarcaca;

// A weight class found for a total weight.
struct ClassePeso
{
    qlonglong id = 0;
    QString descricao;
};

class QSerialPort;
class QSoundEffect;
class QTcpSocket;
class QTimer;
class QLineEdit;
class CicloPesagem;
class Graxaria;

// The weighing screen of the lot list's current lot, shown maximised and modally by the list. The
// lot, its company and line, the slaughter date and the station name come from the list, in the
// lot context it hands over before showing the screen.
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
    // The lot the next carcass goes to; the header shows it from now on.
    void setContextoLote(LoteContexto contexto);
    bool VerificaTerminalDIF = false; // the station is a "DIF" terminal
    QDateTime DataAbateEcoTrace;      // the slaughter date
    int CarcacaSelecionada = 0;

    // Non-visual parts. The scale cycle owns the scale links, the parser and the reading state
    // (Nova_Pesagem, leu_peso1/2, stringbalanca, ...); ComPort and ssClientBalanca name its links.
    CicloPesagem* Ciclo = nullptr;
    QSerialPort* ComPort = nullptr; // scale
    QTcpSocket* ssClientBalanca = nullptr;
    QSerialPort* ComPortLeitor = nullptr; // badge / barcode reader, the port of LinkLeitor
    station::DeviceLink* LinkLeitor = nullptr;
    station::LeitorCodigoBarras* ComDataPacket1 = nullptr; // the reader's codes
    QTimer* Timer2 = nullptr;
    QTimer* TimerRegistroSemClassificacao = nullptr;
    QSoundEffect* PlayerOK = nullptr;
    QSoundEffect* PlayerErro = nullptr;

    // State.
    station::Decimal valorTara;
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
    station::Decimal PesoMinimo;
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
    // The lot list's lot and production line (empty without a list).
    const LoteContexto::Lote& lote() const;
    const LoteContexto::Linha& linhaProducao() const;
    qlonglong idLote() const;
    int codigoEmpresa() const;
    QDate dataAbate() const;
    QString nomeEstacao() const;
    // A plant parameter of Q_Parametro (null when closed or absent).
    QVariant parametro(const QString& campo) const;
    int parametroInteiro(const QString& campo) const;

    // ---- the carcass record (registro_carcaca.cpp) ----
    int peso = 0; // 1 after a first weight, 2 after a second (selects what EnviaDados sends)
    db::Query* Q_PegaTotal = nullptr;
    // Wires Q_Principal's events and update statements (constructor).
    void criaRegistroCarcaca();
    // Reopens Q_Principal for the lot and this station.
    void AbreRegistrosPesagem();
    // UltimoNumeroCarcaca from the greatest number either half of the lot has stored.
    void RecalculaUltimoNumeroCarcaca();
    // "&Abrir Pesagem".
    void SpeedButton1Click();
    void Q_PrincipalAfterInsert();
    void Q_PrincipalBeforePost();
    void Q_PrincipalAfterPost();
    // mostra = false: the failure is told by the step that ran the write.
    void Q_PrincipalUpdateError(const QString& mensagem, bool mostra = true);
    // True (after its warning) when every head of the lot is weighed.
    bool LoteCompleto();
    void RegistraPrimeiroPeso();
    void ClassificaPrimeiraBanda();
    void RegistraSegundoPeso();
    void B_GravaClick();
    void B_NovoClick();
    // The remote-display frame for a weight, tare and lot, and its sending on the scale port.
    static QByteArray QuadroEnviaDados(const station::Decimal& peso, const station::Decimal& tara, qlonglong lote);
    void EnviaDados();
    // Starts a new record (append) when the data set is open and not editing.
    void IniciaRegistro();
    // The record is being edited or inserted.
    bool registroEmEdicao() const;
    // The user prints carcass weighings (IMPRIMIR_PESAGEM_CARCACA = 1).
    bool usuarioImprimePesagem() const;
    // The remote-display frame goes out: the scale's serial port is open and GRAVA_DADOS_PORTA = 1.
    bool enviaDadosNaPorta() const;
    // The record's values into the four number/weight edits.
    void MostraRegistro();
    // The species selected for the carcass, and a field of its row.
    QVariant especieAtual() const;
    QVariant valorCorrenteEspecie(const QString& campo) const;
    // Not hidden on the screen (the tab page holding it does not count, only whether it is shown).
    bool visivelNaTela(const QWidget* w) const;
    // Steps of the features that print, check the production order and trace (weighing_ganchos.cpp):
    // each hands over to its feature's class (tape report, labels, traceability client).
    bool VerificaOrdemTendal();
    void SelecionaPortaRomaneio();
    void ImprimeCabecalhoRomaneio();
    void ImprimeRomaneio();
    void ImprimeLinhaRomaneio(int banda);
    void ImprimeNovaCarcacaRomaneio();
    void ImprimeLinhasGraxariaRomaneio();
    bool RegraEtiquetaCarcaca();
    void ImprimeEtiquetaPrimeiraBanda(double idCarcaca);
    void ImprimeEtiquetasCarcaca(double idCarcaca);
    // Carcass labels (etiquetas_pesagem.cpp).
    bool ImprimeEtiquetaNaPesagem();
    void imprimirEtiquetaClassificacaoFinal(double vidCarcacaPesagem);
    // The label of the last stored carcass, drawn as the printer would print it.
    void btnVisualizarEtiquetaClick();
    void CbImpressora1Change();
    void CbImpressora2Change();
    void CbImpressora1CloseUp();
    void CbImpressora2CloseUp();
    EtiquetasPesagem& etiquetas() { return *etiquetas_; }
    // The plant's label parameters as the parameter row has them now, and where labels print.
    ParametrosEtiquetas parametrosEtiquetas() const;
    LocalEtiquetas localEtiquetas() const;
    RomaneioPesagem& relatorioFita() { return *romaneio_; }
    bool RastreabilidadeAplica();
    void EnviaPesoRastreabilidade(int banda, double idCarcaca);
    // A reversed half's weight cancelled at the traceability service (its slaughter sequence).
    void CancelaPesoRastreabilidade(int banda, const QVariant& rastreabilidade);

    // ---- reversal and totalisation (estorno_pesagem.cpp, totalizacao_lote.cpp) ----
    // "&Estornar": the station's last weighing undone; porBotao asks first.
    void SpeedButton2Click(bool porBotao = true);
    // "&Totalizar Lote".
    void SpeedButton4Click();

    // ---- file-mode scale (modo_arquivo.cpp) ----
    void b_LigaOn();
    void b_LigaOff();
    void LeArquivoBalanca();
    // The station's scale row from the lot list (defaults without one).
    LinhaParametroBalanca linhaBalanca() const;

    // ---- classification (classificacao.cpp) ----
    db::Query* Q_SiglaTipificacao = nullptr;
    db::Query* Q_SiglaTipificacaoBD2 = nullptr;
    db::Query* Q_TipificacaoCarcaca = nullptr;
    db::Query* Q_QualidadeCarcaca = nullptr;
    db::Query* Q_QualidadeCarcacaBD2 = nullptr;
    db::Query* Q_Raca = nullptr;
    db::Query* Q_Idade = nullptr;
    db::Query* Q_Mercado = nullptr;
    db::Query* Q_Ocorrencia = nullptr;
    db::Query* Q_ClassifPeso = nullptr;
    db::Query* Q_ClassificacaoPesagem = nullptr;
    // The lookups: the current selection of each is what the record steps read.
    station::LookupCombo* lkEspecie = nullptr;     // DBLookupComboBox1 on Q_Especie
    station::LookupCombo* lkDestino = nullptr;     // DBLookupComboBox2 on Q_SiglaTipificacao
    station::LookupCombo* lkTipificacao = nullptr; // DBLookupComboBox5 on Q_TipificacaoCarcaca
    station::LookupCombo* lkQualidade = nullptr;   // DBLookupComboBox3 on Q_QualidadeCarcaca
    station::LookupCombo* lkRaca = nullptr;
    station::LookupCombo* lkIdade = nullptr;
    station::LookupCombo* lkMercado = nullptr;
    station::LookupCombo* lkOcorrencia = nullptr;
    station::LookupCombo* lkEspecieB = nullptr;     // cmbGeneroB, mirror of banda A
    station::LookupCombo* lkDestinoB = nullptr;     // cmbDestinoB on Q_SiglaTipificacaoBD2
    station::LookupCombo* lkTipificacaoB = nullptr; // mirror
    station::LookupCombo* lkQualidadeB = nullptr;   // cmbQualidadeB on Q_QualidadeCarcacaBD2
    station::LookupCombo* lkRacaB = nullptr;        // mirrors
    station::LookupCombo* lkIdadeB = nullptr;
    station::LookupCombo* lkMercadoB = nullptr;
    station::LookupCombo* lkOcorrenciaB = nullptr;
    void criaListasClassificacao();
    // 0: the screen is shown (reopen the species list); 1: a new carcass (suggest the next species).
    void atualiza_especie_combo(int p_atualiza);
    void AbreListasClassificacao();
    // Preload of the next slaughter record's classification (part of AtualizaDadosPesagem).
    void PreCarregaClassificacao();
    // The banda B copy is due (option checked and visible, or hidden).
    bool copiaBandaBDevida() const;
    void CopiaClassificacaoBandaB();
    void chkManterMesmaClassificacaoClick();
    // The classification page changed: side B takes side A's classification when it is due.
    void PageControl1Change();
    void DBLookupComboBox1Exit();
    void DBLookupComboBox2Exit();
    void DBLookupComboBox3Exit();
    void DBLookupComboBox4Exit();
    void Q_PrincipalAfterEdit();
    void AplicaClassificacaoFinal();
    // Q_ClassifPeso: the first class whose bounds (inclusive) hold the weight; nullopt without one.
    std::optional<ClassePeso> ClassificacaoPorPeso(const station::Decimal& pesoTotal, qlonglong idEspecie,
                                                   int codigoEmpresa);
    // Gates run on entering the first-weight edit: true = weighing may go on.
    bool VerificaRegistrosClassificados();
    bool VerificaSequenciaCarcaca();
    void btnClassficacaoAntesAbateClick();
    void TimerRegistroSemClassificacaoTimer();

    // ---- chamber addressing (enderecamento.cpp) ----
    db::Query* Q_EnderecamentoBD2 = nullptr;
    db::Query* Q_Camara = nullptr;
    station::LookupCombo* lkEndereco = nullptr;  // DBLookupComboBox4 on Q_Enderecamento
    station::LookupCombo* lkEnderecoB = nullptr; // cmdEnderecoBD2 on Q_EnderecamentoBD2
    void criaListasEnderecamento();
    void ConfiguraEnderecamento();
    // Opens both address lists for the production warehouse and the lot date, first rows selected.
    void AbreListasEnderecamento();
    // The lot list's check before it shows the screen: the warehouse's addresses for the date, in
    // the address list; false when it has none.
    bool abreEnderecosDoAlmoxarifado(const QVariant& almoxarifado, const QDate& data);
    // Rereads Q_Camara for the address shown and fills both "Câmara" boxes.
    void AtualizaCamara();
    // After a stored carcass: true when the chamber is full (message shown, lists reset, focus moved).
    bool CapacidadeCamaraEsgotada();
    // Throws db::Error with the rule's message when the address may not take the carcass.
    void ValidaEnderecamento(qlonglong idEspecie, const QVariant& idEndereco);
    void DBLookupComboBox4CloseUp();
    void cmdEnderecoBD2CloseUp();

    // ---- serial barcode reader of classification cards (leitor_cartoes.h) ----
    // Owns the reader (ComDataPacket1, LinkLeitor, ComPortLeitor).
    LeitorCartoes* leitorCartoes = nullptr;
    // A code from the reader: the classification card it holds.
    void ComDataPacket1Packet(const QString& Str);
    // "&Configurar &Leitor": the reader's port set up by hand, kept and opened again.
    void SpeedButton6Click();

    // ---- keyboard, reader and sounds (teclado.cpp, sons.cpp) ----
    // Wires the keys, the reader and the weight edits' handlers (constructor).
    void criaTeclado();
    // Removes the key handling before the screen's widgets go (destructor).
    void destroiTeclado();
    void SomOK();
    void SomErro();
    // Weight edits' handlers; the key handlers return true when they swallow the key.
    void DBEdit2Enter();
    void DBEdit2Exit();
    void DBEdit4Enter();
    void DBEdit4Exit();
    // A weight the scale cycle took in automatic mode: its half's step runs now.
    void pesoTomado(int banda);
    // The station's half-weighed carcass, when the records show one, taken up at its second weight.
    bool retomaMeiaCarcaca();
    // The unstored first weight of a new record, dropped (the lot has no head left for it).
    void descartaLeituraNaoGravada();
    bool DBEdit2KeyDown(QKeyEvent* event);
    bool DBEdit4KeyDown(QKeyEvent* event);
    QString vCodigoBarraUSB;                // text being typed by the keyboard-wedge reader
    bool AcionouAtalho = false;             // a classification key is running
    QLineEdit* ultimoEditComFocu = nullptr; // the weight edit that last lost the focus
    // A reader command ("X", command, value), upper case.
    void ProcessaCodigoBarrasTeclado(const QString& texto);
    void Gnero1Click();
    void DestinoClick();
    void Tipificao1Click();
    void Qualidade1Click();
    void Endereamento1Click();
    void AltF61Click();
    void Idade1Click();
    void Mercado1Click();
    void Ocorrencia1Click();
    void Peso11Click();
    void Peso21Click();
    void SelecionaLote1Click();
    void PrximoLote1Click();
    void SegundaVia1Click();
    void DigitarLote1Click();
    // Lot change (navegacao_lote.cpp).
    // "&Imprimir Romaneio": the lot's whole report on the tape.
    void SpeedButton11Click();
    void bSelecionaLoteClick();
    void SpeedButton8Click();
    void bDigitarLoteClick();
    void TrocaLote(int sequencia);
    QVariant LocalizaLotePorSequencia(int sequencia);
    bool ValidaSequenciaLote(const QString& texto, int codigoEmpresa, qlonglong idLoteAtual, const QDate& dataAbate);
    void AcompanhaLinhaAbate();
    void atualizaBotoesLote();
    bool FormKeyPress(QKeyEvent* event) override;
    class Teclado; // the screen's key, focus and re-entry handling
    Teclado* teclado_ = nullptr;

    // ---- rendering (graxaria.cpp) ----
    // "Gra&xaria": an animal sent to rendering, by its slaughter badge or in the lot's head counts.
    void SpeedButton5Click();
    // The lot list's own lot query (null without a list): the rendering head counts are its row.
    db::Query* listaLotes() const;
    Graxaria* graxaria = nullptr; // the feature and its screens; lives with this screen
    void criaGraxaria();

    // ---- label reprint and printer graphics (segunda_via.cpp, graficos_etiqueta.cpp) ----
    // "<F11> Segunda &Via": a stored carcass's label printed again.
    void btnSegundaViaClick();
    // "&Carregar GRF": graphic files sent to a label printer.
    void btnCarregarGRFClick();
    db::Query* Q_GRF = nullptr; // the graphic packages of the station's label layouts
    void criaSegundaViaGraficos();

    // Steps whose behaviour belongs to other features (scale cycle, labels, tape report,
    // traceability); each hands over to the class of its feature.
    void ConfiguraBalanca();
    void IniciaCicloBalanca();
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
    void FormCreate();
    void FormDestroy();
    // The closing steps after the close question (FormClose's body).
    void fechaTela();
    void ConectaDispositivos();
    // "&Configurar Balança": a serial scale's port set up by hand, a network scale connected again.
    void SpeedButton3Click();
    void emprestaTela();
    void ligaNavegacaoLote();
    bool podeTrocarLote();
    void imprimeAoSairDoLote();
    void preparaNovoLote();
    void pausaParaTrocarLote();
    void abrePortaLeitor();
    void configuraSons();
    void fechaPortasBalanca();
    void armaEventosEspecie();

    // Record steps (registro_carcaca.cpp).
    void classificaPorPeso(const station::Decimal& total, bool segundoPeso);
    // Peso + Peso2 of the record, exact, into its Total.
    station::Decimal totalizaRegistro();
    void numeraRegistro();
    void gravaPendentes();
    // Whether a weight passes the species' minimum; one not read from the scale never does.
    bool pesoMinimoAceito(const station::Decimal& peso, bool lidoDaBalanca) const;
    void enfileiraPosPrimeiroPeso(double idCarcaca);
    void preparaSegundaGravacao(bool bandaB);
    bool registraSegundaBanda(const station::Decimal& peso2);
    bool registraPesoUnico();
    // The screen without an open weighing: record and summaries closed, "&Abrir Pesagem" enabled.
    void fechaLoteNaTela();
    void enfileiraPosGravacao();
    void retomaLeitura();
    void falhaRegistro(int banda, const QString& mensagem, bool conexaoPerdida);
    void releRegistro();
    void continuaPesagem();
    void fechaPesagemAposFalha();
    void recarregaParametros();
    // The weight step in progress: its transaction, its stored carcass, what follows it.
    PassoPesagem passo_;
    std::unique_ptr<EtiquetasPesagem> etiquetas_;
    std::unique_ptr<RomaneioPesagem> romaneio_;
    std::unique_ptr<ModoArquivoBalanca> modoArquivo_;
    std::unique_ptr<EstornoPesagem> estorno_;

    // The separators in force before this screen set its own; restored when it goes.
    std::optional<std::pair<QChar, QChar>> separadoresAnteriores_;
    bool fechado_ = false;
    std::optional<LoteContexto> contexto_; // none when shown without a lot list

    // The traceability service's side of the screen (rastreabilidade_pesagem.cpp); none when the
    // service is not registered.
    std::unique_ptr<class RastreabilidadePesagem> rastreabilidade_;

    // The species' weight classes, for the panel to say that a stable weight has none.
    std::unique_ptr<class FaixasClassePeso> faixasClasse_;
    std::optional<QString> recusaPeso(const station::Decimal& liquido);
};
