#include "weighing/tf_pesagemabatedetalhe.h"

#include "data/data_base.h"
#include "data/database.h"
#include "data/globals.h"
#include "data/guard.h"
#include "data/number_format.h"
#include "data/query.h"
#include "devices/portas.h"
#include "screens/base/dialogs.h"
#include "screens/base/mensagem_padrao.h"
#include "screens/base/num_edit.h"
#include "screens/base/serial_port_dialog.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/core/faixas_classe_peso.h"
#include "weighing/scale/painel_peso.h"
#include "weighing/after/rastreabilidade_pesagem.h"
#include "weighing/core/regras_pesagem.h"
#include "weighing/totalizacao_lote.h"
#include "weighing/core/weighing_log.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSerialPort>
#include <QSignalBlocker>
#include <QSoundEffect>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTcpSocket>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <cmath>

namespace {

// Text of a configuration value (empty for null).
QString configuracaoTexto(const char* coluna)
{
    return ValorConfiguracao(QString::fromLatin1(coluna)).toString();
}

} // namespace

TF_PesagemAbateDetalhe::TF_PesagemAbateDetalhe(QWidget* parent) : TCF_PesagemAbateDetalhe(parent)
{
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    TimerRegistroSemClassificacao = new QTimer(this);
    TimerRegistroSemClassificacao->setObjectName(QStringLiteral("TimerRegistroSemClassificacao"));
    PlayerOK = new QSoundEffect(this);
    PlayerOK->setObjectName(QStringLiteral("PlayerOK"));
    PlayerErro = new QSoundEffect(this);
    PlayerErro->setObjectName(QStringLiteral("PlayerErro"));

    connect(SpeedButton3, &QToolButton::clicked, this, [this] { station::guard([this] { SpeedButton3Click(); }); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { station::guard([this] { SpeedButton6Click(); }); });
    connect(chkManterMesmaClassificacao, &QCheckBox::clicked, this,
            [this] { station::guard([this] { chkManterMesmaClassificacaoClick(); }); });
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this] { station::guard([this] { PageControl1Change(); }); });
    ligaNavegacaoLote();
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { station::guard([this] { SpeedButton2Click(); }); });
    connect(b_Liga, &QAbstractButton::toggled, this,
            [this](bool ligado) { station::guard([this, ligado] { ligado ? b_LigaOn() : b_LigaOff(); }); });
    connect(Timer2, &QTimer::timeout, this, [this] { station::guard([this] { LeArquivoBalanca(); }); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { station::guard([this] { SpeedButton4Click(); }); });
    connect(btnVisualizarEtiqueta, &QToolButton::clicked, this,
            [this] { station::guard([this] { btnVisualizarEtiquetaClick(); }); });
    connect(CbImpressora1, &QComboBox::currentTextChanged, this,
            [this] { station::guard([this] { CbImpressora1Change(); }); });
    connect(CbImpressora2, &QComboBox::currentTextChanged, this,
            [this] { station::guard([this] { CbImpressora2Change(); }); });
    connect(CbImpressora1, &QComboBox::activated, this, [this] { station::guard([this] { CbImpressora1CloseUp(); }); });
    connect(CbImpressora2, &QComboBox::activated, this, [this] { station::guard([this] { CbImpressora2CloseUp(); }); });
    criaListasClassificacao();
    // The reader's cards select values of the lists above.
    leitorCartoes = new LeitorCartoes(this);
    leitorCartoes->setAlvos({lkEspecie, lkDestino, lkQualidade, lkTipificacao, DBEdit2});
    ComDataPacket1 = leitorCartoes->leitor();
    LinkLeitor = ComDataPacket1->link();
    ComPortLeitor = ComDataPacket1->porta();
    connect(ComDataPacket1, &station::LeitorCodigoBarras::codigoLido, this,
            [this](const QString& codigo) { station::guard([&] { ComDataPacket1Packet(codigo); }); });
    criaListasEnderecamento();
    armaEventosEspecie();
    criaRegistroCarcaca();
    criaTeclado();
    criaGraxaria();
    criaSegundaViaGraficos();
    FormCreate();
}

TF_PesagemAbateDetalhe::~TF_PesagemAbateDetalhe()
{
    destroiTeclado();
    FormDestroy();
    if (separadoresAnteriores_)
        station::setSeparators(separadoresAnteriores_->first, separadoresAnteriores_->second);
}

void TF_PesagemAbateDetalhe::retranslateUi()
{
    TCF_PesagemAbateDetalhe::retranslateUi();
    // Without its own side-B page the first page classifies both sides.
    if (!PageControl1->isTabVisible(PageControl1->indexOf(tabCarcaca2)))
        PageControl1->setTabText(PageControl1->indexOf(tabCarcaca1), tr("Carcaça #1/#2"));
}

// ---- lot list values ----

namespace {
QVariant valorCorrente(db::Query* query, const QString& campo)
{
    if (!query || !query->isOpen() || query->isEmpty() || !query->hasField(campo))
        return {};
    return query->field(campo).value();
}
} // namespace

const LoteContexto::Lote& TF_PesagemAbateDetalhe::lote() const
{
    static const LoteContexto::Lote nenhum;
    return contexto_ ? contexto_->lote : nenhum;
}

const LoteContexto::Linha& TF_PesagemAbateDetalhe::linhaProducao() const
{
    static const LoteContexto::Linha nenhuma;
    return contexto_ ? contexto_->linha : nenhuma;
}

qlonglong TF_PesagemAbateDetalhe::idLote() const
{
    return lote().id;
}

int TF_PesagemAbateDetalhe::codigoEmpresa() const
{
    return linhaProducao().codigoEmpresa;
}

QDate TF_PesagemAbateDetalhe::dataAbate() const
{
    return contexto_ ? contexto_->dataAbate : DataAbateEcoTrace.date();
}

QString TF_PesagemAbateDetalhe::nomeEstacao() const
{
    return contexto_ ? contexto_->nomeEstacao : NomeEstacao();
}

QVariant TF_PesagemAbateDetalhe::parametro(const QString& campo) const
{
    return valorCorrente(Q_Parametro, campo);
}

int TF_PesagemAbateDetalhe::parametroInteiro(const QString& campo) const
{
    return int(parametro(campo).toLongLong());
}

bool TF_PesagemAbateDetalhe::usuarioImprimePesagem() const
{
    return valorCorrente(Q_Veri_Permissao, QStringLiteral("IMPRIMIR_PESAGEM_CARCACA")).toLongLong() == 1;
}

void TF_PesagemAbateDetalhe::setContextoLote(LoteContexto contexto)
{
    contexto_ = std::move(contexto);
    AtualizaCabecalhoLote();
}

void TF_PesagemAbateDetalhe::AtualizaCabecalhoLote()
{
    const LoteContexto::Lote& l = lote();
    const std::pair<QLabel*, QString> campos[] = {
        {DBText1, l.sequencia ? QString::number(*l.sequencia) : QString()},
        {DBText2, l.codigoPecuarista},
        {DBText3, l.pecuarista},
        {DBText4, l.especie},
        {DBText8, l.numero},
        {DBText9, contexto_ ? QString::number(l.id) : QString()},
    };
    for (const auto& [rotulo, texto] : campos)
        rotulo->setText(texto);
}

// ---- creation and activation ----

void TF_PesagemAbateDetalhe::FormCreate()
{
    integracaoEcotrece = 0;
    setarDecimaisGlobal();
    etiquetas_ = std::make_unique<EtiquetasPesagem>();
    romaneio_ = std::make_unique<RomaneioPesagem>(*this);
    estorno_ = std::make_unique<EstornoPesagem>(*this, passo_);
    modoArquivo_ = std::make_unique<ModoArquivoBalanca>(*this);
    Ciclo = new CicloPesagem(this);
    Ciclo->setObjectName(QStringLiteral("Ciclo"));
    ComPort = Ciclo->ComPort;
    ssClientBalanca = Ciclo->ssClientBalanca;
    // The panel paints what the cycle reads, the lost link's message included; a taken weight moves
    // the focus to the next weight edit.
    new PainelPeso(*Ciclo, {Label8, Label19, Label22, LedConfirma, lblConexaoBalanca}, this);
    connect(Ciclo, &CicloPesagem::focoPedido, this, [](QWidget* edit) { edit->setFocus(Qt::OtherFocusReason); });
    connect(Ciclo, &CicloPesagem::pesoTomado, this, [this](int banda) { pesoTomado(banda); });
    Ciclo->setLimiteLeituraMs(station::limiteLeituraBalancaMs());
    emprestaTela();
    if (!Q_TestaMetodo->isOpen())
        Q_TestaMetodo->open();
    if (!Q_TestaMetodo->isEmpty())
        ConfiguraRastreabilidade();
}

void TF_PesagemAbateDetalhe::emprestaTela()
{
    TelaPesagem t;
    t.DBEdit2 = DBEdit2;
    t.DBEdit4 = DBEdit4;
    t.CheckBox2 = CheckBox2;
    t.registroEmEdicao = [this] { return registroEmEdicao(); };
    t.gravaPeso = [this](int banda, const station::Decimal& peso, const QString& modo) {
        const QString campo = banda == 1 ? QStringLiteral("Peso") : QStringLiteral("Peso2");
        QLineEdit* edit = banda == 1 ? DBEdit2 : DBEdit4;
        if (registroEmEdicao() && Q_Principal->hasField(campo)) {
            Q_Principal->field(campo).setValue(regras::parametroPeso(peso));
            if (banda == 1 && Q_Principal->hasField(QStringLiteral("PESAGEM_UNICA")))
                Q_Principal->field(QStringLiteral("PESAGEM_UNICA")).setValue(modo);
        }
        // The edits are not bound to the record: they show what was written.
        edit->setText(QString::fromLatin1(peso.toText()));
    };
    t.pesoPrimeiraBanda = [this] {
        if (Q_Principal->isOpen() && !Q_Principal->isEmpty() && Q_Principal->hasField(QStringLiteral("Peso"))) {
            const QVariant v = Q_Principal->field(QStringLiteral("Peso")).value();
            if (!v.isNull())
                return regras::pesoDe(v);
        }
        return station::Decimal();
    };
    t.pausaLeitura = [this] { return pausa_leitura; };
    t.ativarBalanca = [this] { return ativarBalanca; };
    t.atualizaParametrosPesagem = [this] { AtualizaParametrosPesagem(false); };
    t.recusaPeso = [this](const station::Decimal& liquido) { return recusaPeso(liquido); };
    // The screen's own focus, active window or not: a message that closed and left another window
    // active does not stop the weighing.
    t.controleComFoco = [this] { return window()->focusWidget(); };
    t.mensagemAberta = [this] {
        if (dialogs::messageOpen())
            return true;
        const QWidget* modal = QApplication::activeModalWidget();
        return modal && modal != window() && modal->isVisible();
    };
    Ciclo->setTela(t);
}

// The carcass's last weight (its second half, or the whole animal) that no weight class takes:
// the step would refuse it with this message, so the lamp stays off and the panel says it. A first
// half is never refused here (its class is only provisional); nor is a weight when the classes
// cannot be read (the step then says what is wrong).
std::optional<QString> TF_PesagemAbateDetalhe::recusaPeso(const station::Decimal& liquido)
{
    if (!Q_Principal->isOpen() || !registroEmEdicao())
        return std::nullopt;
    const bool unica = pesagem == QLatin1String("U");
    if (!unica && !Ciclo->leu_peso1)
        return std::nullopt;
    std::optional<station::Decimal> total = liquido;
    if (!unica)
        total = station::add(regras::pesoDe(Q_Principal->field(QStringLiteral("Peso")).value()), liquido);
    const qlonglong especie = qlonglong(especieAtual().toDouble());
    if (!total || especie == 0)
        return std::nullopt;
    if (!faixasClasse_)
        faixasClasse_ = std::make_unique<FaixasClassePeso>();
    try {
        const station::Decimal percentual = regras::pesoDe(parametro(QStringLiteral("perc_desconto_acerto_preco")));
        const bool aplica = parametroInteiro(QStringLiteral("utiliza_desconto_default_preco")) == 1;
        if (faixasClasse_->temClasse(Data_Base(), especie, codigoEmpresa(),
                                     regras::pesoParaClasse(*total, percentual, aplica)))
            return std::nullopt;
    } catch (const std::exception& e) {
        qCWarning(lcWeighing).noquote() << "weight classes not read:" << QString::fromUtf8(e.what());
        return std::nullopt;
    }
    return tr("Classificação Pesagem não cadastrada para a empresa selecionada.");
}

void TF_PesagemAbateDetalhe::SincronizaCiclo()
{
    if (!Ciclo)
        return;
    Ciclo->PesoMinimo = PesoMinimo;
    Ciclo->valorTara = valorTara;
    Ciclo->pesagem = pesagem;
}

void TF_PesagemAbateDetalhe::setarDecimaisGlobal()
{
    if (!separadoresAnteriores_)
        separadoresAnteriores_ = std::pair{station::decimalSeparator(), station::thousandSeparator()};
    station::setSeparators(QLatin1Char('.'), QLatin1Char(','));
}

// Runs after the base's own activation step, which the base runs itself.
void TF_PesagemAbateDetalhe::FormActivate()
{
    setarDecimaisGlobal();
}

bool TF_PesagemAbateDetalhe::event(QEvent* event)
{
    const bool handled = TCF_PesagemAbateDetalhe::event(event);
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        station::guard([this] { FormActivate(); });
    return handled;
}

// ---- show ----

void TF_PesagemAbateDetalhe::FormShow()
{
    // The lot's header.
    TF_DetailGrid5::FormShow();
    AtualizaCabecalhoLote();
    // The plant's parameters.
    Q_Parametro->close();
    Q_Parametro->setParam(QStringLiteral("codigo_empresa"), codigoEmpresa());
    Q_Parametro->open();
    if (!Q_TestaMetodo->isOpen())
        Q_TestaMetodo->open();
    ativarBalanca = true;
    v_gerar_abate_estoque = configuracaoTexto("gerar_estoque_abate");
    // The station's peripherals and its scale.
    parametroPeriferico = CarregaParametrizacaoPeriferico(codigoEmpresa(), nomeEstacao());
    VerificaTerminalDIF = parametroPeriferico.terminalDIF == 1;
    // The cycle sets the frame layout for the generic routine and the packet strings in every case.
    ConfiguraBalanca();
    Ciclo->Nova_Pesagem = true;
    pausa_leitura = true;
    arquivo_balanca = configuracaoTexto("arquivo_balanca");
    layout_pesagem = configuracaoTexto("layout_pesagem_carcaca");
    reimpressao = 0;
    qde_cabeca = 0;
    bSelecionaLote->setEnabled(false);
    bDigitarLote->setEnabled(false);
    SpeedButton8->setEnabled(false);
    // The device buttons are for administrators (and a network scale's reconnection for all).
    const bool administrador =
        UsuarioPossuiPapel(QStringLiteral("VEGRA_ADMIN")) || UsuarioBanco().toUpper() == QLatin1String("VEGRA");
    SpeedButton3->setVisible(administrador || parametroPeriferico.balancaComunicacao == QLatin1String("I"));
    SpeedButton6->setVisible(administrador);
    configuraSons();
    // File mode shows its switch instead of the scale's state.
    const bool modoArquivo = !arquivo_balanca.isEmpty();
    b_Liga->setVisible(modoArquivo);
    Label17->setVisible(modoArquivo);
    DBText9->setVisible(modoArquivo);
    Label26->setVisible(!modoArquivo);
    DBText8->setVisible(!modoArquivo);
    Panel12->setVisible(true);
    btnSegundaVia->setVisible(parametroInteiro(QStringLiteral("etq_abate_sem_rastreabilidade")) == 1);
    btnVisualizarEtiqueta->setVisible(!parametro(QStringLiteral("id_layout_etq_abate")).isNull());
    DBGrid4->setVisible(parametro(QStringLiteral("Media")).toDouble() != 0);
    // The plant's tare until the species says otherwise.
    valorTara = regras::pesoDe(parametro(QStringLiteral("tara_pesagem_carcaca")));
    NumEdit1->setValue(valorTara.toDouble());
    NumEdit1->setEnabled(false);
    dbTara->setText(station::formatFixed(valorTara.toDouble(), 1));
    taraInformada = 0;
    SincronizaCiclo();
    // Whether carcasses go to chamber addresses, and whether the lot has slaughter records.
    if (v_gerar_abate_estoque == QLatin1String("P")) {
        utiliza_endereco = linhaProducao().almoxarifadoProducao.has_value();
    } else if (v_gerar_abate_estoque == QLatin1String("E") || v_gerar_abate_estoque == QLatin1String("A") ||
               v_gerar_abate_estoque == QLatin1String("X")) {
        utiliza_endereco = true;
    }
    if (QStringList{QStringLiteral("P"), QStringLiteral("E"), QStringLiteral("A"), QStringLiteral("X")}.contains(
            v_gerar_abate_estoque)) {
        utiliza_endereco_rastr = parametroInteiro(QStringLiteral("utiliza_end_class_final")) == 1 ||
                                 linhaProducao().utilizaPlanoArmazenagem == 1;
        Q_RegistroAbate->close();
        Q_RegistroAbate->setParam(QStringLiteral("data_abate"), dataAbate());
        Q_RegistroAbate->setParam(QStringLiteral("id_lote_abate"), idLote());
        Q_RegistroAbate->open();
        existe_registro_abate = Q_RegistroAbate->field(QStringLiteral("QUANTIDADE")).asInteger() > 0;
    }
    ConfiguraEnderecamento();
    // Whether the follow-up counts move with each weighed half.
    Q_Veri_Permissao->close();
    Q_Veri_Permissao->open();
    permite_peso = int(valorCorrente(Q_Veri_Permissao, QStringLiteral("PERMITE_ACOMPANHAR_PESO_ABATE")).toLongLong());
    // The weight panel before the first reading.
    totalizou_lote = true;
    Label8->setText(QStringLiteral("0.0"));
    Label19->setText(TaraDescontada(valorTara));
    Label22->setText(QStringLiteral("0.0"));
    // Red as the scale cycle paints the weight state, so that its colours replace this one.
    QPalette vermelho = Label22->palette();
    vermelho.setColor(QPalette::Window, Qt::red);
    Label22->setPalette(vermelho);
    Label22->setAutoFillBackground(true);
    QCoreApplication::processEvents();
    // The species and the classification lists.
    SpeedButton11->setEnabled(false);
    SpeedButton4->setEnabled(false);
    atualiza_especie_combo(0);
    Q_IdEspecie->close();
    Q_IdEspecie->setParam(QStringLiteral("descricao"), valorCorrente(Q_Especie, QStringLiteral("descricao")));
    Q_IdEspecie->open();
    AbreListasClassificacao();
    // Nothing can be entered until the weighing is opened.
    for (QComboBox* lista :
         {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3, DBLookupComboBox4, DBLookupComboBox5}) {
        lista->setEditable(false);
        lista->setEnabled(false);
    }
    for (QLineEdit* edit : {DBEdit1, DBEdit2, DBEdit3, DBEdit4})
        edit->clear();
    if (SpinEdit1->isVisible() && SpinEdit1->isEnabled())
        SpinEdit1->setFocus(Qt::OtherFocusReason);
    SpeedButton2->setEnabled(false);
    SpeedButton5->setEnabled(false);
    Ciclo->nSequencia1 = 0;
    Ciclo->nSequencia2 = 0;
    // The scale and the reader.
    Q_Balanca->close();
    Q_Balanca->setParam(QStringLiteral("codigo_empresa"), codigoEmpresa());
    Q_Balanca->open();
    ConectaDispositivos();
    // The reader's own port, when the scale left it free.
    abrePortaLeitor();
    // The next expected sequence, or the traceability panel in final-classification mode.
    const int modoClassificacaoFinal = parametroInteiro(QStringLiteral("modo_classificacao_final"));
    lblProxSeq->setVisible(modoClassificacaoFinal == 0);
    pnlControleRastreabilidade->setVisible(modoClassificacaoFinal == 1);
    ConfiguraResumos();
    // The two printers of the final-classification labels.
    pnlImpressaoSimultanea->hide();
    if (ImprimirEtiquetaRastreadaSimultanea()) {
        // The configuration below runs once, not once a drop-down.
        const QSignalBlocker b1(CbImpressora1);
        const QSignalBlocker b2(CbImpressora2);
        CbImpressora1->setCurrentText(parametroPeriferico.portaImpressora1);
        CbImpressora2->setCurrentText(parametroPeriferico.portaImpressora2);
        pnlImpressaoSimultanea->show();
    }
    ConfiguraImpressaoSimultanea();
    AbreRegistrosPesagem();
    AtualizaProximoRegistro();
    AbreGraficosEtiqueta();
    // The banda B page.
    PageControl1->setCurrentIndex(0);
    const bool ladoB = regras::abaBandaBVisivel(parametroInteiro(QStringLiteral("etq_abate_sem_rastreabilidade")),
                                                parametroInteiro(QStringLiteral("utiliza_desclassificacao_banda")),
                                                parametroInteiro(QStringLiteral("modo_classificacao_final")));
    PageControl1->setTabVisible(PageControl1->indexOf(tabCarcaca2), ladoB);
    chkManterMesmaClassificacao->setVisible(ladoB);
    retranslateUi();
    chkManterMesmaClassificacaoClick();
    AtualizaGrids();
    AlinhaCabecalhosCarcaca();
    // The cycle reloads the weighing parameters on its next reading.
    Ciclo->atualizar_parametros_pesagem = 1;
}

void TF_PesagemAbateDetalhe::ConectaDispositivos()
{
    if (!arquivo_balanca.isEmpty()) {
        IniciaCicloBalanca();
        return;
    }
    Ciclo->ConectaDispositivos();
    abrePortaLeitor();
    IniciaCicloBalanca();
}

void TF_PesagemAbateDetalhe::SpeedButton3Click()
{
    if (parametroPeriferico.balancaComunicacao != QLatin1String("S")) {
        // A network scale is connected again, whatever its link's state.
        Ciclo->link()->close();
        ConectaDispositivos();
        return;
    }
    const QList<qint32> velocidades(station::kScaleSpeeds.begin(), station::kScaleSpeeds.end());
    station::SerialPortDialog dialogo(Ciclo->portaSerial(), velocidades, this);
    if (dialogs::exec(dialogo) == QDialog::Accepted) {
        Ciclo->usaPortaSerial(dialogo.settings());
        // Without a scale row in the database the settings chosen here are the station's own.
        if (!contexto_ || !contexto_->parametroBalanca)
            station::storePortSettings(*ComPort, QString(), station::kPortPesagemIni);
    }
    pausa_leitura = true;
}

void TF_PesagemAbateDetalhe::abrePortaLeitor()
{
    // The reader's own settings, not the scale's: a reader opened on the scale's speed reads nothing.
    leitorCartoes->abre(parametroPeriferico);
}

void TF_PesagemAbateDetalhe::SpeedButton6Click()
{
    leitorCartoes->configura(parametroPeriferico);
}

void TF_PesagemAbateDetalhe::ComDataPacket1Packet(const QString& Str)
{
    leitorCartoes->trataCodigo(Str, parametroPeriferico.StringFimLeitor);
}

// ---- leaving ----

void TF_PesagemAbateDetalhe::B_SairClick()
{
    pausa_leitura = true;
    close();
}

bool TF_PesagemAbateDetalhe::FormCloseQuery()
{
    if (Ciclo)
        Ciclo->FechaDispositivos();
    return true;
}

bool TF_PesagemAbateDetalhe::FormClose()
{
    // Leaving is always allowed: a failing step is reported and the rest still runs.
    station::guard([this] { FormCloseQuery(); });
    station::guard([this] { fechaTela(); });
    return true;
}

void TF_PesagemAbateDetalhe::fechaTela()
{
    if (fechado_)
        return;
    fechado_ = true;
    struct Sempre
    {
        TF_PesagemAbateDetalhe* tela;
        ~Sempre()
        {
            // Ports are closed whatever happened before.
            // The reader's settings are kept for the next opening.
            tela->leitorCartoes->fecha();
            tela->pausa_leitura = true;
            tela->fechaPortasBalanca();
            tela->ParaRelatorioFita();
        }
    } sempre{this};

    Q_TestaMetodo->close();
    const bool oferece = usuarioImprimePesagem() && !totalizou_lote && layout_pesagem != QLatin1String("LAYOUT_F") &&
                         parametroInteiro(QStringLiteral("imprime_romaneio_final")) == 0 && ativarBalanca;
    if (oferece && dialogs::question(tr("Deseja Totalizar o Lote?")) == dialogs::Button::Yes) {
        TotalizacaoLote::gravaFim(idLote());
        SubTotal(0);
        ImprimeTotalizacao();
        fechaPortasBalanca();
        pausa_leitura = true;
    }
    if (!arquivo_balanca.isEmpty())
        b_Liga->setChecked(false);
}

void TF_PesagemAbateDetalhe::fechaPortasBalanca()
{
    if (Ciclo)
        Ciclo->FechaDispositivos();
}

void TF_PesagemAbateDetalhe::FormDestroy()
{
    // Errors while going away are of no use to the operator.
    try {
        // The cycle holds the panel's widgets: it goes before them.
        ComPort = nullptr;
        ssClientBalanca = nullptr;
        delete Ciclo;
        Ciclo = nullptr;
        LiberaRastreabilidade();
    } catch (const std::exception& e) {
        qCWarning(lcWeighing) << "releasing the weighing screen:" << e.what();
    }
}
