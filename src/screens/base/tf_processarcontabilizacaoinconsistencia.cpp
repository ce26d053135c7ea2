/*
 * Shows the rows of one table in a read-only grid, counts them and prints them through a preview
 * dialog. The constructor only stores the statement; abreLista runs it, and the model hands the
 * same query's rows to the grid. A rowsReset from the query brings the total up to date. Printing
 * doesn't run the statement again but walks the rows the query already holds, so abreLista has to
 * come before it for the report to have lines.
 */
#include "screens/base/tf_processarcontabilizacaoinconsistencia.h"

#include "data/data_base.h"
#include "data/globals.h"
#include "data/guard.h"
#include "data/number_format.h"
#include "data/query.h"
#include "data/query_model.h"
#include "screens/base/dialogs.h"
#include "screens/base/relatorio_inconsistencias.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Members are initialised in the order the header declares them, so Q_Inconsistencias must stay
// declared ahead of modelo, which takes it as an argument.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : QDialog(parent), Q_Inconsistencias(new db::Query(&Data_Base(), QStringLiteral("Q_Inconsistencias"), this)),
      modelo(new db::QueryModel(Q_Inconsistencias, this)), Grid(new QTableView(this)), Label_Total(new QLabel(this)),
      B_Imprime(new QPushButton(this))
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    resize(900, 480);
    Q_Inconsistencias->setObjectName(QStringLiteral("Q_Inconsistencias"));
    // descricao is the error text cut to its first 250 characters: a text of 400 loses the last
    // 150. The full descricao_erro still arrives through i.*, but the grid and the report both use
    // the short field.
    Q_Inconsistencias->setSql(QStringList{
        QStringLiteral("SELECT i.*, substr(i.descricao_erro, 1, 250) AS descricao"),
        QStringLiteral("  FROM vegra_fis.inconsistencia_contabilizacao i"),
        QStringLiteral(" ORDER BY i.data, i.especie"),
    });

    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setModel(modelo);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setAlternatingRowColors(true);

    Label_Total->setObjectName(QStringLiteral("Label_Total"));
    B_Imprime->setObjectName(QStringLiteral("B_Imprime"));
    // Push buttons in a QDialog are auto-default, so without this Enter in the grid could start a
    // print.
    B_Imprime->setAutoDefault(false);
    connect(B_Imprime, &QPushButton::clicked, this, [this] { station::guard([this] { B_ImprimeClick(); }); });
    connect(Q_Inconsistencias, &db::Query::rowsReset, this, [this] { atualizaTotal(); });

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(Label_Total);
    rodape->addStretch(1);
    rodape->addWidget(B_Imprime);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid, 1);
    layout->addLayout(rodape);

    // Has to come last: it uses the button, the model and the label, and it is the only place
    // where the grid's columns are defined.
    retranslateUi();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::retranslateUi()
{
    setWindowTitle(tr("Inconsistências Contábeis"));
    B_Imprime->setText(tr("&Imprime"));
    // The titles are translated text held by the model, so the whole column list is set again on a
    // language change.
    modelo->setColumns({
        {QStringLiteral("empresa"), tr("Empresa")},
        {QStringLiteral("data"), tr("Data")},
        {QStringLiteral("chave"), tr("Chave")},
        {QStringLiteral("especie"), tr("Espécie")},
        {QStringLiteral("documento"), tr("Documento")},
        {QStringLiteral("descricao"), tr("Descrição")},
    });
    // The label joins a translated word and the number, so it is rebuilt along with the other
    // texts.
    atualizaTotal();
}

void TF_ProcessarContabilizacaoInconsistencia::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TF_ProcessarContabilizacaoInconsistencia::atualizaTotal()
{
    // A query that isn't open counts as 0, which is the case when the constructor gets here
    // through retranslateUi.
    const int total = Q_Inconsistencias->isOpen() ? Q_Inconsistencias->recordCount() : 0;
    Label_Total->setText(tr("Total:") + station::formatNumber(total, 0));
}

void TF_ProcessarContabilizacaoInconsistencia::abreLista()
{
    // Closing first makes a repeated call read the table again instead of keeping the earlier
    // rows.
    Q_Inconsistencias->close();
    Q_Inconsistencias->open();
    atualizaTotal();
}

void TF_ProcessarContabilizacaoInconsistencia::imprime(QPrinter& printer)
{
    // The page is set up before montaInconsistencias receives the printer for laying out the
    // lines.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
    printer.setDocName(tr("Relação Inconsistências Contabilização"));

    // The period in the heading starts and ends on the server's current day, so the same date
    // stands on both sides of the " a ".
    const QString hoje = DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    relatorio::Cabecalho cabecalho{tr("Relação Inconsistências Contabilização"), NomeEmpresa(EmpresaAtual()),
                                   hoje + tr(" a ") + hoje};
    std::vector<relatorio::Inconsistencia> linhas;
    // Positions are looked up once, ahead of the loop. Their order is what the numbers below refer
    // to: 0 is empresa, 1 is data and 5 is descricao, so a new field means changing both places.
    const int colunas[] = {
        Q_Inconsistencias->fieldIndex(QStringLiteral("empresa")),
        Q_Inconsistencias->fieldIndex(QStringLiteral("data")),
        Q_Inconsistencias->fieldIndex(QStringLiteral("chave")),
        Q_Inconsistencias->fieldIndex(QStringLiteral("especie")),
        Q_Inconsistencias->fieldIndex(QStringLiteral("documento")),
        Q_Inconsistencias->fieldIndex(QStringLiteral("descricao")),
    };
    for (int row = 0; row < Q_Inconsistencias->recordCount(); ++row) {
        // Reads a field of the current row as text. The date doesn't go through it, because the
        // report line is given a real date.
        const auto texto = [&](int i) { return Q_Inconsistencias->valueAt(row, colunas[i]).toString(); };
        linhas.push_back(
            {texto(0), Q_Inconsistencias->valueAt(row, colunas[1]).toDate(), texto(2), texto(3), texto(4), texto(5)});
    }
    relatorio::pinta(printer, relatorio::montaInconsistencias(cabecalho, linhas, printer));
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // Declared before the preview so that it is destroyed after it; the preview keeps a pointer to
    // this printer.
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("PreviewInconsistencias"));
    // The preview asks for its pages through this signal, and may do so more than once, for
    // instance after a change of page setup. Each request builds the report anew from the query's
    // rows.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { station::guard([this, p] { imprime(*p); }); });
    dialogs::exec(preview);
}
