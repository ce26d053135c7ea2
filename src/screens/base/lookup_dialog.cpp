/*
 * Shows a query's rows in a grid and ends with OK or Cancela. Query() creates the query and its
 * model on demand, and attachModel links them to the grid so that both stay on one row and
 * QueryAfterOpen runs when a model reset finds the query open. Enter and the double click lead to
 * B_OKClick, Esc to B_CancelaClick, and execModal turns the outcome into a bool. currentValue
 * reads from the open query, so it has to come before closeQuery.
 */
#include "screens/base/lookup_dialog.h"

#include "data/data_base.h"
#include "data/guard.h"
#include "data/query.h"
#include "data/query_model.h"
#include "screens/base/dialogs.h"
#include "screens/base/sql_markers.h"
#include "screens/base/toolbar.h"

#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace station {

LookupDialog::LookupDialog(QWidget* parent) : Form(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    mainLayout_ = station::setUpMainColumn(this);
    B_OK = addSpeedButton(ToolBar1, "B_OK", Glyph::Ok);
    B_Cancela = addSpeedButton(ToolBar1, "B_Cancela", Glyph::Cancel);
    addDivider(ToolBar1);
    B_Tabela = addSpeedButton(ToolBar1, "B_Tabela", Glyph::Table);
    B_Tabela->hide();

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    QFont titles = DBGrid1->horizontalHeader()->font();
    titles.setBold(true);
    DBGrid1->horizontalHeader()->setFont(titles);
    mainLayout_->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    OK1 = addMenuItem(PopupMenu1, "OK1", QKeySequence(Qt::Key_Return));
    Cancela1 = addMenuItem(PopupMenu1, "Cancela1", QKeySequence(Qt::Key_Escape));
    // The menu is set on the form too, so Enter and Esc work whichever of its controls has the
    // focus, not just the grid.
    setPopupMenu(this, PopupMenu1);
    setPopupMenu(DBGrid1, PopupMenu1);

    onClick(B_OK, [this] { B_OKClick(); });
    onClick(B_Cancela, [this] { B_CancelaClick(); });
    onTriggered(OK1, [this] { OK1Click(); });
    onTriggered(Cancela1, [this] { Cancela1Click(); });
    // onClick takes buttons only, so this connection adds the guard itself.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { guard([this] { DBGrid1DblClick(); }); });

    // Client area of 540 by 438.
    resize(540, 438);
    // During construction a virtual call would not reach a derived override, so a derived dialog
    // sets its own texts in its own constructor.
    LookupDialog::retranslateUi();
}

LookupDialog::~LookupDialog()
{
    // The model goes first because it reads from the query.
    delete model_;
    delete query_;
}

db::QueryModel* LookupDialog::DataSource1() const
{
    return model_;
}

void LookupDialog::setDatabase(db::Database* database)
{
    // Takes effect at the next Query() call, which compares connections and rebuilds when they
    // differ.
    database_ = database;
}

db::Query& LookupDialog::Query()
{
    db::Database* wanted = database_ ? database_.data() : &Data_Base();
    // A change of connection destroys the old query and model, so a reference or model pointer
    // kept from an earlier call is then dangling; ask again instead of storing it.
    if (!query_ || query_->database() != wanted) {
        delete model_;
        delete query_;
        query_ = new db::Query(wanted, QStringLiteral("Query"), this);
        attachModel();
    }
    return *query_;
}

void LookupDialog::attachModel()
{
    model_ = new db::QueryModel(query_, this);
    model_->setObjectName(QStringLiteral("DataSource1"));
    // setModel gives the grid a new selection model, so the connection to it has to come
    // afterwards and be made again for each new model.
    DBGrid1->setModel(model_);
    model_->connectHeader(DBGrid1->horizontalHeader());
    // The list's current row is the query's current row, both ways.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, query_,
            [q = query_](const QModelIndex& current) {
                // Comparing with recNo() ends the loop between the two sides: once the query is on
                // the row, the grid's signal does nothing.
                if (q && current.isValid() && current.row() != q->recNo())
                    q->moveTo(current.row());
            });
    connect(query_, &db::Query::currentChanged, DBGrid1, [this](int row) {
        if (row >= 0 && row < model_->rowCount() && DBGrid1->currentIndex().row() != row) {
            // Keeps the operator's current column when only the row changes; -1, for no current
            // cell, becomes column 0.
            const int column = qMax(0, DBGrid1->currentIndex().column());
            DBGrid1->setCurrentIndex(model_->index(row, column));
        }
    });
    // A model reset clears the grid's current cell, so it is put back on the query's row before
    // QueryAfterOpen runs.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        guard([this] {
            if (query_ && query_->isOpen()) {
                if (query_->recNo() >= 0)
                    DBGrid1->setCurrentIndex(model_->index(query_->recNo(), 0));
                QueryAfterOpen();
            }
        });
    });
}

QVariant LookupDialog::currentValue(int column)
{
    db::Query& q = Query();
    if (!q.isOpen() || q.isEmpty() || column < 0 || column >= int(q.columns().size()))
        return {};
    // The grid's row comes first; the query's own row serves when the grid has no current cell.
    const int row = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : q.recNo();
    if (row < 0)
        return {};
    return q.valueAt(row, column);
}

// For "SELECT a FROM b;" the lines are "SELECT * FROM (", "SELECT a FROM b", ") t" and the two
// markers, followed by an ORDER BY line if a field is given. The wrapping lets a condition on the
// result columns follow any inner statement, even one with its own WHERE or GROUP BY. The closing
// parenthesis has its own line so that, with the lines joined by line breaks, a trailing "--"
// comment cannot swallow it.
QStringList LookupDialog::wrapStatement(const QString& sql, const QString& orderField)
{
    QString inner = sql.trimmed();
    // A statement that ends its text with ';' cannot be a derived table.
    while (inner.endsWith(QLatin1Char(';')))
        inner = inner.chopped(1).trimmed();
    QStringList lines{QStringLiteral("SELECT * FROM (")};
    lines += inner.split(QLatin1Char('\n'));
    lines << QStringLiteral(") t") << QLatin1String(kWhereMarker) << QLatin1String(kOrderByMarker);
    if (!orderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY ") + quoteIdentifier(orderField.trimmed());
    return lines;
}

bool LookupDialog::execModal()
{
    return dialogs::exec(*this) == QDialog::Accepted;
}

void LookupDialog::closeQuery()
{
    // Only the rows go; the query and model objects stay for the next call.
    if (query_)
        query_->close();
}

// Virtual, and the target of the button, Enter and the double click alike, so one override in a
// derived dialog covers all three.
void LookupDialog::B_OKClick()
{
    done(QDialog::Accepted);
}

void LookupDialog::B_CancelaClick()
{
    done(QDialog::Rejected);
}

void LookupDialog::DBGrid1DblClick()
{
    B_OKClick();
}

void LookupDialog::OK1Click()
{
    B_OKClick();
}

void LookupDialog::Cancela1Click()
{
    B_CancelaClick();
}

} // namespace station

// Outside the namespace block so that the translation tools see the class's full name.
void station::LookupDialog::retranslateUi()
{
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Tabela->setText(tr("&Tabela"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
}
