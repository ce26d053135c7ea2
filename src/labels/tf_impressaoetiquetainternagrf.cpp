/*
 * Lets the operator tick graphic packages and hands their files to the upload dialog. FormShow
 * loads the packages and ticks those the station's layouts use; the three selection buttons then
 * change the ticks, which live in the rows of Q_Grf. Confirming copies the ticked ids into value
 * list 1, and Q_GrfItem reads that list to find the files, so the list must be filled before the
 * query opens. Value list 99 drives the layout tab and the initial ticks in the same way, and is
 * cleared on leaving through B_Sair.
 */
#include "labels/tf_impressaoetiquetainternagrf.h"

#include "data/data_base.h"
#include "data/database.h"
#include "data/globals.h"
#include "data/query.h"
#include "labels/grade_selecao.h"
#include "labels/porta_impressao_ini.h"
#include "labels/tf_impressaoetiquetainternagrf_enviar.h"
#include "labels/tf_portaimpressao.h"
#include "screens/base/dialogs.h"
#include "screens/base/toolbar.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

// Both grids are read-only and select whole rows, so a tick changes through the model or the
// selection buttons and not by typing in a cell.
QTableView* grade(QWidget* pai, const char* nome, QAbstractItemModel* modelo)
{
    auto* g = new QTableView(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->hide();
    return g;
}

QToolButton* botao(QWidget* pai, const char* nome)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

} // namespace

TF_ImpressaoEtiquetaInternaGRF::TF_ImpressaoEtiquetaInternaGRF(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF"));
    btnConfirmar = station::addSpeedButton(ToolBar1, "btnConfirmar", station::Glyph::Ok);
    btnPorta = station::addSpeedButton(ToolBar1, "btnPorta", station::Glyph::Print);
    station::placeBefore(ToolBar1, btnConfirmar, B_Sair);
    station::placeBefore(ToolBar1, btnPorta, B_Sair);
    onClick(btnConfirmar, [this] { btnConfirmarClick(); });
    onClick(btnPorta, [this] { btnPortaClick(); });

    db::Database* base = &Data_Base();
    // The constant column selecionado gives each row a tick that starts at 0. It belongs to no
    // table, so reopening the query brings all packages back unticked.
    Q_Grf = new db::Query(base, QStringLiteral("Q_Grf"), this);
    Q_Grf->setSql(QStringLiteral("SELECT 0 AS selecionado, p.* FROM vegra_pcp.pacote_grf p ORDER BY p.id_pacote_grf"));
    // The choices live in the rows only; nothing is written back.
    Q_Grf->setCachedUpdates(true);
    // Value list 99 holds layout ids. This query and Q_ExpGRF filter on the same list, so the
    // Layouts tab shows the layouts that the initial ticks are worked out from.
    Q_Layout = new db::Query(base, QStringLiteral("Q_Layout"), this);
    Q_Layout->setSql(QStringLiteral("SELECT id_layout_exp, descricao FROM vegra_ven.layout_exp\n"
                                    " WHERE id_layout_exp IN (SELECT numero FROM vegra.clausula_in WHERE chave = 99)\n"
                                    " ORDER BY id_layout_exp"));
    Q_ExpGRF = new db::Query(base, QStringLiteral("Q_ExpGRF"), this);
    Q_ExpGRF->setSql(QStringLiteral("SELECT id_pacote_grf FROM vegra_ven.layout_exp_grf\n"
                                    " WHERE id_layout_exp IN (SELECT numero FROM vegra.clausula_in WHERE chave = 99)\n"
                                    " ORDER BY id_pacote_grf"));
    // Stays closed until btnConfirmarClick has filled value list 1. Here selecionado starts at 1,
    // so each file of a chosen package comes ticked. The 254 blanks make status a wide text
    // column, into which the upload dialog writes the outcome of each file.
    Q_GrfItem = new db::Query(base, QStringLiteral("Q_GrfItem"), this);
    Q_GrfItem->setSql(
        QStringLiteral("SELECT 1 AS selecionado, g.id_arquivos_grf, g.nome_arquivo, lpad(' ', 254) AS status,\n"
                       "       p.descricao AS descricao_pacote\n"
                       "  FROM vegra_pcp.arquivos_grf g\n"
                       "  JOIN vegra_pcp.pacote_grf p ON p.id_pacote_grf = g.id_pacote_grf\n"
                       " WHERE g.id_pacote_grf IN (SELECT numero FROM vegra.clausula_in WHERE chave = 1)\n"
                       " ORDER BY p.id_pacote_grf, g.id_arquivos_grf"));
    // selecionado and status are computed columns with no table behind them, so edits to them have
    // to stay in the cached rows.
    Q_GrfItem->setCachedUpdates(true);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tsPacotes = new QWidget;
    tsPacotes->setObjectName(QStringLiteral("tsPacotes"));
    tsLayouts = new QWidget;
    tsLayouts->setObjectName(QStringLiteral("tsLayouts"));
    // The pages are created without a parent because addTab gives them to the tab widget. The
    // order matters: retranslateUi sets the titles by position, 0 for packages and 1 for layouts.
    PageControl1->addTab(tsPacotes, QString());
    PageControl1->addTab(tsLayouts, QString());

    DS_Grf = new GradeSelecao(Q_Grf,
                              {{QStringLiteral("SELECIONADO"), QString()},
                               {QStringLiteral("ID_PACOTE_GRF"), tr("Código Pacote")},
                               {QStringLiteral("DESCRICAO"), tr("Descrição Pacote")}},
                              this);
    auto* pacotes = new QVBoxLayout(tsPacotes);
    DBGrid1 = grade(tsPacotes, "DBGrid1", DS_Grf);
    pacotes->addWidget(DBGrid1);
    auto* botoes = new QHBoxLayout;
    b_SelecionarTodos = botao(tsPacotes, "b_SelecionarTodos");
    b_DesmarcarTodos = botao(tsPacotes, "b_DesmarcarTodos");
    b_InverterSelecao = botao(tsPacotes, "b_InverterSelecao");
    for (QToolButton* b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
        botoes->addWidget(b);
    botoes->addStretch(1);
    pacotes->addLayout(botoes);
    onClick(b_SelecionarTodos, [this] { b_SelecionarTodosClick(); });
    onClick(b_DesmarcarTodos, [this] { b_DesmarcarTodosClick(); });
    onClick(b_InverterSelecao, [this] { b_InverterSelecaoClick(); });

    auto* layouts = new QVBoxLayout(tsLayouts);
    // Kept in no field: the dialog owns it as parent, and FormShow reaches it again through the
    // model of DBGrid2. That cast relies on DBGrid2 having a GradeSelecao as its model.
    auto* DS_Layout = new GradeSelecao(
        Q_Layout, {{QStringLiteral("ID_LAYOUT_EXP"), tr("Código")}, {QStringLiteral("DESCRICAO"), tr("Descrição")}},
        this);
    DBGrid2 = grade(tsLayouts, "DBGrid2", DS_Layout);
    layouts->addWidget(DBGrid2);
    mainLayout()->addWidget(PageControl1, 1);

    // Has to come after the buttons and both tabs exist, since it uses them without a null check.
    retranslateUi();
    resize(560, 420);
}

void TF_ImpressaoEtiquetaInternaGRF::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Selecionar Pacotes GRF"));
    btnConfirmar->setText(tr("&Arquivos"));
    btnConfirmar->setToolTip(tr("Envia .GRF para a Impressora"));
    btnPorta->setText(tr("&Porta"));
    btnPorta->setToolTip(tr("Porta Impressora"));
    PageControl1->setTabText(0, tr("Pacotes"));
    PageControl1->setTabText(1, tr("Layouts Utilizados"));
    b_SelecionarTodos->setText(tr("Todos"));
    b_SelecionarTodos->setToolTip(tr("Selecionar Todos"));
    b_DesmarcarTodos->setText(tr("Nenhum"));
    b_DesmarcarTodos->setToolTip(tr("Desmarcar Todos"));
    b_InverterSelecao->setText(tr("Inverter"));
    b_InverterSelecao->setToolTip(tr("Inverter Seleção"));
}

// Reloads everything at each showing, so ticks left from an earlier showing give way to the
// defaults. With no packages the confirm button is disabled and the search for default ticks is
// skipped.
void TF_ImpressaoEtiquetaInternaGRF::FormShow()
{
    Q_Grf->close();
    Q_Grf->open();
    Q_Layout->close();
    Q_Layout->open();
    btnConfirmar->setEnabled(!Q_Grf->isEmpty());
    if (!Q_Grf->isEmpty()) {
        // Every package a layout of the station needs comes checked (two layouts may share one).
        Q_ExpGRF->close();
        Q_ExpGRF->open();
        // Ids are compared as text on both sides. If the layouts use packages 10, 12 and 12, the
        // set holds "10" and "12"; of the rows 10, 11 and 12, the first and last are ticked and 11
        // keeps its 0.
        QSet<QString> usados;
        for (Q_ExpGRF->first(); !Q_ExpGRF->eof(); Q_ExpGRF->next())
            usados.insert(Q_ExpGRF->field(QStringLiteral("ID_PACOTE_GRF")).asString());
        for (int i = 0; i < Q_Grf->recordCount(); ++i) {
            Q_Grf->moveTo(i);
            if (usados.contains(Q_Grf->field(QStringLiteral("ID_PACOTE_GRF")).asString()))
                marcaLinha(*Q_Grf, true);
        }
        // The loop leaves the cursor on the last row, so it goes back to the first before the grid
        // is refreshed.
        Q_Grf->first();
    }
    DS_Grf->atualiza();
    static_cast<GradeSelecao*>(DBGrid2->model())->atualiza();
    PageControl1->setCurrentWidget(tsPacotes);
}

// Sets each package's tick to what marca returns for its present one. It walks the query's own
// cursor, because linhaMarcada and marcaLinha work on the current row, then returns to the first
// row and refreshes the grid once. The body can stay in this source file because its callers are
// the three button handlers below.
template <class F>
void TF_ImpressaoEtiquetaInternaGRF::paraCadaPacote(F marca)
{
    // The buttons do nothing until FormShow has opened the query.
    if (!Q_Grf->isOpen())
        return;
    for (int i = 0; i < Q_Grf->recordCount(); ++i) {
        Q_Grf->moveTo(i);
        marcaLinha(*Q_Grf, marca(linhaMarcada(*Q_Grf)));
    }
    if (!Q_Grf->isEmpty())
        Q_Grf->first();
    DS_Grf->atualiza();
}

void TF_ImpressaoEtiquetaInternaGRF::b_SelecionarTodosClick()
{
    paraCadaPacote([](bool) { return true; });
}

void TF_ImpressaoEtiquetaInternaGRF::b_DesmarcarTodosClick()
{
    paraCadaPacote([](bool) { return false; });
}

// Ticks of 1, 0, 1 become 0, 1, 0. The other two buttons ignore the present tick and return a
// constant.
void TF_ImpressaoEtiquetaInternaGRF::b_InverterSelecaoClick()
{
    paraCadaPacote([](bool marcado) { return !marcado; });
}

// Takes no result from the dialog: the choice is stored there, and btnConfirmarClick reads the
// stored port afresh at each click.
void TF_ImpressaoEtiquetaInternaGRF::btnPortaClick()
{
    TF_PortaImpressao porta(this);
    dialogs::exec(porta);
}

// Empties value list 99 before closing, so the layout ids do not remain for a later query that
// filters on the same key.
void TF_ImpressaoEtiquetaInternaGRF::B_SairClick()
{
    ApagaClausulaIn(99);
    close();
}

// Goes from ticks to files in a fixed order: clear list 1, check the port, write the ticked ids,
// reopen the file query, then show the upload dialog. Without a stored port it stops before any id
// is written.
void TF_ImpressaoEtiquetaInternaGRF::btnConfirmarClick()
{
    // Ids from an earlier confirmation would otherwise stay in the list and bring in files of
    // packages that are no longer ticked.
    ApagaClausulaIn(1);
    const std::optional<QString> porta = station::lePortaImpressao();
    if (!porta) {
        dialogs::error(tr("A porta de impressão não foi selecionada!"));
        return;
    }
    for (int i = 0; i < Q_Grf->recordCount(); ++i) {
        Q_Grf->moveTo(i);
        if (linhaMarcada(*Q_Grf))
            GravaClausulaIn(1, QVariant(Q_Grf->field(QStringLiteral("ID_PACOTE_GRF")).asFloat()));
    }
    if (!Q_Grf->isEmpty())
        Q_Grf->first();
    // An open query would still hold the files of the previous choice, so it is closed and run
    // again. This also resets the files' ticks and statuses for the new visit.
    Q_GrfItem->close();
    Q_GrfItem->open();
    // One test covers two cases: no package ticked, which leaves list 1 empty, and ticked packages
    // that have no file.
    if (Q_GrfItem->isEmpty()) {
        dialogs::warning(tr("É Necessário selecionar ao menos um pacote com arquivo!"));
        return;
    }
    // The upload dialog borrows Q_GrfItem and edits its rows. The query belongs to this window,
    // which outlives the dialog on the stack.
    TF_ImpressaoEtiquetaInternaGRF_Enviar enviar(Q_GrfItem, this);
    // Must be set before the dialog runs, as each send and each log record uses it.
    enviar.sPorta = *porta;
    dialogs::exec(enviar);
}
