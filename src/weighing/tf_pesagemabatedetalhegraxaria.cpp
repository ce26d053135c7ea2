/*
 * Finds the slaughter record of a badge, scanned or typed, and hands it to the Graxaria object to
 * be stored. Scans, Enter and the save button meet in LocalizaRegistro, which leaves the row open
 * in Q_Registro. B_GravaClick repeats that search before storing, so a save does not depend on an
 * earlier lookup. Station, company, date and lot are asked from graxaria_.tela() at each query,
 * not kept here. The reader is set up on every show and closed with the screen.
 */
#include "weighing/tf_pesagemabatedetalhegraxaria.h"

#include "data/data_base.h"
#include "data/date_format.h"
#include "data/errors.h"
#include "data/guard.h"
#include "data/query.h"
#include "devices/device_link.h"
#include "devices/parametrizacao_periferico.h"
#include "screens/base/dialogs.h"
#include "screens/base/toolbar.h"
#include "weighing/graxaria.h"
#include "weighing/core/graxaria_queries.h"
#include "devices/leitor_codigo_barras.h"
#include "weighing/tf_pesagemabatedetalhe.h"
#include "weighing/core/weighing_log.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

TF_PesagemAbateDetalheGraxaria::TF_PesagemAbateDetalheGraxaria(Graxaria& graxaria, QWidget* parent)
    : TF_Single_Form5(parent), graxaria_(graxaria)
{
    setObjectName(QStringLiteral("F_PesagemAbateDetalheGraxaria"));

    // "Grava" before "Sair" on the toolbar.
    B_Grava = station::addSpeedButton(ToolBar1, "B_Grava", station::Glyph::Save);
    // The button is taken out before the position of B_Sair is asked, so the index already fits
    // the layout without it and B_Grava lands directly in front. With a layout that is not a box
    // layout it stays where addSpeedButton put it.
    if (auto* barra = qobject_cast<QBoxLayout*>(ToolBar1->layout())) {
        barra->removeWidget(B_Grava);
        barra->insertWidget(barra->indexOf(B_Sair), B_Grava);
    }

    auto* corpo = new QWidget(this);
    corpo->setObjectName(QStringLiteral("Panel1"));
    auto* coluna = new QVBoxLayout(corpo);
    Label1 = new QLabel(corpo);
    Label1->setObjectName(QStringLiteral("Label1"));
    EditCracha = new QLineEdit(corpo);
    EditCracha->setObjectName(QStringLiteral("EditCracha"));
    QFont grande = EditCracha->font();
    grande.setPointSize(16);
    grande.setBold(true);
    EditCracha->setFont(grande);
    Label1->setBuddy(EditCracha);
    CheckBox1 = new QCheckBox(corpo);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    coluna->addWidget(Label1);
    coluna->addWidget(EditCracha);
    coluna->addWidget(CheckBox1);
    coluna->addStretch(1);
    mainLayout()->addWidget(corpo, 1);

    Q_Registro = new db::Query(&Data_Base(), QStringLiteral("Q_Registro"), this);
    Q_Registro->setObjectName(QStringLiteral("Q_Registro"));
    Q_Registro->setSql(weighing::Q_Registro());
    Q_ParametroLeitor = new db::Query(&Data_Base(), QStringLiteral("Q_ParametroLeitor"), this);
    Q_ParametroLeitor->setObjectName(QStringLiteral("Q_ParametroLeitor"));
    Q_ParametroLeitor->setSql(weighing::Q_ParametroLeitor());

    onClick(B_Grava, [this] { B_GravaClick(); });
    // toggled fires for a mouse click and for the toggle() call of F2 alike, so both follow the
    // same path.
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { station::guard([this] { CheckBox1Click(); }); });

    // The box starts unchecked and sends no signal for that, so the matching read-only state has
    // to be set by hand.
    mostraModoManual(false);
    resize(420, 220);
    retranslateUi();
}

TF_PesagemAbateDetalheGraxaria::~TF_PesagemAbateDetalheGraxaria() = default;

void TF_PesagemAbateDetalheGraxaria::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Graxaria"));
    Label1->setText(tr("Crachá Identificador"));
    CheckBox1->setText(tr("<F2> Manual"));
    B_Grava->setText(tr("<F9> &Grava"));
    B_Sair->setText(tr("<F12> &Sair"));
}

// ---- show and close ----

void TF_PesagemAbateDetalheGraxaria::FormShow()
{
    configuraLeitor();
    // The focus is more than convenience: ComDataPacket1Packet drops a code while the edit does
    // not have it.
    EditCracha->setFocus(Qt::OtherFocusReason);
}

// The station's reader row when it has a serial reader, otherwise the settings file. A reader
// that cannot be set up or opened leaves the badge to be typed.
void TF_PesagemAbateDetalheGraxaria::configuraLeitor()
{
    // Created on the first show and reused later. A second object or connection would deliver each
    // code twice.
    if (!leitor_) {
        leitor_ = new station::LeitorCodigoBarras(this);
        connect(leitor_, &station::LeitorCodigoBarras::codigoLido, this,
                [this](const QString& texto) { station::guard([&] { ComDataPacket1Packet(texto); }); });
    }
    // Stays empty when reading the settings throws, and the block after the catch then leaves the
    // reader alone.
    std::optional<station::SerialSettings> configuracao;
    try {
        TF_PesagemAbateDetalhe& tela = graxaria_.tela();
        Q_ParametroLeitor->close();
        Q_ParametroLeitor->setParam(QStringLiteral("P_ESTACAO"), tela.nomeEstacao());
        Q_ParametroLeitor->setParam(QStringLiteral("P_EMPRESA"), tela.codigoEmpresa());
        Q_ParametroLeitor->open();
        auto texto = [this](const char* campo) {
            return Q_ParametroLeitor->field(QString::fromLatin1(campo)).asString();
        };
        // Only a row whose type is exactly "S" after trimming supplies the settings; no row, or
        // another type, falls back to the file. The empty test comes first so that no field is
        // read without a row.
        if (!Q_ParametroLeitor->isEmpty() && texto("TIPO_LEITOR").trimmed() == QLatin1String("S")) {
            TParametrizacaoPeriferico p;
            p.PortaComunicacaoLeitor = NomePortaParametrizada(texto("PORTA_LEITOR"));
            p.BitsSegundosLeitor = qint32(Q_ParametroLeitor->field(QStringLiteral("BITS_SEGUNDOS_LEITOR")).asInteger());
            p.BitsDadosLeitor = qint32(Q_ParametroLeitor->field(QStringLiteral("BITS_DADOS_LEITOR")).asInteger());
            p.BitsParadaLeitor = Q_ParametroLeitor->field(QStringLiteral("BITS_PARADA_LEITOR")).asFloat();
            p.ParidadeLeitor = ParidadeDeTexto(texto("PARIDADE_LEITOR"));
            p.ControleFluxoLeitor = ControleFluxoDeTexto(texto("CONTROLE_FLUXO_LEITOR"));
            configuracao = station::SerialSettings::reader(p);
        } else {
            configuracao = station::configuracaoLeitorArquivo();
        }
    } catch (const std::exception& e) {
        // Logged and not passed on, so that FormShow still reaches the focus call and the badge
        // can be typed.
        qCWarning(lcWeighing) << "badge reader settings not read:" << e.what();
    }
    // A blank port counts as no reader configured.
    if (configuracao && !configuracao->port.trimmed().isEmpty()) {
        leitor_->configura(station::configuracaoLeitorSerial(*configuracao));
        leitor_->abre();
    }
}

void TF_PesagemAbateDetalheGraxaria::closeEvent(QCloseEvent* event)
{
    // Null when the screen is closed without ever having been shown, because configuraLeitor
    // creates the reader.
    if (leitor_)
        leitor_->fecha();
    TF_Single_Form5::closeEvent(event);
}

// ---- keys ----

bool TF_PesagemAbateDetalheGraxaria::FormKeyPress(QKeyEvent* event)
{
    // With Ctrl or Alt held the keys below lose their meaning here, so Ctrl+F9 does not store
    // anything. Shift is not filtered.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return TF_Single_Form5::FormKeyPress(event);
    switch (event->key()) {
    case Qt::Key_F2:
        CheckBox1->toggle();
        return true;
    case Qt::Key_F9:
        B_Grava->click();
        return true;
    case Qt::Key_F12:
        B_Sair->click();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter only looks the badge up and stores nothing. The result can be ignored because
        // LocalizaRegistro shows its own message; outside the edit the key goes on to the base
        // form.
        if (EditCracha->hasFocus()) {
            LocalizaRegistro(EditCracha->text().trimmed());
            return true;
        }
        break;
    default:
        break;
    }
    return TF_Single_Form5::FormKeyPress(event);
}

void TF_PesagemAbateDetalheGraxaria::CheckBox1Click()
{
    mostraModoManual(CheckBox1->isChecked());
    // Going manual drops the scanned code so that typing starts from an empty edit. Going back
    // keeps what was typed.
    if (CheckBox1->isChecked())
        EditCracha->clear();
    // A click on the box can move the focus there, and scans would then be refused until it
    // returned to the edit.
    EditCracha->setFocus(Qt::OtherFocusReason);
}

// Read-only on the button colour while the reader fills it; writable on the window colour when typed.
void TF_PesagemAbateDetalheGraxaria::mostraModoManual(bool manual)
{
    EditCracha->setReadOnly(!manual);
    QPalette p = EditCracha->palette();
    // The unqualified palette() is the form's, not the edit's. The edit's own Base may already
    // hold the button colour from an earlier call, so the normal colour could not be recovered
    // from it.
    p.setColor(QPalette::Base, manual ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    EditCracha->setPalette(p);
}

// ---- the badge ----

void TF_PesagemAbateDetalheGraxaria::ComDataPacket1Packet(const QString& Str)
{
    // A code scanned while the previous one is still answered (its message open) is dropped.
    if (tratandoPacote_)
        return;
    // The mode is not asked: setText works on a read-only edit, and in manual mode a scan replaces
    // whatever was typed.
    const QString s = Str.trimmed();
    if (s.isEmpty() || !EditCracha->hasFocus())
        return;
    // Restored on every way out, exceptions included. A flag left set after a failed lookup would
    // silence the reader for as long as the screen lives.
    const QScopedValueRollback<bool> tratando(tratandoPacote_, true);
    EditCracha->setText(s);
    LocalizaRegistro(s);
}

bool TF_PesagemAbateDetalheGraxaria::LocalizaRegistro(const QString& cracha)
{
    // Closing first ensures that no row of an earlier badge survives. An empty badge never opens
    // the query and so ends in the same message as an unknown one.
    Q_Registro->close();
    if (!cracha.isEmpty()) {
        TF_PesagemAbateDetalhe& tela = graxaria_.tela();
        Q_Registro->setParam(QStringLiteral("CRACHA"), cracha);
        Q_Registro->setParam(QStringLiteral("DATA_ABATE"), tela.dataAbate());
        Q_Registro->setParam(QStringLiteral("ID_LOTE_ABATE"), tela.idLote());
        Q_Registro->open();
    }
    if (Q_Registro->isOpen() && !Q_Registro->isEmpty())
        return true;
    dialogs::message(tr("Crachá inexistente ou já lida!"), dialogs::Icon::Error);
    return false;
}

// Checks and their messages first; the store and what follows it are the weighing screen's
// rendering step.
void TF_PesagemAbateDetalheGraxaria::B_GravaClick()
{
    // The search uses the text as it stands now, which may have changed since the last scan or
    // Enter. Its message has already been shown when it returns false.
    if (!LocalizaRegistro(EditCracha->text().trimmed()))
        return;
    TF_PesagemAbateDetalhe& tela = graxaria_.tela();
    // The search can return a record of another lot. Throwing here, before grava, leaves the
    // database untouched and names the lot the badge belongs to.
    if (Q_Registro->field(QStringLiteral("ID_LOTE_ABATE")).asInteger() != tela.idLote())
        throw db::Error(tr("Operação não permitida! Crachá pertece ao Lote Sequencia %1 de %2.")
                            .arg(Q_Registro->field(QStringLiteral("SEQUENCIA")).asString(),
                                 station::formatDate(Q_Registro->field(QStringLiteral("DATA")).asDate())));
    // Copied out while the row is still open.
    const qlonglong idRegistro = Q_Registro->field(QStringLiteral("ID_REGISTRO_ABATE")).asInteger();
    const qlonglong idCarcaca = graxaria_.grava(idRegistro);
    // Cleared only after grava has returned: if it throws, the badge stays for another try. It is
    // cleared before depoisDeGravar, so a failure there does not leave a stored badge ready for a
    // second F9.
    EditCracha->clear();
    Q_Registro->close();
    graxaria_.depoisDeGravar(idCarcaca);
}
