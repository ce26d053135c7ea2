// The carcass weighing record: opening the weighing, numbering, the first- and second-weight
// steps, what is filled in before and after each write, and the remote-display frame.
//
// Writes: each weight step checks and says what is wrong first, then writes in one transaction
// (PassoPesagem::Transacao: the lot lock, the numbers, the write, one commit); the after-post hook
// only applies the write. Once the row is committed, what follows (labels, tape lines, chamber
// capacity, scale log, traceability) runs as after-store steps (PosGravacao), each reporting its own
// failure, none making the stored carcass look unstored.
#include "data/aviso_conexao.h"
#include "data/data_base.h"
#include "data/database.h"
#include "data/errors.h"
#include "data/globals.h"
#include "data/guard.h"
#include "data/number_format.h"
#include "data/query.h"
#include "screens/base/dialogs.h"
#include "screens/base/lookup_combo.h"
#include "screens/base/num_edit.h"
#include "screens/base/tf_erro.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/core/faixas_classe_peso.h"
#include "weighing/core/log_balanca.h"
#include "weighing/passo_pesagem.h"
#include "weighing/core/registro_queries.h"
#include "weighing/core/regras_pesagem.h"
#include "weighing/tf_pesagemabatedetalhe.h"
#include "weighing/core/weighing_log.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSerialPort>
#include <QSoundEffect>
#include <QSpinBox>
#include <QTabWidget>
#include <QTcpSocket>
#include <QTimer>
#include <QToolButton>
#include <cmath>

double UltimoNumeroCarcaca = 0;

namespace {

const QString kNumero1 = QStringLiteral("Número Carcaça1");
const QString kNumero2 = QStringLiteral("Número Carcaça2");

QVariant chaveDe(const station::LookupCombo* lookup)
{
    return lookup ? lookup->chave() : QVariant();
}

QVariant valorDe(const station::LookupCombo* lookup, const QString& campo)
{
    return lookup ? lookup->valor(campo) : QVariant();
}

// A key read from a list or the record: 0 when null.
double numero(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

// A key stored by the record: null stays null, 0 becomes null.
QVariant chaveOuNulo(const QVariant& v)
{
    return (v.isNull() || v.toDouble() == 0) ? QVariant() : v;
}

QString mensagemDe(const std::exception& e)
{
    if (const QString perdida = TF_Erro::textoConexaoPerdida(e); !perdida.isEmpty())
        return perdida;
    if (const auto* erro = dynamic_cast<const db::Error*>(&e))
        return erro->message();
    if (dynamic_cast<const db::SilentAbort*>(&e))
        return QString();
    return QString::fromUtf8(e.what());
}

// The next record of the station. The grid keeps the station's last 500 carcasses of the lot: a
// shift on one lot must not grow the screen without end (the older ones are stored, and in the
// reports).
void acrescentaRegistro(db::Query& q)
{
    q.esqueceLinhasAntigas(500, 100);
    q.append();
}

// A number of the record's current row; 0 without one.
double valorRegistro(db::Query& q, const QString& campo)
{
    return q.isOpen() && !q.isEmpty() ? q.field(campo).asFloat() : 0;
}

// A weight field formatted "0.0", right-aligned in six characters (longer values are sent whole).
QByteArray campoQuadro(const station::Decimal& valor)
{
    const station::Decimal d = station::round(valor, 1).value_or(valor);
    QByteArray texto = d.toText();
    if (!texto.contains('.'))
        texto += ".0";
    return texto.rightJustified(6, ' ');
}

} // namespace

// ---- wiring ----

void TF_PesagemAbateDetalhe::criaRegistroCarcaca()
{
    Q_PegaTotal = new db::Query(&Data_Base(), QStringLiteral("Q_PegaTotal"), this);
    Q_PegaTotal->setObjectName(QStringLiteral("Q_PegaTotal"));
    Q_PegaTotal->setSql(weighing::Q_PegaTotal());

    Q_Principal->setCachedUpdates(true);
    Q_Principal->setUpdateSql(weighing::Upd_Principal());
    Q_Principal->afterOpen = [this](db::Query&) { Q_PrincipalAfterOpen(); };
    Q_Principal->afterInsert = [this](db::Query&) { Q_PrincipalAfterInsert(); };
    Q_Principal->beforePost = [this](db::Query&) { Q_PrincipalBeforePost(); };
    Q_Principal->afterPost = [this](db::Query&) { Q_PrincipalAfterPost(); };
    Q_Principal->afterEdit = [this](db::Query&) { Q_PrincipalAfterEdit(); };
    Q_Principal->onUpdateError = [this](db::Query&, const db::DatabaseError& erro, db::UpdateKind) {
        // A connection lost during a weighing step is told once, by the step, in the station's words.
        Q_PrincipalUpdateError(erro.message(), !(passo_.emCurso() && db::isConnectionLoss(erro)));
    };
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { station::guard([this] { SpeedButton1Click(); }); });
}

bool TF_PesagemAbateDetalhe::registroEmEdicao() const
{
    return Q_Principal->state() == db::RecordState::Edit || Q_Principal->state() == db::RecordState::Insert;
}

void TF_PesagemAbateDetalhe::AbreRegistrosPesagem()
{
    Q_Principal->close();
    Q_Principal->setParam(QStringLiteral("ID_LOTE_ABATE"), idLote());
    Q_Principal->setParam(QStringLiteral("NOME_TERMINAL"), nomeEstacao());
    Q_Principal->open();
}

void TF_PesagemAbateDetalhe::RecalculaUltimoNumeroCarcaca()
{
    const db::Result maximos = Data_Base().exec(weighing::MaximoNumeroCarcaca(), {idLote()});
    UltimoNumeroCarcaca = std::max(maximos.value(0, 0).toDouble(), maximos.value(0, 1).toDouble());
}

void TF_PesagemAbateDetalhe::MostraRegistro()
{
    const bool temLinha = Q_Principal->isOpen() && !Q_Principal->isEmpty();
    auto mostra = [&](QLineEdit* edit, const QString& campo, bool numeroCarcaca) {
        if (!temLinha) {
            edit->clear();
            return;
        }
        const QVariant v = Q_Principal->field(campo).value();
        if (v.isNull())
            edit->clear();
        else if (numeroCarcaca)
            edit->setText(QStringLiteral("%1").arg(v.toLongLong(), 4, 10, QLatin1Char('0')));
        else
            edit->setText(station::formatFixed(v.toDouble(), 1));
    };
    mostra(DBEdit1, kNumero1, true);
    mostra(DBEdit2, QStringLiteral("Peso"), false);
    mostra(DBEdit3, kNumero2, true);
    mostra(DBEdit4, QStringLiteral("Peso2"), false);
}

// ---- opening the weighing ----

void TF_PesagemAbateDetalhe::SpeedButton1Click()
{
    DBEdit2->setEnabled(true);
    DBEdit4->setEnabled(true);
    SpeedButton2->setEnabled(true);
    SpeedButton5->setEnabled(true);
    AtualizaDadosPesagem();
    if (!VerificaOrdemTendal())
        return;
    SelecionaPortaRomaneio();
    if (valorTara < station::Decimal()) {
        dialogs::message(tr("O valor da tara não pode ser menor que zero."), dialogs::Icon::Error);
        if (NumEdit1->isEnabled())
            NumEdit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    imprime_total = true;
    totalizou_lote = false;
    conta_cabeca = 0;
    // The lot's stored carcasses.
    AbreRegistrosPesagem();
    MostraRegistro();
    vazio = Q_Principal->isEmpty();
    AtualizaGrids();
    RecalculaUltimoNumeroCarcaca();
    // A half-weighed carcass of this station resumes; otherwise a new record.
    if (!registroEmEdicao()) {
        if (!retomaMeiaCarcaca()) {
            Q_Principal->append();
            primeira_cabeca = Q_Principal->field(QStringLiteral("ID_CARCACA_PESAGEM")).asFloat();
        }
        SpeedButton1->setEnabled(false);
        if (parametroInteiro(QStringLiteral("modo_classificacao_final")) > 0) {
            for (QComboBox* lista : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox5})
                lista->setEnabled(true);
            DBLookupComboBox3->setEnabled(parametroInteiro(QStringLiteral("utiliza_class_auto_carcaca")) == 0);
            if (!DBLookupComboBox4->isHidden()) {
                DBLookupComboBox4->setEnabled(true);
                if (chaveDe(lkEndereco).isValid() && !chaveDe(lkEndereco).isNull())
                    AtualizaCamara();
            }
        }
        if (!Ciclo->automatico() && !DBEdit4->hasFocus())
            DBLookupComboBox1->setFocus(Qt::OtherFocusReason);
        MostraRegistro();
    }
    // The tape report's buttons and header.
    SpeedButton4->setEnabled(false);
    SpeedButton11->setEnabled(false);
    const int romaneioFinal = parametroInteiro(QStringLiteral("imprime_romaneio_final"));
    const bool imprimePesagem = usuarioImprimePesagem();
    if (layout_pesagem != QLatin1String("LAYOUT_F")) {
        const bool cabecalho = layout_pesagem != QLatin1String("LAYOUT_A");
        if (romaneioFinal != 0) {
            SpeedButton11->setEnabled(true);
        } else if (imprimePesagem) {
            SpeedButton4->setEnabled(true);
            SpeedButton11->setEnabled(true);
            if (vazio) {
                if (cabecalho)
                    ImprimeCabecalhoRomaneio();
            } else if (dialogs::question(tr("Deseja reimprimir o romaneio?")) == dialogs::Button::Yes) {
                ImprimeRomaneio();
            } else if (cabecalho) {
                ImprimeCabecalhoRomaneio();
            }
        }
    } else {
        ImprimeCabecalhoRomaneio();
    }
    // The weighing is open: tare and head count are fixed until it ends.
    CheckBox1->setEnabled(false);
    SpinEdit1->setEnabled(false);
    NumEdit1->setEnabled(false);
    Ciclo->Nova_Pesagem = true;
    // A link that is open stays as it is; one that is not is connected (a lost one reconnects).
    if (!Ciclo->link()->isOpen())
        ConectaDispositivos();
    SpeedButton11->setEnabled(romaneioFinal == 1 || imprimePesagem);
    PageControl1->setEnabled(true);
    DBLookupComboBox4->setEnabled(!(utiliza_endereco_rastr && existe_registro_abate));
    if (parametroInteiro(QStringLiteral("local_imp_etq_rastreabilidade")) == 1)
        btnSegundaVia->setVisible(true);
    // F9, F10 and F12 by the lots still to weigh.
    station::guard([this] { atualizaBotoesLote(); });
    pausa_leitura = false;
}

// The station's half-weighed carcass, when the records show one, taken up at its second weight.
bool TF_PesagemAbateDetalhe::retomaMeiaCarcaca()
{
    if (!Q_Principal->isOpen() || Q_Principal->isEmpty())
        return false;
    Q_Principal->last();
    const bool meia = Q_Principal->field(QStringLiteral("Peso")).asFloat() > 0 &&
                      Q_Principal->field(QStringLiteral("Peso2")).asFloat() == 0 &&
                      Q_Principal->field(QStringLiteral("PESAGEM_UNICA")).asString() != QLatin1String("U");
    if (!meia)
        return false;
    Q_Principal->edit();
    Q_PegaTotal->close();
    Q_PegaTotal->setParam(QStringLiteral("id_lote_abate"), idLote());
    Q_PegaTotal->open();
    primeira_cabeca = Q_PegaTotal->field(QStringLiteral("id_carcaca_pesagem")).asFloat();
    // The edits show the resumed carcass before the focus moves: leaving the first-weight edit
    // must never find another carcass's weight in it.
    MostraRegistro();
    DBEdit4->setFocus(Qt::OtherFocusReason);
    const db::Result especie = Data_Base().exec(weighing::PesoMinimoEspecie(),
                                                {Q_Principal->field(QStringLiteral("ID_ESPECIE_GADO")).asInteger()});
    if (especie.rowCount() > 0) {
        PesoMinimo = regras::pesoDe(especie.value(0, 0));
        pesagem = especie.value(0, 1).toString();
        SincronizaCiclo();
        if (pesagem != QLatin1String("U"))
            Ciclo->leu_peso1 = true;
    }
    return true;
}

// ---- starting a record ----

void TF_PesagemAbateDetalhe::IniciaRegistro()
{
    if (!Q_Principal->isOpen() || registroEmEdicao() || SpeedButton1->isEnabled())
        return;
    acrescentaRegistro(*Q_Principal);
}

void TF_PesagemAbateDetalhe::Q_PrincipalAfterInsert()
{
    auto& q = *Q_Principal;
    Ciclo->leu_peso1 = false;
    Ciclo->leu_peso2 = false;
    const db::Result id = Data_Base().exec(QStringLiteral("SELECT nextval('vegra_pec.sq_carcaca_pesagem')"));
    q.field(QStringLiteral("ID_CARCACA_PESAGEM")).setValue(id.value(0, 0).toLongLong());
    q.field(QStringLiteral("ID_LOTE_ABATE")).setValue(idLote());
    UltimoNumeroCarcaca += 1;
    q.field(kNumero1).setValue(qlonglong(UltimoNumeroCarcaca));
    UltimoNumeroCarcaca += 1;
    q.field(kNumero2).setValue(qlonglong(UltimoNumeroCarcaca));
    q.field(QStringLiteral("Peso")).setValue(0.0);
    q.field(QStringLiteral("Peso2")).setValue(0.0);
    q.field(QStringLiteral("Total")).setValue(0.0);
    // A carcass is prepared: the next species and the next slaughter record's classification are
    // preloaded into the lookups, whose selections are the new record's classification.
    AtualizaDadosPesagem();
    if (parametroInteiro(QStringLiteral("utiliza_class_auto_carcaca")) != 0 &&
        q.field(QStringLiteral("ID_QUALIDADE_CARCACA")).isNull()) {
        const db::Result auto_ = Data_Base().exec(weighing::QualidadeAutomatica(), {idLote()});
        if (auto_.rowCount() > 0 && !auto_.value(0, 0).isNull()) {
            q.field(QStringLiteral("ID_QUALIDADE_CARCACA")).setValue(auto_.value(0, 0));
            // The quality lookup shows it, so that the write keeps it.
            if (lkQualidade)
                lkQualidade->setChave(auto_.value(0, 0));
        }
    }
    q.field(QStringLiteral("IMPRESSO")).setValue(usuarioImprimePesagem() ? 1 : 0);
    // No weighing discount: no factor to reload.
    DBEdit2->setEnabled(true);
    MostraRegistro();
}

// ---- lot complete ----

bool TF_PesagemAbateDetalhe::LoteCompleto()
{
    if (!Q_Principal->isOpen() || !Q_Total->isOpen() || Q_Total->isEmpty())
        return false;
    if (Q_Total->field(QStringLiteral("Restantes")).asFloat() > 0)
        return false;
    dialogs::message(tr("Pesagem não permitida! Todas as cabeças deste lote foram pesadas!"), dialogs::Icon::Warning,
                     dialogs::Button::Ok, tr("Atenção"));
    return true;
}

// ---- the typed weights ----

namespace {
// The weight the operator typed into an edit, into the record field (the scale writes both).
void lePesoDigitado(db::Query& q, QLineEdit* edit, const QString& campo)
{
    const QString texto = edit->text().trimmed();
    bool ok = true;
    const double valor = texto.isEmpty() ? 0.0 : station::parseNumber(texto, &ok);
    if (!ok || valor < 0 || !std::isfinite(valor))
        throw db::Error(QCoreApplication::translate("TF_PesagemAbateDetalhe", "Peso inválido: %1").arg(texto));
    if (valor != q.field(campo).asFloat())
        q.field(campo).setValue(regras::parametroPeso(regras::pesoDe(valor)));
}
} // namespace

// ---- first weight ----

// The first weight: checks and their messages first; then one transaction (lot lock, lot still
// open, numbers, the write, the commit); then the after-store steps, each on its own.
void TF_PesagemAbateDetalhe::RegistraPrimeiroPeso()
{
    const PassoPesagem::EmCurso emCurso(passo_);
    if (!emCurso.valido())
        return;

    auto& q = *Q_Principal;
    // A carcass whose first half is stored (resumed, or kept in edit after its first step) takes
    // its second weight next: the stored first weight is never written again, whatever the
    // first-weight edit holds.
    if (q.isOpen() && q.state() == db::RecordState::Edit && numero(q.field(QStringLiteral("Peso")).oldValue()) > 0) {
        qCInfo(lcWeighing) << "first-weight step skipped: the carcass's first weight is stored";
        q.field(QStringLiteral("Peso")).setValue(q.field(QStringLiteral("Peso")).oldValue());
        MostraRegistro();
        return;
    }
    pausa_leitura = true;
    ImprimindoEtiquetaPrimeirabanda = false;
    double idCarcaca = 0;
    double pesoLido = 0;
    try {
        if (registroEmEdicao())
            lePesoDigitado(q, DBEdit2, QStringLiteral("Peso"));
        pesoLido = valorRegistro(q, QStringLiteral("Peso"));
        idCarcaca = valorRegistro(q, QStringLiteral("ID_CARCACA_PESAGEM"));
        const bool unica = pesagem == QLatin1String("U");
        if (pesoLido == 0) {
            // Nothing read yet: the focus goes where the next entry is expected.
            if (b_Liga->isChecked())
                DBEdit2->setFocus(Qt::OtherFocusReason);
            else if (unica)
                DBLookupComboBox1->setFocus(Qt::OtherFocusReason);
        } else {
            b_Liga->setEnabled(false);
            q.field(QStringLiteral("Espécie")).setValue(valorCorrenteEspecie(QStringLiteral("descricao")));
            if (Q_ProxRegistroAbate->isOpen() && !Q_ProxRegistroAbate->isEmpty())
                q.field(QStringLiteral("Rastreabilidade"))
                    .setValue(Q_ProxRegistroAbate->field(QStringLiteral("sequencia_abate")).value());
            const bool modoArquivo = !arquivo_balanca.isEmpty();
            if (!pesoMinimoAceito(regras::pesoDe(pesoLido), modoArquivo || Ciclo->leu_peso1)) {
                if (modoArquivo && DBLookupComboBox1->isEnabled())
                    DBLookupComboBox1->setFocus(Qt::OtherFocusReason);
                throw db::Error(tr("Peso miníno inválido para está espécie!"));
            }
            peso = 1;
            ++linha; // tape column counter
            enfileiraPosPrimeiroPeso(idCarcaca);
            PassoPesagem::Transacao transacao(passo_, q);
            // In file mode and outside layout F the first half is classified by its weight first.
            if (modoArquivo || layout_pesagem != QLatin1String("LAYOUT_F"))
                ClassificaPrimeiraBanda();
            if (registroEmEdicao()) {
                // The after-post hook leaves this write to the step.
                const QScopedValueRollback<int> escreveOProprio(integracaoEcotrece, 1);
                q.post();
                q.applyUpdates();
            }
            transacao.confirma();
        }
        gerando_Estorno = false;
    } catch (const std::exception& e) {
        if (!passo_.armazenado()) {
            falhaRegistro(1, mensagemDe(e), db::isConnectionLoss(e));
            return;
        }
        station::guard([&] { throw; });
    }
    if (passo_.armazenado()) {
        if (registroEmEdicao() || (Q_Principal->isOpen() && !Q_Principal->isEmpty()))
            station::guard([&] {
                if (!registroEmEdicao())
                    q.edit();
                // The numbers may have moved on under the lot lock.
                MostraRegistro();
            });
        SomOK();
        if (!passo_.depois().executa().isEmpty())
            continuaPesagem();
    }
    retomaLeitura();
}

// What follows a stored first weight, in order.
void TF_PesagemAbateDetalhe::enfileiraPosPrimeiroPeso(double idCarcaca)
{
    const bool estorno = gerando_Estorno;
    const bool modoArquivo = !arquivo_balanca.isEmpty();
    passo_.depois().adiciona(QStringLiteral("parameter reload"), [this] {
        recarregaParametros();
        AtualizaParametrosPesagem();
    });
    passo_.depois().adiciona(QStringLiteral("scale log"),
                             [this, idCarcaca] { GravaLogBalanca(Ciclo->stringbalancaLog, 1, qint64(idCarcaca)); });
    // The first half's label, where the plant prints one per weighed half (a plant parameter).
    if (!estorno && (modoArquivo || layout_pesagem != QLatin1String("LAYOUT_F")))
        passo_.depois().adiciona(QStringLiteral("first-half label"), [this] {
            if (RegraEtiquetaCarcaca() &&
                (parametro(QStringLiteral("quando_imp_etq_carcaca_abate")).toString() == QLatin1String("C") ||
                 pesagem == QLatin1String("U")))
                ImprimeEtiquetaPrimeiraBanda(Q_Principal->field(QStringLiteral("ID_CARCACA_PESAGEM")).asFloat());
        });
    passo_.depois().adiciona(QStringLiteral("tape line"), [this] {
        if (layout_pesagem == QLatin1String("LAYOUT_F")) {
            ImprimeLinhaRomaneio(1);
        } else if (usuarioImprimePesagem() && parametroInteiro(QStringLiteral("imprime_romaneio_final")) == 0) {
            // The carcasses saved unprinted go first, then this one's first half.
            ImprimeNovaCarcacaRomaneio();
        }
    });
    if (RastreabilidadeAplica() && parametroInteiro(QStringLiteral("modo_classificacao_final")) == 0)
        passo_.depois().adiciona(QStringLiteral("traceability"),
                                 [this, idCarcaca] { EnviaPesoRastreabilidade(1, idCarcaca); });
    // The follow-up counts on screen move by half a head per weighed half.
    if (permite_peso == 1 && !estorno)
        passo_.depois().adiciona(QStringLiteral("follow-up counts"), [this] {
            auto soma = [](QLabel* rotulo, double delta) {
                bool ok = false;
                const double v = station::parseNumber(rotulo->text(), &ok);
                if (ok)
                    rotulo->setText(station::formatNumber(v + delta, 1));
            };
            soma(DBTextPesadas, 0.5);
            soma(DBTextRestantes, -0.5);
            soma(DBTextPesadasDia, 0.5);
            soma(DBTextRestantesDia, -0.5);
        });
    if (enviaDadosNaPorta())
        passo_.depois().adiciona(QStringLiteral("display frame"), [this] { EnviaDados(); });
}

// The first half classified by its weight; its label and the parameter reload follow the commit
// (queued by the step). Inside the weight step the step's own write stores it, once; a write ahead
// of it would only be written again by the step in the same transaction.
void TF_PesagemAbateDetalhe::ClassificaPrimeiraBanda()
{
    auto& q = *Q_Principal;
    q.field(QStringLiteral("Peso2")).setValue(0.0);
    const station::Decimal total = totalizaRegistro();
    if (total > station::Decimal())
        classificaPorPeso(total, false);
    if (passo_.emCurso())
        return;
    const QScopedValueRollback<bool> soEtiqueta(ImprimindoEtiquetaPrimeirabanda, true);
    q.post();
    q.edit();
}

// The weight class for the total, less the company's settlement discount when it applies. A missing
// class stops the step with its message.
void TF_PesagemAbateDetalhe::classificaPorPeso(const station::Decimal& total, bool segundoPeso)
{
    auto& q = *Q_Principal;
    const station::Decimal percentual = regras::pesoDe(parametro(QStringLiteral("perc_desconto_acerto_preco")));
    const bool aplica = parametroInteiro(QStringLiteral("utiliza_desconto_default_preco")) == 1;
    const std::optional<ClassePeso> classe = ClassificacaoPorPeso(regras::pesoParaClasse(total, percentual, aplica),
                                                                  qlonglong(numero(especieAtual())), codigoEmpresa());
    if (!classe) {
        const QString mensagem = tr("Classificação Pesagem não cadastrada para a empresa selecionada.");
        if (segundoPeso) {
            if (DBLookupComboBox1->isEnabled())
                DBLookupComboBox1->setFocus(Qt::OtherFocusReason);
            throw db::Error(mensagem);
        }
        dialogs::message(mensagem, dialogs::Icon::Error);
        DBEdit4->setFocus(Qt::OtherFocusReason);
        throw db::Error(mensagem);
    }
    q.field(QStringLiteral("Classificação")).setValue(classe->descricao);
    q.field(QStringLiteral("ID_CLASSIFICACAO_PESAGEM")).setValue(classe->id);
    q.field(QStringLiteral("PERCENTUAL_DESCONTO_PESO")).setValue(regras::parametroPeso(percentual));
}

station::Decimal TF_PesagemAbateDetalhe::totalizaRegistro()
{
    auto& q = *Q_Principal;
    const std::optional<station::Decimal> total =
        station::add(regras::pesoDe(q.field(QStringLiteral("Peso")).value()),
                     regras::pesoDe(q.field(QStringLiteral("Peso2")).value()));
    if (!total)
        throw db::Error(tr("Peso inválido."));
    q.field(QStringLiteral("Total")).setValue(regras::parametroPeso(*total));
    return *total;
}

bool TF_PesagemAbateDetalhe::pesoMinimoAceito(const station::Decimal& peso, bool lidoDaBalanca) const
{
    return regras::pesoMinimoAceito(peso, PesoMinimo, lidoDaBalanca);
}

// ---- second weight ----

// The second weight, or the single weight of an animal weighed whole: checks and their messages
// first; then one transaction around the write; then the after-store steps, each on its own.
void TF_PesagemAbateDetalhe::RegistraSegundoPeso()
{
    const PassoPesagem::EmCurso emCurso(passo_);
    if (!emCurso.valido())
        return;

    auto& q = *Q_Principal;
    pausa_leitura = true;
    double idCarcaca = 0;
    bool escreveu = false;
    try {
        if (registroEmEdicao())
            lePesoDigitado(q, DBEdit4, QStringLiteral("Peso2"));
        const double peso2 = valorRegistro(q, QStringLiteral("Peso2"));
        idCarcaca = valorRegistro(q, QStringLiteral("ID_CARCACA_PESAGEM"));
        const bool unica = pesagem == QLatin1String("U");
        const bool ladoBVisivel = PageControl1->isTabVisible(PageControl1->indexOf(tabCarcaca2));
        if (peso2 == 0 && !unica) {
            // Nothing read yet: the focus goes where the next entry is expected.
            if (b_Liga->isChecked() && Ciclo->automatico())
                DBEdit4->setFocus(Qt::OtherFocusReason);
            else if (b_Liga->isChecked())
                DBLookupComboBox1->setFocus(Qt::OtherFocusReason);
            else if (q.state() == db::RecordState::Edit && q.field(QStringLiteral("Peso")).asFloat() > 0)
                DBEdit4->setFocus(Qt::OtherFocusReason);
        } else {
            preparaSegundaGravacao(ladoBVisivel && peso2 > 0);
            escreveu = unica ? registraPesoUnico() : registraSegundaBanda(regras::pesoDe(peso2));
        }
    } catch (const std::exception& e) {
        passo_.depois().descarta();
        if (!passo_.armazenado()) {
            falhaRegistro(2, mensagemDe(e), db::isConnectionLoss(e));
            return;
        }
        station::guard([&] { throw; });
    }
    // The remote display is sent even when a single weight was not written.
    const bool falhouDepois = !passo_.depois().executa().isEmpty();
    if (escreveu && pesagem == QLatin1String("U")) {
        if (arquivo_balanca.isEmpty() && !Ciclo->automatico() && DBLookupComboBox1->isEnabled() &&
            !DBLookupComboBox1->isHidden())
            DBLookupComboBox1->setFocus(Qt::OtherFocusReason);
        else
            DBEdit2->setFocus(Qt::OtherFocusReason);
    }
    if (q.isOpen()) {
        const bool temLinha = !q.isEmpty();
        Ciclo->leu_peso1 = temLinha && q.field(QStringLiteral("Peso")).asFloat() > 0;
        Ciclo->leu_peso2 = temLinha && q.field(QStringLiteral("Peso2")).asFloat() > 0;
    }
    gerando_Estorno = false;
    station::guard([&] { GravaLogBalanca(Ciclo->stringbalancaLog, 2, qint64(idCarcaca)); });
    SomOK();
    // The final-classification labels, where the plant prints them on two printers at the scale.
    station::guard([&] {
        // Asked first: the weighing label's rule re-reads the plant parameters, and the two never both
        // hold (one needs the simultaneous labels off, the other on).
        if (ImprimirEtiquetaRastreadaSimultanea() && !RegraEtiquetaCarcaca())
            imprimirEtiquetaClassificacaoFinal(ultima_cabeca);
    });
    retomaLeitura();
    if (RastreabilidadeAplica() && parametroInteiro(QStringLiteral("modo_classificacao_final")) == 0)
        station::guard([&] { EnviaPesoRastreabilidade(2, idCarcaca); });
    if (falhouDepois)
        continuaPesagem();
    LiberaMemoria();
}

// Before either write: banda B's own choices when its page shows, the species' minimum in force and
// the weighing mode.
void TF_PesagemAbateDetalhe::preparaSegundaGravacao(bool bandaB)
{
    auto& q = *Q_Principal;
    if (bandaB) {
        if (copiaBandaBDevida())
            CopiaClassificacaoBandaB();
        if (!registroEmEdicao())
            q.edit();
        q.field(QStringLiteral("ID_TIPIFICACAO_GADO_B")).setValue(chaveDe(lkDestinoB));
        q.field(QStringLiteral("ID_QUALIDADE_CARCACA_B")).setValue(chaveDe(lkQualidadeB));
        q.field(QStringLiteral("ID_ENDERECO_ALMOXARIFADO_B")).setValue(chaveDe(lkEnderecoB));
    }
    CarregaPesoMinimo();
    SincronizaCiclo();
    if (!registroEmEdicao())
        q.edit();
    q.field(QStringLiteral("PESAGEM_UNICA")).setValue(pesagem);
}

// The second half: over the minimum and read from the scale (any weight in file mode), classified
// by the total, then written and committed in one transaction. True when it was stored.
bool TF_PesagemAbateDetalhe::registraSegundaBanda(const station::Decimal& peso2)
{
    const bool modoArquivo = !arquivo_balanca.isEmpty();
    if (!pesoMinimoAceito(peso2, modoArquivo || Ciclo->leu_peso2))
        throw db::Error(modoArquivo ? tr("Peso miníno inválido para está espécie!")
                                    : tr("Peso mínino inválido para esta espécie!"));
    const station::Decimal total = totalizaRegistro();
    if (total > station::Decimal())
        classificaPorPeso(total, true);
    peso = 2;
    if (enviaDadosNaPorta() && !modoArquivo)
        passo_.depois().adiciona(QStringLiteral("display frame"), [this] { EnviaDados(); });
    PassoPesagem::Transacao transacao(passo_, *Q_Principal);
    B_GravaClick();
    transacao.confirma();
    return true;
}

// An animal weighed whole: its one weight is the total. Written when the record is being entered.
bool TF_PesagemAbateDetalhe::registraPesoUnico()
{
    Q_Principal->field(QStringLiteral("Peso2")).setValue(0.0);
    const station::Decimal total = totalizaRegistro();
    if (total > station::Decimal())
        classificaPorPeso(total, true);
    peso = 2;
    if (enviaDadosNaPorta())
        passo_.depois().adiciona(QStringLiteral("display frame"), [this] { EnviaDados(); });
    if (!registroEmEdicao())
        return false;
    PassoPesagem::Transacao transacao(passo_, *Q_Principal);
    B_GravaClick();
    transacao.confirma();
    return true;
}

// The scale reads again after a weight step: at once in manual mode, after 300 ms in automatic
// mode (the carcass moves off the scale meanwhile). The wait never blocks the screen.
void TF_PesagemAbateDetalhe::retomaLeitura()
{
    auto retoma = [this] {
        Ciclo->LimpaBuffers();
        pausa_leitura = false;
        if (Ciclo->automatico())
            Ciclo->vIgnorarInteracoesBufferBalanca = 0;
    };
    if (Ciclo->automatico())
        QTimer::singleShot(300, this, retoma);
    else
        retoma();
}

void TF_PesagemAbateDetalhe::falhaRegistro(int banda, const QString& mensagem, bool conexaoPerdida)
{
    pausa_leitura = true;
    const QString titulo = banda == 1 ? tr("Atenção! Problemas ao registrar o primeiro peso desta carcaça!")
                                      : tr("Atenção! Problemas ao registrar o segundo peso desta carcaça!");
    dialogs::message(titulo + QLatin1Char('\n') + mensagem, dialogs::Icon::Error);
    if (conexaoPerdida)
        station::marcaConexaoPerdidaAvisada();
    SpeedButton2->setEnabled(false);
    SpeedButton5->setEnabled(false);
    DBEdit2->setEnabled(false);
    DBEdit4->setEnabled(false);
    SpeedButton1->setEnabled(true);
    releRegistro();
    // The focus leaves the weight edit only now: leaving it reads the next slaughter record, which
    // must not run on a record that could not be read back (a second message for one failure).
    CbImpressora1->setFocus(Qt::OtherFocusReason);
}

// Nothing of a failed step is kept (a write that did not commit included): the record is read
// back as stored, on the carcass it was on. When it cannot be read back (the server is gone) it is
// closed, so that nothing is ever written from values that were not read; "&Abrir Pesagem" then
// resumes from the stored rows.
void TF_PesagemAbateDetalhe::releRegistro()
{
    const QVariant id = Q_Principal->isOpen() && !Q_Principal->isEmpty()
                            ? Q_Principal->field(QStringLiteral("ID_CARCACA_PESAGEM")).value()
                            : QVariant();
    bool naCarcaca = false;
    try {
        Q_Principal->cancelUpdates();
        AbreRegistrosPesagem();
        naCarcaca = !id.isNull() && Q_Principal->locate(QStringLiteral("ID_CARCACA_PESAGEM"), id);
    } catch (const std::exception& e) {
        // Already told by the step's message.
        qCWarning(lcWeighing).noquote() << "the record could not be read back:" << QString::fromUtf8(e.what());
        Q_Principal->close();
    }
    if (naCarcaca) {
        MostraRegistro();
    } else {
        for (QLineEdit* edit : {DBEdit1, DBEdit2, DBEdit3, DBEdit4})
            edit->clear();
    }
}

// After a stored weight whose after-store steps failed (the server went away right after the
// commit, say): the weighing goes on with a record ready and, in automatic mode, the focus where
// the scale's next weight is taken; or, when no record can be made ready, it is closed, and
// "&Abrir Pesagem" takes it up again. Never open with nothing to take the next weight.
void TF_PesagemAbateDetalhe::continuaPesagem()
{
    if (SpeedButton1->isEnabled())
        return; // the weighing is not open
    auto& q = *Q_Principal;
    auto pronto = [&] {
        return q.isOpen() && registroEmEdicao() && !q.field(QStringLiteral("ID_CARCACA_PESAGEM")).isNull();
    };
    try {
        if (q.isOpen() && q.state() == db::RecordState::Insert && !pronto())
            q.cancel(); // a new record whose start failed half-way
        if (q.isOpen() && !registroEmEdicao())
            IniciaRegistro();
    } catch (const std::exception& e) {
        qCWarning(lcWeighing).noquote() << "no record for the next weight:" << QString::fromUtf8(e.what());
        if (q.isOpen() && q.state() == db::RecordState::Insert)
            q.cancel();
    }
    if (!pronto()) {
        qCWarning(lcWeighing) << "the weighing is closed: no record can take the next weight";
        fechaPesagemAposFalha();
        return;
    }
    if (!Ciclo->automatico())
        return;
    const bool segunda = numero(q.field(QStringLiteral("Peso")).oldValue()) > 0 && pesagem != QLatin1String("U");
    QLineEdit* esperado = segunda ? DBEdit4 : DBEdit2;
    esperado->setEnabled(true);
    if (!esperado->hasFocus())
        esperado->setFocus(Qt::OtherFocusReason);
}

// The weighing closed after a failure the operator was told of: nothing editable, "&Abrir Pesagem"
// on. The record is closed without asking the server.
void TF_PesagemAbateDetalhe::fechaPesagemAposFalha()
{
    pausa_leitura = true;
    for (QLineEdit* edit : {DBEdit1, DBEdit2, DBEdit3, DBEdit4}) {
        edit->clear();
        edit->setEnabled(false);
    }
    Q_Principal->close();
    SpeedButton2->setEnabled(false);
    SpeedButton5->setEnabled(false);
    SpeedButton1->setEnabled(true);
    SpeedButton1->setFocus(Qt::OtherFocusReason);
}

void TF_PesagemAbateDetalhe::B_GravaClick()
{
    if (registroEmEdicao())
        Q_Principal->post();
}

void TF_PesagemAbateDetalhe::B_NovoClick() {}

// ---- before the write ----

QVariant TF_PesagemAbateDetalhe::especieAtual() const
{
    if (lkEspecie)
        return lkEspecie->chave();
    return valorCorrenteEspecie(QStringLiteral("id_especie_gado"));
}

QVariant TF_PesagemAbateDetalhe::valorCorrenteEspecie(const QString& campo) const
{
    if (lkEspecie)
        return lkEspecie->valor(campo);
    if (!Q_Especie->isOpen() || Q_Especie->isEmpty() || !Q_Especie->hasField(campo))
        return {};
    return Q_Especie->valueAt(Q_Especie->recNo(), Q_Especie->fieldIndex(campo));
}

// Shown unless hidden on the screen; the tab page that holds a control does not count.
bool TF_PesagemAbateDetalhe::visivelNaTela(const QWidget* w) const
{
    for (const QWidget* p = w; p && p != this; p = p->parentWidget()) {
        if (p == tabCarcaca1 || p == tabCarcaca2)
            return PageControl1->isTabVisible(PageControl1->indexOf(const_cast<QWidget*>(p)));
        if (p->isHidden())
            return false;
    }
    return true;
}

void TF_PesagemAbateDetalhe::Q_PrincipalBeforePost()
{
    auto& q = *Q_Principal;
    auto set = [&q](const char* campo, const QVariant& v) { q.field(QString::fromUtf8(campo)).setValue(v); };
    auto get = [&q](const char* campo) { return q.field(QString::fromUtf8(campo)).value(); };
    const bool inserindo = q.state() == db::RecordState::Insert;
    // The lot lock and the number check need a transaction; a post outside a weight step opens one
    // that the after-post write commits.
    if (inserindo) {
        passo_.abreAvulsa();
    }
    try {
        // The classification the lookups show.
        set("Espécie", valorCorrenteEspecie(QStringLiteral("descricao")));
        set("Qualidade", valorDe(lkQualidade, QStringLiteral("descricao")));
        set("ID_QUALIDADE_CARCACA", chaveDe(lkQualidade));
        set("ID_ESPECIE_GADO", especieAtual());
        set("ID_TIPIFICACAO_CARCACA", chaveDe(lkTipificacao));
        // Where and how it was weighed.
        set("SEQUENCIA1", Ciclo->nSequencia1);
        set("SEQUENCIA2", Ciclo->nSequencia2);
        set("NOME_TERMINAL", nomeEstacao());
        set("TARA", regras::parametroPeso(valorTara));
        set("CODIGO_ALMOXARIFADO", valorDe(lkEndereco, QStringLiteral("codigo_almoxarifado")));
        // Banda B's address once the second half is weighed; banda A's address and destination before.
        if (numero(get("Peso2")) != 0) {
            if (vIdEnderecoAlmoxarifadoB != 0)
                set("ID_ENDERECO_ALMOXARIFADO_B", qlonglong(vIdEnderecoAlmoxarifadoB));
        } else {
            set("ID_ENDERECO_ALMOXARIFADO", chaveDe(lkEndereco));
            set("ID_TIPIFICACAO_GADO", chaveDe(lkDestino));
            set("Tipificação", valorDe(lkDestino, QStringLiteral("descricao")));
        }
        // An address key of 0 is no address.
        set("ID_ENDERECO_ALMOXARIFADO", chaveOuNulo(get("ID_ENDERECO_ALMOXARIFADO")));
        set("ID_ENDERECO_ALMOXARIFADO_B", chaveOuNulo(get("ID_ENDERECO_ALMOXARIFADO_B")));
        // Banda B's destination, when labels go with traceability.
        if (parametroInteiro(QStringLiteral("etq_abate_sem_rastreabilidade")) == 0) {
            if (vIdtipificacaoGadoB != 0) {
                set("ID_TIPIFICACAO_GADO_B", qlonglong(vIdtipificacaoGadoB));
                const db::Result r =
                    Data_Base().exec(weighing::DescricaoTipificacaoGado(), {qlonglong(vIdtipificacaoGadoB)});
                set("DESCRICAO_DESTINO_B", r.rowCount() > 0 ? r.value(0, 0) : QVariant());
            } else {
                set("ID_TIPIFICACAO_GADO_B", chaveDe(lkDestino));
                set("DESCRICAO_DESTINO_B", valorDe(lkDestino, QStringLiteral("descricao")));
            }
        }
        // The traceability fields: from the screen when it shows them, else from the slaughter record.
        if (visivelNaTela(pnlControleRastreabilidade)) {
            set("ID_RACA", chaveDe(lkRaca));
            set("ID_IDADE", chaveDe(lkIdade));
            set("ID_DESTINO_ABATE", chaveDe(lkMercado));
            set("ID_OCORRENCIA_ABATE", chaveDe(lkOcorrencia));
        } else {
            const db::Result r =
                Data_Base().exec(weighing::RegistroAbateDaCarcaca(), {get("ID_CARCACA_PESAGEM").toLongLong()});
            set("ID_IDADE", r.rowCount() > 0 ? r.value(0, 0) : QVariant());
            if (r.rowCount() > 0 && !r.value(0, 1).isNull())
                set("Rastreabilidade", r.value(0, 1));
            set("ID_RACA", QVariant());
            set("ID_DESTINO_ABATE", QVariant());
            set("ID_OCORRENCIA_ABATE", QVariant());
        }
        // A stored first weight cannot be changed by typing.
        if (!Ciclo->automatico() && q.state() == db::RecordState::Edit) {
            const QVariant armazenado = q.field(QStringLiteral("Peso")).oldValue();
            if (numero(armazenado) > 0 && numero(armazenado) != numero(get("Peso")))
                set("Peso", armazenado);
        }
        if (inserindo)
            numeraRegistro();
        // The address must take one more carcass.
        if (inserindo && visivelNaTela(DBLookupComboBox4))
            ValidaEnderecamento(qlonglong(numero(get("ID_ESPECIE_GADO"))), get("ID_ENDERECO_ALMOXARIFADO"));
        // The species the slaughter record was classified as wins.
        {
            const db::Result r =
                Data_Base().exec(weighing::EspecieClassificadaDaCarcaca(), {get("ID_CARCACA_PESAGEM").toLongLong()});
            if (r.rowCount() > 0) {
                set("ID_ESPECIE_GADO", r.value(0, 0));
                set("Espécie", r.value(0, 1));
            }
        }
        // A new carcass without a weight class gets the one of its total.
        if (inserindo && get("ID_CLASSIFICACAO_PESAGEM").isNull()) {
            const station::Decimal total = totalizaRegistro();
            if (total >= station::Decimal()) {
                const std::optional<ClassePeso> classe =
                    ClassificacaoPorPeso(total, qlonglong(numero(get("ID_ESPECIE_GADO"))), codigoEmpresa());
                if (!classe) {
                    dialogs::message(tr("Classificação Pesagem não cadastrada para a empresa selecionada."),
                                     dialogs::Icon::Error);
                    DBEdit4->setFocus(Qt::OtherFocusReason);
                    throw db::SilentAbort();
                }
                set("Classificação", classe->descricao);
                set("ID_CLASSIFICACAO_PESAGEM", classe->id);
                set("PERCENTUAL_DESCONTO_PESO",
                    regras::parametroPeso(regras::pesoDe(parametro(QStringLiteral("perc_desconto_acerto_preco")))));
            }
        }
        if (copiaBandaBDevida())
            CopiaClassificacaoBandaB();
        // Banda B's own choices, where its lists are open.
        if (Q_SiglaTipificacaoBD2 && Q_SiglaTipificacaoBD2->isOpen()) {
            set("DESCRICAO_DESTINO_B", valorDe(lkDestinoB, QStringLiteral("descricao")));
            set("ID_TIPIFICACAO_GADO_B", chaveDe(lkDestinoB));
        }
        if (Q_QualidadeCarcacaBD2 && Q_QualidadeCarcacaBD2->isOpen()) {
            set("DESCRICAO_QUALIDADE_B", valorDe(lkQualidadeB, QStringLiteral("descricao")));
            set("ID_QUALIDADE_CARCACA_B", chaveDe(lkQualidadeB));
        }
        if (Q_EnderecamentoBD2 && Q_EnderecamentoBD2->isOpen())
            set("ID_ENDERECO_ALMOXARIFADO_B", chaveOuNulo(chaveDe(lkEnderecoB)));
        // The descriptions of the chosen keys.
        {
            const QVariant tipificacao = get("ID_TIPIFICACAO_GADO");
            if (!tipificacao.isNull()) {
                const db::Result r = Data_Base().exec(weighing::DescricaoTipificacaoGado(), {tipificacao.toLongLong()});
                set("Tipificação", r.rowCount() > 0 ? r.value(0, 0) : QVariant());
                set("SIGLA", r.rowCount() > 0 ? r.value(0, 1) : QVariant());
            }
            const QVariant qualidade = get("ID_QUALIDADE_CARCACA");
            if (!qualidade.isNull()) {
                const db::Result r = Data_Base().exec(weighing::DescricaoQualidade(), {qualidade.toLongLong()});
                set("Qualidade", r.rowCount() > 0 ? r.value(0, 0) : QVariant());
            }
        }
        AplicaClassificacaoFinal();
    } catch (...) {
        if (!passo_.emCurso())
            passo_.descarta();
        throw;
    }
}

// Numbers are taken from what is stored, under the lot lock held until the write commits: two
// stations weighing one lot never store the same number (a unique constraint backs it).
void TF_PesagemAbateDetalhe::numeraRegistro()
{
    // A station holds the lock for a few statements; one that holds it longer has lost its network
    // or is stuck: this one gives up and says so, rather than freeze the line.
    constexpr int esperaTravaMs = 5000;
    Data_Base().exec(weighing::TravaLoteCarcaca(), {idLote(), esperaTravaMs});
    const db::Result maximos = Data_Base().exec(weighing::MaximoNumeroCarcaca(), {idLote()});
    const auto [a, b] = regras::proximosNumeros(maximos.value(0, 0).toLongLong(), maximos.value(0, 1).toLongLong());
    Q_Principal->field(kNumero1).setValue(a);
    Q_Principal->field(kNumero2).setValue(b);
    UltimoNumeroCarcaca = double(b);
}

// ---- the write ----

// Writes the record's pending change. Outside a weight step the post's own transaction commits
// here; inside one the step commits, and the cached change is kept until it has.
void TF_PesagemAbateDetalhe::gravaPendentes()
{
    Q_Principal->applyUpdates();
    if (passo_.emCurso())
        return;
    passo_.confirmaAvulsa();
    Q_Principal->commitUpdates();
}

void TF_PesagemAbateDetalhe::Q_PrincipalAfterPost()
{
    auto& q = *Q_Principal;
    if (integracaoEcotrece == 1)
        return;
    if (ImprimindoEtiquetaPrimeirabanda) {
        // The first half written ahead of the step's own write: the second write is an update.
        q.applyUpdates();
        if (!passo_.emCurso()) {
            passo_.confirmaAvulsa();
            station::guard([this] { AtualizaParametrosPesagem(); });
        }
        q.commitUpdates();
        return;
    }
    if (q.field(QStringLiteral("Peso")).asFloat() == 0) {
        if (!q.field(QStringLiteral("ID_CARCACA_PESAGEM")).oldValue().isNull()) {
            // A stored carcass is never deleted by an empty post: only the change is dropped.
            q.cancelUpdates();
        } else {
            q.remove();
            q.cancelUpdates();
        }
        passo_.descarta();
        UltimoNumeroCarcaca -= 2;
        IniciaRegistro();
        throw db::SilentAbort();
    }
    gravaPendentes();
    enfileiraPosGravacao();
    // Outside a weight step the write has committed; a step runs the queue after its commit.
    if (!passo_.emCurso()) {
        passo_.marcaArmazenado();
        passo_.depois().executa();
    }
}

// What follows a stored carcass (both halves or a single weight), in order. The full-chamber check
// ends the list when the chamber is full: the operator picks another address first.
void TF_PesagemAbateDetalhe::enfileiraPosGravacao()
{
    auto& q = *Q_Principal;
    ultima_cabeca = q.field(QStringLiteral("ID_CARCACA_PESAGEM")).asFloat();
    conta_cabeca += 1;
    const bool segundaBanda = q.field(QStringLiteral("Peso2")).asFloat() > 0;
    auto esgotada = std::make_shared<bool>(false);
    passo_.depois().adiciona(QStringLiteral("parameter reload"), [this] { recarregaParametros(); });
    if (segundaBanda)
        passo_.depois().adiciona(QStringLiteral("carcass labels"), [this] {
            if (RegraEtiquetaCarcaca())
                ImprimeEtiquetasCarcaca(ultima_cabeca);
        });
    passo_.depois().adiciona(QStringLiteral("summaries"), [this] { AtualizaGrids(); });
    passo_.depois().adiciona(QStringLiteral("tape line"), [this] {
        if (layout_pesagem == QLatin1String("LAYOUT_F")) {
            ImprimeLinhaRomaneio(2);
        } else if (!usuarioImprimePesagem()) {
            for (QLineEdit* edit : {DBEdit1, DBEdit2, DBEdit3, DBEdit4})
                edit->clear();
            acrescentaRegistro(*Q_Principal);
            if (!Ciclo->automatico() && DBLookupComboBox1->isEnabled() && visivelNaTela(DBLookupComboBox1))
                DBLookupComboBox1->setFocus(Qt::OtherFocusReason);
            else
                DBEdit2->setFocus(Qt::OtherFocusReason);
        } else if (parametroInteiro(QStringLiteral("imprime_romaneio_final")) == 0) {
            ImprimeLinhaRomaneio(2);
        }
    });
    passo_.depois().adiciona(QStringLiteral("cycle marks"), [this] {
        Ciclo->xleu_peso1 = true;
        Ciclo->xleu_peso2 = true;
        gravou = true;
    });
    passo_.depois().adiciona(QStringLiteral("full chamber"), [this, esgotada] {
        if (visivelNaTela(DBLookupComboBox4) && !chaveOuNulo(chaveDe(lkEndereco)).isNull())
            *esgotada = CapacidadeCamaraEsgotada();
    });
    passo_.depois().adiciona(QStringLiteral("weighing parameters"), [this, esgotada] {
        if (*esgotada)
            return;
        if (!Ciclo->automatico())
            DBEdit2->setFocus(Qt::OtherFocusReason);
        AtualizaParametrosPesagem();
    });
    // The line's next animal may belong to the next lot: the station follows it.
    passo_.depois().adiciona(QStringLiteral("line follow"), [this, esgotada] {
        if (!*esgotada)
            AcompanhaLinhaAbate();
    });
}

void TF_PesagemAbateDetalhe::Q_PrincipalUpdateError(const QString& mensagem, bool mostra)
{
    // No dialog while the step's transaction holds the lot lock.
    passo_.descarta();
    Q_Principal->cancelUpdates();
    if (parametroInteiro(QStringLiteral("imprime_romaneio_final")) == 0)
        SubTotal(0);
    if (arquivo_balanca.isEmpty() && mostra) {
        pausa_leitura = true;
        SomErro();
        dialogs::message(mensagem, dialogs::Icon::Error);
        if (PlayerErro)
            PlayerErro->stop();
    }
}

void TF_PesagemAbateDetalhe::recarregaParametros()
{
    Q_Parametro->refresh();
    if (faixasClasse_)
        faixasClasse_->esquece();
}

// ---- the remote display ----

QByteArray TF_PesagemAbateDetalhe::QuadroEnviaDados(const station::Decimal& pesoEnviado, const station::Decimal& tara,
                                                    qlonglong lote)
{
    QByteArray quadro;
    quadro += '\x02';
    quadro += campoQuadro(pesoEnviado);
    quadro += ' ';
    quadro += campoQuadro(tara);
    quadro += ' ';
    quadro += QByteArray::number(lote).rightJustified(8, '0');
    quadro += '2';
    quadro += '\x03';
    return quadro;
}

void TF_PesagemAbateDetalhe::EnviaDados()
{
    if (!Ciclo->ComPort || !Ciclo->ComPort->isOpen())
        return;
    const station::Decimal enviado =
        regras::pesoDe(Q_Principal->field(peso == 1 ? QStringLiteral("Peso") : QStringLiteral("Peso2")).value());
    const qlonglong lote = this->lote().numero.toLongLong();
    Ciclo->ComPort->write(QuadroEnviaDados(enviado, valorTara, lote));
}

bool TF_PesagemAbateDetalhe::enviaDadosNaPorta() const
{
    return Ciclo->ComPort && Ciclo->ComPort->isOpen() && parametroInteiro(QStringLiteral("grava_dados_porta")) == 1;
}
