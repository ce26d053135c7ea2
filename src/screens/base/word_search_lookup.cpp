/*
 * Turns what is typed in a search panel into a condition on a lookup's query, and opens the query
 * again with it. prepare comes first: it wraps and opens the caller's statement and fills the
 * column list from the result. After that runSearch replaces the condition and a title click
 * replaces the ordering, each in the SQL the query holds at that moment, so a search keeps the
 * chosen order and a sort keeps the last search. prepare also leaves in tag_ whether the panel is
 * in use, which showEvent reads to place the focus.
 */
#include "screens/base/word_search_lookup.h"

#include "data/guard.h"
#include "data/query.h"
#include "data/query_model.h"
#include "screens/base/sql_markers.h"
#include "screens/base/toolbar.h"
#include "screens/base/wait_cursor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace station {

namespace {
// The case of the name doesn't matter: "rowid" and "RowId" both match.
bool isRowId(const QString& name)
{
    return name.toUpper() == QLatin1String("ROWID");
}
} // namespace

WordSearchLookup::WordSearchLookup(QWidget* parent) : LookupDialog(parent)
{
    // After the divider, in front of the hidden "Tabela".
    B_Localiza = addSpeedButton(ToolBar1, "B_Localiza", Glyph::Search);
    // addSpeedButton has put the button at the end of the row, so it is taken out and inserted
    // again at the place of B_Tabela, which moves one to the right.
    auto* row = static_cast<QBoxLayout*>(ToolBar1->layout());
    row->removeWidget(B_Localiza);
    row->insertWidget(row->indexOf(B_Tabela), B_Localiza);
    // The search box starts empty and has sent no textChanged yet; Word_SearchChange takes over
    // from the first character.
    B_Localiza->setEnabled(false);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(54);
    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(140);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioMaiuscula = new QRadioButton(Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    grid->addWidget(ComboBox1, 0, 0);
    grid->addWidget(ComboBox2, 0, 1);
    grid->addWidget(Word_Search, 0, 2, 1, 3);
    auto* cases = new QHBoxLayout;
    cases->setSpacing(12);
    cases->addWidget(RadioMaiuscula);
    cases->addWidget(RadioMinuscula);
    cases->addWidget(RadioIdentico);
    cases->addStretch(1);
    grid->addLayout(cases, 1, 0, 1, 5);
    grid->setColumnStretch(2, 1);
    mainLayout_->insertWidget(1, Panel1);

    // "&Localizar" (F3) and a separator in front of OK and Cancela.
    Pesquisar1 = new QAction(PopupMenu1);
    Pesquisar1->setObjectName(QStringLiteral("Pesquisar1"));
    Pesquisar1->setShortcut(QKeySequence(Qt::Key_F3));
    Pesquisar1->setShortcutContext(Qt::WidgetShortcut);
    PopupMenu1->insertAction(OK1, Pesquisar1);
    PopupMenu1->insertSeparator(OK1);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar1 = addMenuItem(PopupMenu2, "Localizar1", QKeySequence(Qt::Key_Return));
    setPopupMenu(Word_Search, PopupMenu2);

    onClick(B_Localiza, [this] { B_LocalizaClick(); });
    onTriggered(Pesquisar1, [this] { Pesquisar1Click(); });
    onTriggered(Localizar1, [this] { Localizar1Click(); });
    connect(Word_Search, &QLineEdit::textChanged, this, [this] { guard([this] { Word_SearchChange(); }); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { guard([this, column] { DBGrid1TitleClick(column); }); });

    // The operators have to be in the list before retranslateUi, which rewrites each item's text
    // from its data.
    fillOperators();
    // A virtual call made in a constructor doesn't reach a derived class, so a subclass with texts
    // of its own has to set them in its own constructor.
    WordSearchLookup::retranslateUi();
}

void WordSearchLookup::setBehaviour(const Behaviour& b)
{
    behaviour_ = b;
    // containsFirst changes the order of the operators, so the list is filled again.
    fillOperators();
}

void WordSearchLookup::fillOperators()
{
    // The position is kept, not the word. Qt selects the first item added to an empty combo box,
    // so the index is set again at the end; on the first call it is -1, which leaves nothing
    // selected.
    const int current = ComboBox2->currentIndex();
    ComboBox2->clear();
    const QStringList ops = behaviour_.containsFirst ? searchOperatorsContainsFirst() : searchOperators();
    for (const QString& op : ops)
        ComboBox2->addItem(tr(op.toUtf8().constData()), op);
    ComboBox2->setCurrentIndex(current < ComboBox2->count() ? current : -1);
}

// The words of the operator list, for the translation files.
[[maybe_unused]] static const char* const kOperatorWords[] = {
    QT_TRANSLATE_NOOP("station::WordSearchLookup", "Iniciado"),
    QT_TRANSLATE_NOOP("station::WordSearchLookup", "Finalizado"),
    QT_TRANSLATE_NOOP("station::WordSearchLookup", "Contendo"),
};

// Upper case is the fallback, so RadioMaiuscula needs no test of its own.
LetterCase WordSearchLookup::letterCase() const
{
    if (RadioIdentico->isChecked())
        return LetterCase::Identical;
    if (RadioMinuscula->isChecked())
        return LetterCase::Lower;
    return LetterCase::Upper;
}

QString WordSearchLookup::currentOperator() const
{
    return ComboBox2->currentData().toString();
}

void WordSearchLookup::prepare(const QString& sql, int defaultField, int defaultOperator, pgStyle style,
                               const QString& orderField, const QVariantMap& params)
{
    // The order counts: parameters are set once the new statement is in place and before it is
    // opened, and the column names used below exist only after the opening.
    db::Query& q = Query();
    q.close();
    q.setSql(wrapStatement(sql, orderField));
    for (auto p = params.cbegin(); p != params.cend(); ++p)
        q.setParam(p.key(), p.value());
    q.open();

    if (style == pgWordSearch) {
        B_Localiza->show();
        Panel1->show();
        Pesquisar1->setEnabled(true);
        ComboBox1->clear();
        int rowId = -1;
        for (const db::Column& c : q.columns()) {
            if (isRowId(c.name))
                rowId = ComboBox1->count();
            ComboBox1->addItem(c.name);
        }
        // Callers count fields from 1: 3 selects index 2, while 0 or a number past the last column
        // gives -1, no selection. defaultOperator works the same way.
        ComboBox1->setCurrentIndex(defaultField - 1 < ComboBox1->count() ? defaultField - 1 : -1);
        // Removed only after the selection, so that defaultField counts the statement's columns
        // with ROWID among them. With ROWID, CODE and NAME, 3 selects NAME at index 2; taking out
        // index 0 moves NAME to 1 and it stays selected.
        if (rowId >= 0 && behaviour_.hideRowId)
            ComboBox1->removeItem(rowId);
        ComboBox2->setCurrentIndex(defaultOperator - 1 < ComboBox2->count() ? defaultOperator - 1 : -1);
        tag_ = 1;
    } else {
        // Pesquisar1 is switched off as well because its shortcut doesn't depend on the button
        // being visible.
        B_Localiza->hide();
        Panel1->hide();
        Pesquisar1->setEnabled(false);
        tag_ = 0;
    }
}

int WordSearchLookup::runSearch()
{
    WaitCursor busy(Qt::BusyCursor);
    db::Query& q = Query();
    const QString name = ComboBox1->currentText();
    SearchColumn column;
    bool known = false;
    // The combo box holds only names, so the column is looked up again in the open query to get
    // its type for the condition.
    for (const db::Column& c : q.columns()) {
        if (c.name == name) {
            column = SearchColumn{c.name, c.typeOid};
            known = true;
            break;
        }
    }
    QString line;
    QVariant value;
    // With no column selected, the line stays empty and the search lists every row that
    // extraCondition lets through.
    if (known) {
        const SearchCondition condition = searchCondition(column, currentOperator(), Word_Search->text(), letterCase());
        line = condition.line;
        value = condition.value;
    }
    const QString extra = extraCondition();
    // For an extra of "A = 1" the line becomes "WHERE A = 1" when there is no typed condition,
    // otherwise the typed condition followed by " AND A = 1". The text goes in without brackets,
    // so an override using OR has to bring its own.
    if (!extra.isEmpty())
        line = line.isEmpty() ? QStringLiteral("WHERE ") + extra : line + QStringLiteral(" AND ") + extra;
    q.setSql(spliceWhere(q.sql(), line));
    // Set on each search, so a search without a typed condition replaces the earlier value with a
    // null one.
    q.setParam(QLatin1String(kSearchParam), value);
    q.open();
    return q.recordCount();
}

void WordSearchLookup::B_LocalizaClick()
{
    // No rows leaves the dialog open on an empty list. One row is confirmed as if OK were pressed,
    // unless oneRowConfirms is off. From two rows on, the cursor goes to the first and the
    // operator chooses.
    const int rows = runSearch();
    if (rows == 1 && behaviour_.oneRowConfirms)
        B_OKClick();
    else if (rows >= 2)
        Query().first();
}

void WordSearchLookup::Pesquisar1Click()
{
    B_LocalizaClick();
}

void WordSearchLookup::Localizar1Click()
{
    // A single hit may already have ended the dialog in this call, so the grid gets the focus only
    // if the dialog is still visible.
    B_LocalizaClick();
    if (isVisible())
        DBGrid1->setFocus(Qt::OtherFocusReason);
}

void WordSearchLookup::Word_SearchChange()
{
    // Only the button follows the text. F3 and Enter go straight to the search, so runSearch can
    // also be reached with an empty box.
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void WordSearchLookup::DBGrid1TitleClick(int column)
{
    // Without a model, or on a column that has no field, the click changes nothing.
    if (!DataSource1())
        return;
    const QString field = DataSource1()->fieldOfColumn(column);
    if (field.isEmpty())
        return;
    WaitCursor busy(Qt::BusyCursor);
    db::Query& q = Query();
    q.setSql(spliceOrderBy(q.sql(), field));
    q.open();
}

void WordSearchLookup::QueryAfterOpen()
{
    if (!behaviour_.hideRowId || !DataSource1())
        return;
    // Sets each column both ways, hidden or shown, because a position that held ROWID in one
    // statement may hold an ordinary field in the next.
    for (int c = 0; c < DataSource1()->columnCount(); ++c)
        DBGrid1->setColumnHidden(c, isRowId(DataSource1()->fieldOfColumn(c)));
}

void WordSearchLookup::showEvent(QShowEvent* event)
{
    LookupDialog::showEvent(event);
    guard([this] {
        // With the panel in use, the old search text is selected so that typing replaces it;
        // otherwise the operator starts in the list.
        if (tag_ == 1) {
            Word_Search->setFocus(Qt::OtherFocusReason);
            Word_Search->selectAll();
        } else {
            DBGrid1->setFocus(Qt::OtherFocusReason);
        }
    });
}

} // namespace station

// Outside the namespace block so that the translation tools see the class's full name.
void station::WordSearchLookup::retranslateUi()
{
    // The base class sets its own texts first, then the search controls get theirs.
    station::LookupDialog::retranslateUi();
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
    Pesquisar1->setText(tr("&Localizar"));
    Localizar1->setText(tr("Localizar"));
    // The operators as the operator reads them; the search reads the item's data.
    for (int i = 0; i < ComboBox2->count(); ++i)
        ComboBox2->setItemText(i, tr(ComboBox2->itemData(i).toString().toUtf8().constData()));
}
