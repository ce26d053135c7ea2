/*
 * Prints a second copy of a carcass label, found by slaughter sequence within one day and company.
 * Leaving the edit or pressing Enter in it runs BuscaSequenciaAbate, which shows the row and
 * enables OK. OK then takes one of two paths: if impressao.rastreadaSimultanea answers true, the
 * classificacaoFinal callback does the work and the reprint is registered here; otherwise the
 * request etq, filled by the search, goes to TGeraEtiquetaTesteira. dataAbate, codigoEmpresa and
 * impressao are read during the search, so they must be set before it.
 */
#include "weighing/tf_pesagemabatedetalhesegundavia.h"

#include "data/data_base.h"
#include "data/database.h"
#include "data/errors.h"
#include "data/globals.h"
#include "data/guard.h"
#include "data/number_format.h"
#include "data/query.h"
#include "labels/gera_etiqueta_testeira.h"
#include "labels/registro_reimpressao.h"
#include "reports/formato_decimal.h"
#include "screens/base/dialogs.h"
#include "screens/base/exit_event.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QToolButton>

namespace {

// The carcass of a slaughter sequence of the day and company. A carcass without any of its
// classifications is not found; a lot without an owner is, with an empty name.
const QString sqlEtiqueta = QStringLiteral(
    "SELECT lo.sequencia, (cp.peso1 + cp.peso2) AS peso, oc.id_ordem_compra_gado, p.nome,\n"
    "       c.descricao AS classificacao_pesagem, e.descricao AS especie_gado, t.descricao AS tipificacao_gado,\n"
    "       q.descricao AS qualidade_carcaca, tc.descricao AS tipificacao_carcaca, cp.id_carcaca_pesagem\n"
    "  FROM vegra_pec.registro_abate r\n"
    "  JOIN vegra_pec.carcaca_pesagem cp ON cp.id_carcaca_pesagem = r.id_carcaca_pesagem\n"
    "  JOIN vegra_pec.lote_abate lo ON lo.id_lote_abate = cp.id_lote_abate\n"
    "  JOIN vegra_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = lo.id_ordem_compra_gado\n"
    "  LEFT JOIN vegra_ven.entidade p ON p.id_entidade = oc.id_entidade_proprietario\n"
    "  JOIN vegra_pec.classificacao_pesagem c ON c.id_classificacao_pesagem = cp.id_classificacao_pesagem\n"
    "  JOIN vegra_pec.especie_gado e ON e.id_especie_gado = cp.id_especie_gado\n"
    "  JOIN vegra_pec.tipificacao_gado t ON t.id_tipificacao_gado = cp.id_tipificacao_gado\n"
    "  JOIN vegra_pec.tipificacao_carcaca tc ON tc.id_tipificacao_carcaca = cp.id_tipificacao_carcaca\n"
    "  JOIN vegra_pec.qualidade_carcaca q ON q.id_qualidade_carcaca = cp.id_qualidade_carcaca\n"
    " WHERE r.data_abate = :data_abate\n"
    "   AND r.codigo_empresa = :codigo_empresa\n"
    "   AND r.sequencia_abate = :sequencia_abate");

// Makes one bold value label owned by pai. The minimum width keeps the value column from
// collapsing while the labels are empty.
QLabel* valor(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setMinimumWidth(160);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TF_PesagemAbateDetalheSegundaVia::TF_PesagemAbateDetalheSegundaVia(QWidget* parent) : TFilter5(parent)
{
    setObjectName(QStringLiteral("F_PesagemAbateDetalheSegundaVia"));

    auto* linha = new QHBoxLayout;
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    edtEtiqueta = new QLineEdit(this);
    edtEtiqueta->setObjectName(QStringLiteral("edtEtiqueta"));
    QFont grande = edtEtiqueta->font();
    grande.setPixelSize(16);
    grande.setBold(true);
    edtEtiqueta->setFont(grande);
    linha->addWidget(Label1);
    linha->addWidget(edtEtiqueta, 1);
    mainLayout()->addLayout(linha);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* grade = new QGridLayout(GroupBox1);
    lblOC = valor(GroupBox1, "lblOC");
    lblPecuarista = valor(GroupBox1, "lblPecuarista");
    lblSequenciaLote = valor(GroupBox1, "lblSequenciaLote");
    lblPesoBruto = valor(GroupBox1, "lblPesoBruto");
    lblGenero = valor(GroupBox1, "lblGenero");
    lbltipificacao = valor(GroupBox1, "lbltipificacao");
    lblQualidade = valor(GroupBox1, "lblQualidade");
    lblDestino = valor(GroupBox1, "lblDestino");
    // The order is a contract with the list of titles in retranslateUi: row 3 is lblPesoBruto here
    // and "Peso" there. A value added or moved in one list needs the same change in the other.
    const QList<QLabel*> valores = {lblOC,     lblPecuarista,  lblSequenciaLote, lblPesoBruto,
                                    lblGenero, lbltipificacao, lblQualidade,     lblDestino};
    for (int i = 0; i < int(valores.size()); ++i) {
        auto* titulo = new QLabel(GroupBox1);
        titulos_ << titulo;
        grade->addWidget(titulo, i, 0);
        grade->addWidget(valores[i], i, 1);
    }
    mainLayout()->addWidget(GroupBox1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Ok1 = addMenuItem(PopupMenu1, "Ok1", QKeySequence(Qt::Key_F5));
    Cancela1 = addMenuItem(PopupMenu1, "Cancela1", QKeySequence(Qt::Key_F4));
    Configurar1 = addMenuItem(PopupMenu1, "Configurar1", QKeySequence(Qt::Key_F8));
    ExecutaPesquisa1 = addMenuItem(PopupMenu1, "ExecutaPesquisa1", QKeySequence(Qt::Key_F9));
    Ok1->setVisible(false);
    Cancela1->setVisible(false);
    setPopupMenu(this, PopupMenu1);
    onTriggered(Ok1, [this] { Ok1Click(); });
    onTriggered(Cancela1, [this] { Cancela1Click(); });
    // F8 prints as OK does.
    onTriggered(Configurar1, [this] { SpeedButton2Click(); });
    onTriggered(ExecutaPesquisa1, [] {});

    Q_Etiqueta = new db::Query(&Data_Base(), QStringLiteral("Q_Etiqueta"), this);
    Q_Etiqueta->setSql(sqlEtiqueta);

    // Covers leaving by Tab or mouse. Enter keeps the focus in the edit and is handled in
    // FormKeyPress.
    station::ExitEvent::install(edtEtiqueta, [this] { edtEtiquetaExit(); });

    retranslateUi();
    resize(460, 360);
}

void TF_PesagemAbateDetalheSegundaVia::retranslateUi()
{
    TFilter5::retranslateUi();
    setWindowTitle(tr("Informe a Sequencia de abate para a Impressão da Segunda Via"));
    SpeedButton2->setText(tr("<F5> &OK"));
    SpeedButton1->setText(tr("<F4> &Cancel"));
    Label1->setText(tr("Sequência Abate"));
    GroupBox1->setTitle(tr("Detalhes da Pesagem"));
    const QStringList nomes = {tr("Ordem Compra"), tr("Pecuarista"),  tr("Sequência do Lote"), tr("Peso"),
                               tr("Gênero"),       tr("Tipificação"), tr("Qualidade"),         tr("Destino")};
    // titulos_ was filled in row order, so title i belongs to value i. The loop runs over the
    // labels, and nomes must have at least as many entries.
    for (int i = 0; i < int(titulos_.size()); ++i)
        titulos_[i]->setText(nomes[i]);
    Configurar1->setText(tr("Configurar"));
    ExecutaPesquisa1->setText(tr("&Executa Pesquisa"));
}

void TF_PesagemAbateDetalheSegundaVia::showEvent(QShowEvent* event)
{
    TFilter5::showEvent(event);
    // Centres on the area free of task bars. For a 1920 by 1040 area at the origin and a 460 by
    // 360 window, the centres are (959, 519) and (229, 179), so the window moves to (730, 340).
    if (QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    station::guard([this] { FormShow(); });
}

void TF_PesagemAbateDetalheSegundaVia::FormShow()
{
    // Each show starts blank, whatever the previous use left behind, and OK stays disabled until a
    // search finds a carcass.
    LimpaSegundaVia();
    SpeedButton2->setEnabled(false);
    edtEtiqueta->setFocus();
}

// Empties the details and the print request together, so that etq does not keep describing a
// carcass no longer on screen. Q_Etiqueta is left as it is.
void TF_PesagemAbateDetalheSegundaVia::LimpaSegundaVia()
{
    for (QLabel* l : {lblOC, lblPecuarista, lblSequenciaLote, lblGenero, lbltipificacao, lblQualidade, lblDestino})
        l->clear();
    lblPesoBruto->setText(QStringLiteral("0.0"));
    etq.usaSpoolImpressora = false;
    etq.geraLoteEntrada = false;
    etq.validaTesteira = false;
    etq.atualizaPrateleira = false;
    etq.imprimeTesteira = false;
    etq.qtdEtiquetas = 0;
    etq.numeroCaixa.clear();
    etq.idCarcacaPesagem = 0;
    etq.dataAbate = QDate(1800, 1, 1);
    etq.idLayoutImpressao = 0;
    etq.portaImpressora.clear();
    // With the edit empty, edtEtiquetaExit finds nothing to search when the focus moves on, so a
    // sequence just rejected is not searched a second time.
    edtEtiqueta->clear();
}

void TF_PesagemAbateDetalheSegundaVia::edtEtiquetaExit()
{
    if (!edtEtiqueta->text().trimmed().isEmpty())
        BuscaSequenciaAbate();
}

bool TF_PesagemAbateDetalheSegundaVia::FormKeyPress(QKeyEvent* event)
{
    // Enter in the edit is consumed even when it is empty, so the base form does not get to act on
    // it. Elsewhere the base form decides.
    if (focusWidget() == edtEtiqueta && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        station::guard([this] {
            if (!edtEtiqueta->text().trimmed().isEmpty())
                BuscaSequenciaAbate();
        });
        return true;
    }
    return TFilter5::FormKeyPress(event);
}

void TF_PesagemAbateDetalheSegundaVia::BuscaSequenciaAbate()
{
    const QString texto = edtEtiqueta->text().trimmed();
    if (texto.isEmpty())
        return;
    // Closed before the text is checked: if it is not a number, the throw leaves no earlier row
    // open, and SpeedButton2Click then prints nothing.
    Q_Etiqueta->close();
    bool ok = false;
    const double sequencia = station::parseNumber(texto, &ok);
    if (!ok)
        throw db::Error(tr("'%1' não é um valor numérico válido").arg(texto));
    Q_Etiqueta->setParam(QStringLiteral("sequencia_abate"), sequencia);
    Q_Etiqueta->setParam(QStringLiteral("codigo_empresa"), codigoEmpresa);
    Q_Etiqueta->setParam(QStringLiteral("data_abate"), dataAbate.date());
    Q_Etiqueta->open();

    if (Q_Etiqueta->isEmpty()) {
        dialogs::warning(tr("Sequencia de Abate não Encontrada!"));
        // Runs after the warning, because it also erases the sequence from the edit.
        LimpaSegundaVia();
        SpeedButton2->setEnabled(false);
        etq.imprimeTesteira = false;
        return;
    }
    lblOC->setText(Q_Etiqueta->field(QStringLiteral("ID_ORDEM_COMPRA_GADO")).asString());
    lblPecuarista->setText(Q_Etiqueta->field(QStringLiteral("NOME")).asString());
    // Padded with zeros to four digits: 37 shows as 0037, while 12345 keeps all its digits.
    lblSequenciaLote->setText(
        QStringLiteral("%1").arg(Q_Etiqueta->field(QStringLiteral("SEQUENCIA")).asInteger(), 4, 10, QLatin1Char('0')));
    // The stored weight as the database holds it, never through a double.
    lblPesoBruto->setText(reports::formataDecimal(
        reports::decimalDeTexto(Q_Etiqueta->field(QStringLiteral("PESO")).asString().toLatin1()), 3));
    lblGenero->setText(Q_Etiqueta->field(QStringLiteral("ESPECIE_GADO")).asString());
    lbltipificacao->setText(Q_Etiqueta->field(QStringLiteral("TIPIFICACAO_CARCACA")).asString());
    lblQualidade->setText(Q_Etiqueta->field(QStringLiteral("QUALIDADE_CARCACA")).asString());
    // Easy to swap with lbltipificacao: that label takes the carcass classification, this one the
    // cattle classification, under the title "Destino".
    lblDestino->setText(Q_Etiqueta->field(QStringLiteral("TIPIFICACAO_GADO")).asString());
    // Enabled before the test below because both kinds of printing need the button.
    SpeedButton2->setEnabled(true);

    // In this mode SpeedButton2Click works from the carcass id of the open row and does not use
    // etq, so the request is not filled. An unset callback counts as false.
    if (impressao.rastreadaSimultanea && impressao.rastreadaSimultanea())
        return;
    // Each field that LimpaSegundaVia resets is assigned again from here on, so nothing of an
    // earlier carcass remains when two searches follow each other without a reset.
    etq.usaSpoolImpressora = false;
    etq.geraLoteEntrada = false;
    etq.validaTesteira = false;
    etq.atualizaPrateleira = false;
    etq.imprimeTesteira = true;
    etq.qtdEtiquetas = 1;
    etq.numeroCaixa = QStringLiteral("ISENTO");
    etq.idCarcacaPesagem = Q_Etiqueta->field(QStringLiteral("ID_CARCACA_PESAGEM")).asInteger();
    etq.dataAbate = dataAbate.date();
    etq.idLayoutImpressao = impressao.idLayout.toDouble();
    etq.portaImpressora = impressao.porta;
    // The whole carcass; no company, as the weighing label itself, so that the copy equals it.
    etq.codigoEmpresa = QVariant();
    etq.banda = 0;
}

void TF_PesagemAbateDetalheSegundaVia::SpeedButton2Click()
{
    TFilter5::SpeedButton2Click();
    // Needed because F8 calls this method directly, without the enabled test that Ok1Click makes,
    // so it can arrive before any search or after one without a result.
    if (!Q_Etiqueta->isOpen() || Q_Etiqueta->isEmpty())
        return;
    const double idCarcaca = Q_Etiqueta->field(QStringLiteral("ID_CARCACA_PESAGEM")).asFloat();
    if (impressao.rastreadaSimultanea && impressao.rastreadaSimultanea()) {
        // Without a callback the count is 0, and no reprint is registered.
        const int impressas = impressao.classificacaoFinal ? impressao.classificacaoFinal(idCarcaca) : 0;
        if (impressas > 0) {
            // A record of its own, since the search leaves etq unfilled in this mode. Unlike etq,
            // it carries the company.
            TEtiqueta registro;
            registro.idCarcacaPesagem = qlonglong(idCarcaca);
            registro.codigoEmpresa = codigoEmpresa;
            registro.dataAbate = dataAbate.date();
            try {
                RegistraReimpressao(Data_Base(), registro, TipoReimpressao::ClassificacaoFinal);
            } catch (const db::Error& e) {
                // The callback has already reported its labels by now, so a failed registration is
                // shown as a warning and does not undo or repeat anything. Only db::Error is
                // handled; other exceptions pass on.
                dialogs::warning(mensagemRegistroReimpressao(e.message()));
            }
        }
        // Keeps the carcass from also being printed by the path below.
        return;
    }
    // Uses etq as the last successful search left it: layout and port are those read then, not at
    // the moment of the click.
    gera_etiqueta = TGeraEtiquetaTesteira::CriarEtq(etq, false);
}

void TF_PesagemAbateDetalheSegundaVia::SpeedButton1Click()
{
    TFilter5::SpeedButton1Click();
    // Clears the request and the edit as well, so that the cancelled sequence is not searched
    // again when the edit loses the focus.
    LimpaSegundaVia();
}

void TF_PesagemAbateDetalheSegundaVia::Ok1Click()
{
    // Goes through the button so that the menu item obeys the same enabled state as the mouse:
    // nothing is printed before a search has succeeded.
    if (SpeedButton2->isEnabled())
        SpeedButton2->click();
}

void TF_PesagemAbateDetalheSegundaVia::Cancela1Click()
{
    SpeedButton1Click();
}
