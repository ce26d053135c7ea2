/*
 * Runs a caller's statement as a pick list and returns values of the chosen row. Open() shows the
 * dialog; showEvent() resets the search text, binds the search parameter and opens the query, and
 * B_PesquisarClick() repeats this with the typed text. A title click rewrites the ordering line at
 * the end of the SQL. After OK the chosen row is copied into Results, which GetResults() reads.
 */
#include "screens/base/pesquisa_global.h"

#include "data/guard.h"
#include "data/query.h"
#include "data/query_model.h"
#include "screens/base/dialogs.h"
#include "screens/base/sql_markers.h"
#include "screens/base/wait_cursor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// Becomes null by itself when the dialog is destroyed.
QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;

namespace {
// These SQL comments tag the ordering line that DBGrid1TitleClick() adds, so that a later click
// can find and replace it.
const QLatin1String kAsc("/* ORDER ASC */");
const QLatin1String kDesc("/* ORDER DESC */");
} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : station::LookupDialog(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    setKeyPreview(true);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* column = new QVBoxLayout(Panel1);
    column->setContentsMargins(6, 4, 6, 4);
    column->setSpacing(2);
    auto* modes = new QHBoxLayout;
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioConteudo = new QRadioButton(Panel1);
    RadioConteudo->setObjectName(QStringLiteral("RadioConteudo"));
    RadioConteudo->setChecked(true);
    RadioIniciado = new QRadioButton(Panel1);
    RadioIniciado->setObjectName(QStringLiteral("RadioIniciado"));
    RadioFinalizado = new QRadioButton(Panel1);
    RadioFinalizado->setObjectName(QStringLiteral("RadioFinalizado"));
    modes->addWidget(Label1);
    modes->addWidget(RadioConteudo);
    modes->addWidget(RadioIniciado);
    modes->addWidget(RadioFinalizado);
    modes->addStretch(1);
    column->addLayout(modes);
    auto* search = new QHBoxLayout;
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    B_Pesquisar = new QToolButton(Panel1);
    B_Pesquisar->setObjectName(QStringLiteral("B_Pesquisar"));
    // Clicking the button leaves the keyboard focus where it was, so the operator can go on
    // typing.
    B_Pesquisar->setFocusPolicy(Qt::NoFocus);
    search->addWidget(Word_Search, 1);
    search->addWidget(B_Pesquisar);
    column->addLayout(search);
    mainLayout_->insertWidget(1, Panel1);

    onClick(B_Pesquisar, [this] { B_PesquisarClick(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { station::guard([this, c] { DBGrid1TitleClick(c); }); });
    // The qualified name states what happens anyway: during construction a virtual call does not
    // reach a derived class.
    TF_PesquisaGlobal::retranslateUi();
}

void TF_PesquisaGlobal::retranslateUi()
{
    station::LookupDialog::retranslateUi();
    Label1->setText(tr("Modo de Pesquisa:"));
    RadioConteudo->setText(tr("Conteúdo"));
    RadioIniciado->setText(tr("Iniciado por"));
    RadioFinalizado->setText(tr("Finalizado por"));
    B_Pesquisar->setText(tr("&Pesquisar"));
}

QString TF_PesquisaGlobal::searchValue() const
{
    // " abc" becomes "%ABC%", "ABC%" or "%ABC" depending on the mode. The text is upper case, so a
    // case-sensitive statement has to compare it with upper-case data. An empty text leaves just
    // the wildcards.
    const QString text = Word_Search->text().trimmed().toUpper();
    if (RadioIniciado->isChecked())
        return text + QLatin1Char('%');
    if (RadioFinalizado->isChecked())
        return QLatin1Char('%') + text;
    return QLatin1Char('%') + text + QLatin1Char('%');
}

void TF_PesquisaGlobal::B_PesquisarClick()
{
    station::WaitCursor busy(Qt::BusyCursor);
    db::Query& q = Query();
    // The query is closed and opened again so that the list is read with the new parameter value.
    q.close();
    q.setParam(QStringLiteral("WordSearch"), searchValue());
    q.open();
}

bool TF_PesquisaGlobal::FormKeyPress(QKeyEvent* event)
{
    // F3 is the search button's key; Enter and Esc are the form menu's OK and Cancela.
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier && WordSearch) {
        B_PesquisarClick();
        return true;
    }
    return false;
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int column)
{
    if (!DataSource1())
        return;
    const QString field = DataSource1()->fieldOfColumn(column);
    if (field.isEmpty())
        return;
    db::Query& q = Query();
    const QStringList before = q.sql();
    QStringList lines = before;
    const QString ascending = QStringLiteral("ORDER BY ") + station::quoteIdentifier(field) + QLatin1Char(' ') + kAsc;
    // Our ordering is the last line, marked with its direction.
    bool wasAscending = false;
    // A last line without a marker belongs to the caller and stays. Since the new line goes after
    // it, a statement ending in its own ORDER BY would get a second one.
    if (!lines.isEmpty() && (lines.last().contains(kAsc) || lines.last().contains(kDesc))) {
        // The whole line is compared, column included. Clicks on one column therefore go
        // ascending, descending, ascending, and a click on another column starts ascending.
        wasAscending = lines.last() == ascending;
        lines.removeLast();
    }
    lines << (wasAscending
                  ? QStringLiteral("ORDER BY ") + station::quoteIdentifier(field) + QStringLiteral(" DESC ") + kDesc
                  : ascending);
    station::WaitCursor busy(Qt::BusyCursor);
    try {
        // If the new order cannot be run, the earlier lines are put back and opened again, so the
        // list returns to its former order.
        q.setSql(lines);
        q.open();
    } catch (const std::exception&) {
        dialogs::message(tr("Erro no filtro!"), dialogs::Icon::Error);
        q.setSql(before);
        q.open();
    }
}

void TF_PesquisaGlobal::showEvent(QShowEvent* event)
{
    station::LookupDialog::showEvent(event);
    station::guard([this] {
        // The text is emptied on showing, but the chosen mode stays. The parameter is bound even
        // when the panel is hidden, so the list starts with what "%" or "%%" matches.
        Word_Search->clear();
        db::Query& q = Query();
        q.close();
        q.setParam(QStringLiteral("WordSearch"), searchValue());
        q.open();
        if (WordSearch)
            Word_Search->setFocus(Qt::OtherFocusReason);
        else
            DBGrid1->setFocus(Qt::OtherFocusReason);
    });
}

QVariant TF_PesquisaGlobal::Open()
{
    Panel1->setVisible(WordSearch);
    tag_ = WordSearch ? 1 : 0;
    // Cleared before the dialog runs, so that after a cancel GetResults() gives null and not the
    // previous row.
    Results.clear();
    if (!execModal())
        return {};
    db::Query& q = Query();
    // All columns are copied, so GetResults() can be asked for further ones after the dialog has
    // closed, until the next Open().
    for (int c = 0; c < int(q.columns().size()); ++c)
        Results.append(currentValue(c));
    return GetResults(ResultField);
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    // Index 1 reads Results[0]; 0, negative numbers and those past the last column give null.
    return index >= 1 && index <= Results.size() ? Results[index - 1] : QVariant();
}
