/*
 * Runs the lookup dialogs against a small table in the test database and checks what each call
 * gives back. A test first queues a function with answerScreen and then calls Open, which runs
 * that function while the dialog is up; the number it returns stands for the dialog's result, so
 * code written after the lambda sees the finished call. The fixture makes the test connection the
 * current database and collects the messages of handled database errors in one list. The last test
 * needs no database and follows the lifetime of the shared dialog instances.
 */
#include "data/data_base.h"
#include "data/errors.h"
#include "data/guard.h"
#include "data/query.h"
#include "data/query_model.h"
#include "screen_test_util.h"
#include "screens/base/lookup_dialogs.h"
#include "screens/base/pesquisa_global.h"
#include "screens/base/pesquisa_global2.h"
#include "screens/base/pesquisa_global5.h"
#include "screens/base/pesquisa_global5_report.h"
#include "screens/base/sql_markers.h"
#include "support/scripted_dialogs.h"
#include "support/test_db.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>

namespace {

// The ctid cast to text takes column 0, so in zero-based model columns Código is 1, Descrição 2,
// peso 3 and data 4. The field numbers passed to Open count from one and include rowid: 2 returns
// the code and 3 the description.
const QString kSpecies =
    QStringLiteral("SELECT e.ctid::text AS rowid, e.codigo AS \"Código\", e.descricao AS \"Descrição\", e.peso, e.data "
                   "FROM especie e");

// Fixture for the database lookups. It replaces two pieces of global state, the current database
// and the error handler, and puts them back after each test.
class LookupDb : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setData_Base(db.get());
        sql(QStringLiteral("CREATE TABLE especie (codigo integer PRIMARY KEY, descricao text, peso numeric(10,2), "
                           "data date, ativo smallint)"));
        // The rows are picked to tell near matches apart. Rows 1 and 2 differ in the case of
        // "boi"; rows 4 to 6 differ by a quote, a percent sign and an underscore, so a wildcard
        // taken literally and one taken as a pattern give different counts.
        sql(QStringLiteral("INSERT INTO especie VALUES "
                           "(1, 'Boi Gordo', 450.50, '2024-03-01', 1), "
                           "(2, 'boi magro', 380.25, '2024-03-02', 1), "
                           "(3, 'VACA', 410.00, '2024-04-15', 0), "
                           "(4, 'O''Brien 10%_x', 300.00, '2024-05-01', 1), "
                           "(5, 'O''Brien 10 xx', 301.00, '2024-05-02', 1), "
                           "(6, 'OBrien 100_x', 302.00, '2024-05-03', 0)"));
        // The lambda captures the fixture, so the previous handler has to return in TearDown
        // before the fixture is destroyed.
        previousHandler = station::setErrorHandler([this](const std::exception& e) { reported << e.what(); });
    }
    void TearDown() override
    {
        station::setErrorHandler(previousHandler);
        // Cleared before the base class takes down the database the pointer refers to.
        setData_Base(nullptr);
        DbTest::TearDown();
    }

    // Runs a search the way the operator does: text, column, operator, letter case, Enter.
    static void search(station::WordSearchLookup& d, const QString& column, const QString& op, const QString& text,
                       QRadioButton* letterCase)
    {
        d.ComboBox1->setCurrentText(column);
        // The operator is looked up by its item data, not by its visible label. An operator that
        // is not in the list gives index -1, which leaves the box without a selection.
        d.ComboBox2->setCurrentIndex(d.ComboBox2->findData(op));
        letterCase->setChecked(true);
        d.Word_Search->setText(text);
        d.Word_Search->setFocus();
        QTest::keyClick(d.Word_Search, Qt::Key_Return);
    }

    // Whatever handler was active before the test, kept so TearDown can reinstall it.
    station::ErrorHandler previousHandler;
    // Messages of the errors that reached the handler; an empty list at the end of a test means no
    // database error was handled.
    QStringList reported;
};

// Picks a row in the style without a search panel. The rows are ordered by Código, the last
// argument of Open, so a known position stands for a known code.
TEST_F(LookupDb, SingleChoiceReturnsTheChosenRowsColumn)
{
    ScriptedDialogs dialogs;
    TF_PesquisaGlobal5 d;
    dialogs.answerScreen([&](QDialog&) {
        showActive(d);
        EXPECT_EQ(d.Tag(), 0);
        EXPECT_FALSE(d.Panel1->isVisible());
        EXPECT_FALSE(d.B_Localiza->isVisible());
        EXPECT_FALSE(d.B_Tabela->isVisible());
        EXPECT_TRUE(d.DBGrid1->hasFocus()) << "the focus starts in the list";
        EXPECT_TRUE(d.DBGrid1->isColumnHidden(0)) << "ROWID is hidden";
        QTest::keyClick(d.DBGrid1, Qt::Key_F3); // no search in this style
        EXPECT_TRUE(d.isVisible());
        // Row 2 counts from zero, so it is code 3. Column 1 is used because column 0 is hidden.
        d.DBGrid1->setCurrentIndex(d.DataSource1()->index(2, 1));
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
        return d.result();
    });
    const QVariant v = d.Open(kSpecies, 2, 1, 2, pgSingle, QStringLiteral("Código"));
    EXPECT_EQ(v.toLongLong(), 3);
    EXPECT_FALSE(d.Query().isOpen()) << "the query is closed after the call";
    EXPECT_TRUE(reported.isEmpty()) << reported.join(QLatin1Char('\n')).toStdString();
}

TEST_F(LookupDb, WordSearchOffersTheColumnsWithoutRowid)
{
    ScriptedDialogs dialogs;
    TF_PesquisaGlobal5 d;
    QStringList columns;
    dialogs.answerScreen([&](QDialog&) {
        showActive(d);
        // Collected here and compared after Open, once the dialog has ended.
        for (int i = 0; i < d.ComboBox1->count(); ++i)
            columns << d.ComboBox1->itemText(i);
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("Descrição"));
        EXPECT_EQ(d.currentOperator(), QStringLiteral("Iniciado"));
        EXPECT_EQ(d.Tag(), 1);
        EXPECT_TRUE(d.Word_Search->hasFocus());
        EXPECT_TRUE(d.Pesquisar1->isEnabled());
        return int(QDialog::Rejected);
    });
    // DefaultField 3 counts the ROWID column, which then goes from the list.
    EXPECT_FALSE(d.Open(kSpecies, 2, 3, 1, pgWordSearch, {}).isValid());
    EXPECT_EQ(columns, (QStringList{"Código", "Descrição", "peso", "data"}));
}

// The text is typed in lower case and the row holds VACA, so the upper-case mode has to ignore the
// case. With a single hit the dialog accepts by itself: no row is picked here, and d.result()
// already carries the acceptance.
TEST_F(LookupDb, ASearchFindingOneRowReturnsItAtOnce)
{
    ScriptedDialogs dialogs;
    TF_PesquisaGlobal5 d;
    dialogs.answerScreen([&](QDialog&) {
        showActive(d);
        search(d, QStringLiteral("Descrição"), QStringLiteral("Iniciado"), QStringLiteral("vaca"), d.RadioMaiuscula);
        return d.result();
    });
    EXPECT_EQ(d.Open(kSpecies, 2, 3, 1, pgWordSearch, {}).toLongLong(), 3);
    EXPECT_EQ(dialogs.unexpected(), 0);
}

// Row 4 is the only one holding the text literally. If % and _ worked as wildcards, row 5
// ("O'Brien 10 xx") would match too, and two hits would not close the dialog with a value. An
// unescaped quote would show up as an error in reported.
TEST_F(LookupDb, SearchTextMatchesQuotesAndWildcardsLiterally)
{
    ScriptedDialogs dialogs;
    TF_PesquisaGlobal5 d;
    dialogs.answerScreen([&](QDialog&) {
        showActive(d);
        search(d, QStringLiteral("Descrição"), QStringLiteral("Contendo"), QStringLiteral("o'brien 10%_"),
               d.RadioMaiuscula);
        return d.result();
    });
    EXPECT_EQ(d.Open(kSpecies, 2, 3, 1, pgWordSearch, {}).toLongLong(), 4);
    EXPECT_TRUE(reported.isEmpty()) << reported.join(QLatin1Char('\n')).toStdString();
}

// One search with the codes it should find. The mode is an index into the array of letter-case
// buttons built in the test.
struct CaseModeCase
{
    const char* name;
    const char* column;
    const char* op;
    const char* text;
    int mode; // 0 upper, 1 lower, 2 identical
    // Expected codes in ascending order, because the codes found are sorted before the comparison.
    QList<qlonglong> codes;
};

TEST_F(LookupDb, LetterCaseModesOnTextNumbersAndDates)
{
    // The text operators work on what the list shows: 450.50 appears as 450,50, so "50" finds code
    // 1 and ",25" finds code 2. The comparison operators work on the typed value: ">= 410" gives
    // 450.50 and 410.00. "01/05/2024" is the first of May, leaving codes 5 and 6; read month first
    // it would be the fifth of January and match all six rows. "0_" as a pattern would also match
    // "0%" in row 4 and "0 " in row 5.
    const CaseModeCase cases[] = {
        {"upper finds any case", "Descrição", "Iniciado", "boi", 0, {1, 2}},
        {"lower finds any case", "Descrição", "Iniciado", "BOI", 1, {1, 2}},
        {"identical finds the typed case", "Descrição", "Iniciado", "Boi", 2, {1}},
        {"identical on the other case", "Descrição", "Contendo", "vaca", 2, {}},
        {"a number column as the list shows it", "peso", "Contendo", "50", 0, {1}},
        {"a number with the decimal comma", "peso", "Finalizado", ",25", 0, {2}},
        {"a number compared as a number", "peso", ">=", "410", 2, {1, 3}},
        {"a date column as dd/mm/yyyy", "data", "Contendo", "/03/", 0, {1, 2}},
        {"a date compared as a date", "data", ">", "01/05/2024", 2, {5, 6}},
        {"an underscore is no wildcard", "Descrição", "Contendo", "0_", 0, {6}},
    };
    ScriptedDialogs dialogs;
    TF_PesquisaGlobal5 d;
    dialogs.answerScreen([&](QDialog&) {
        showActive(d);
        QRadioButton* modes[] = {d.RadioMaiuscula, d.RadioMinuscula, d.RadioIdentico};
        for (const CaseModeCase& c : cases) {
            // A search with one hit leaves the result at Accepted. It is reset so that each case
            // reads only its own outcome.
            d.setResult(QDialog::Rejected);
            search(d, QString::fromUtf8(c.column), QString::fromUtf8(c.op), QString::fromUtf8(c.text), modes[c.mode]);
            QList<qlonglong> codes;
            // Column 1 holds the code, as column 0 is rowid.
            for (int r = 0; r < d.Query().recordCount(); ++r)
                codes << d.Query().valueAt(r, 1).toLongLong();
            std::sort(codes.begin(), codes.end());
            EXPECT_EQ(codes, c.codes) << c.name;
            // Accepting goes with exactly one hit: no rows or several rows must leave the result
            // at Rejected.
            EXPECT_EQ(d.result() == QDialog::Accepted, c.codes.size() == 1) << c.name;
        }
        return int(QDialog::Rejected);
    });
    d.Open(kSpecies + QStringLiteral(" ORDER BY e.codigo"), 2, 3, 1, pgWordSearch, {});
    EXPECT_TRUE(reported.isEmpty()) << reported.join(QLatin1Char('\n')).toStdString();
}

// Checks how the statement is rebuilt: a new search takes the place of the old condition, and a
// new order takes the place of the old one while the condition stays.
TEST_F(LookupDb, ASecondSearchReplacesTheFirstAndATitleClickKeepsIt)
{
    ScriptedDialogs dialogs;
    TF_PesquisaGlobal5 d;
    dialogs.answerScreen([&](QDialog&) {
        showActive(d);
        search(d, QStringLiteral("Descrição"), QStringLiteral("Contendo"), QStringLiteral("brien"), d.RadioMaiuscula);
        // Finds rows 4, 5 and 6. None of them begins with "boi", so joining this condition to the
        // next one would leave an empty list.
        EXPECT_EQ(d.Query().recordCount(), 3);
        search(d, QStringLiteral("Descrição"), QStringLiteral("Iniciado"), QStringLiteral("boi"), d.RadioMaiuscula);
        EXPECT_EQ(d.Query().recordCount(), 2) << "not 0: the conditions do not add up";
        // The statement is held as a list of lines, and the filter counts those that begin with
        // WHERE. A second search must not add another.
        EXPECT_EQ(d.Query().sql().filter(QRegularExpression(QStringLiteral("^WHERE "))).size(), 1);

        // The list was opened ordered by Código; a title click orders by the weight, keeping the search.
        d.DBGrid1->horizontalHeader()->sectionClicked(3);
        EXPECT_EQ(d.Query().recordCount(), 2);
        EXPECT_EQ(d.Query().valueAt(0, 1).toLongLong(), 2);
        EXPECT_EQ(d.Query().sql().filter(QStringLiteral("ORDER BY")).size(), 2); // the marker and one ORDER BY
        EXPECT_EQ(d.Query().sql().last(), QStringLiteral("ORDER BY \"peso\""));
        // A wait cursor set during a search or a sort must have been restored by now; a leftover
        // one would stay for the whole application.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        return int(QDialog::Rejected);
    });
    d.Open(kSpecies, 2, 3, 1, pgWordSearch, QStringLiteral("Código"));
}

// Three answers are queued for one dialog object and used up in order, one for each Open in the
// loop. This also shows that the same instance can be opened again after each way of leaving it.
TEST_F(LookupDb, CancelEscAndCloseReturnNull)
{
    ScriptedDialogs dialogs;
    TF_PesquisaGlobal5 d;
    dialogs.answerScreen([&](QDialog&) {
        showActive(d);
        d.B_Cancela->click();
        return d.result();
    });
    dialogs.answerScreen([&](QDialog&) {
        showActive(d);
        QTest::keyClick(d.Word_Search, Qt::Key_Escape);
        return d.result();
    });
    dialogs.answerScreen([&](QDialog&) {
        showActive(d);
        d.close();
        return d.result();
    });
    for (int i = 0; i < 3; ++i) {
        const QVariant v = d.Open(kSpecies, 2, 3, 1, pgWordSearch, {});
        EXPECT_FALSE(v.isValid()) << i;
        EXPECT_TRUE(v.isNull()) << i;
    }
}

// The first call only fills in the fields and cancels. The second types nothing, so what it finds
// can only come from the state kept in the same dialog object.
TEST_F(LookupDb, SearchTextAndLetterCaseStayBetweenCalls)
{
    ScriptedDialogs dialogs;
    TF_PesquisaGlobal5 d;
    dialogs.answerScreen([&](QDialog&) {
        d.Word_Search->setText(QStringLiteral("gordo"));
        d.RadioIdentico->setChecked(true);
        return int(QDialog::Rejected);
    });
    dialogs.answerScreen([&](QDialog&) {
        EXPECT_EQ(d.Word_Search->text(), QStringLiteral("gordo"));
        EXPECT_TRUE(d.RadioIdentico->isChecked());
        EXPECT_TRUE(d.B_Localiza->isEnabled());
        return int(QDialog::Rejected);
    });
    d.Open(kSpecies, 2, 3, 1, pgWordSearch, {});
    d.Open(kSpecies, 2, 3, 1, pgWordSearch, {});
}

// An "=" search on the date column with text that is no date has to fail. The failure goes to the
// handler once instead of leaving the click as an exception, and the wait cursor is gone
// afterwards.
TEST_F(LookupDb, ADatabaseErrorInASearchReachesTheErrorHandlerAndTheDialogStays)
{
    ScriptedDialogs dialogs;
    TF_PesquisaGlobal5 d;
    dialogs.answerScreen([&](QDialog&) {
        showActive(d);
        d.ComboBox1->setCurrentText(QStringLiteral("data"));
        d.ComboBox2->setCurrentIndex(d.ComboBox2->findData(QStringLiteral("=")));
        d.RadioIdentico->setChecked(true);
        d.Word_Search->setText(QStringLiteral("não é data"));
        d.B_Localiza->click();
        EXPECT_EQ(reported.size(), 1);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        return int(QDialog::Rejected);
    });
    d.Open(kSpecies, 2, 3, 1, pgWordSearch, {});
}

// Unlike the lookup used above, this one keeps rowid among its five columns and in the list, and a
// single hit leaves it open. Enter in the list is what accepts, and field 3 then gives the
// description.
TEST_F(LookupDb, TheSecondLookupShowsRowidAndNeverClosesByItself)
{
    ScriptedDialogs dialogs;
    TF_PesquisaGlobal2 d;
    dialogs.answerScreen([&](QDialog&) {
        showActive(d);
        EXPECT_EQ(d.ComboBox1->count(), 5);
        EXPECT_FALSE(d.DBGrid1->isColumnHidden(0));
        EXPECT_EQ(d.currentOperator(), QStringLiteral("Contendo"));
        EXPECT_EQ(d.B_Localiza->text(), QStringLiteral("&Pesquisar"));
        search(d, QStringLiteral("Descrição"), QStringLiteral("Contendo"), QStringLiteral("vaca"), d.RadioMaiuscula);
        EXPECT_EQ(d.Query().recordCount(), 1);
        EXPECT_TRUE(d.isVisible());
        d.DBGrid1->setFocus();
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
        return d.result();
    });
    EXPECT_EQ(d.Open(kSpecies, 3, 3, 1, pgWordSearch).toString(), QStringLiteral("VACA"));
}

// This lookup takes its statement from the caller, with a :WordSearch parameter that it fills
// itself. The statement has no rowid, so ResultField 2 is descricao.
TEST_F(LookupDb, TheFirstLookupBindsItsSearchAndTogglesTheOrder)
{
    ScriptedDialogs dialogs;
    TF_PesquisaGlobal d;
    d.Query().setSql(QStringLiteral("SELECT codigo, descricao FROM especie WHERE upper(descricao) LIKE :WordSearch"));
    d.WordSearch = true;
    d.ResultField = 2;
    dialogs.answerScreen([&](QDialog&) {
        // Set before the dialog is shown, so the check after showActive proves that showing it
        // clears the text.
        d.Word_Search->setText(QStringLiteral("stale"));
        showActive(d);
        EXPECT_TRUE(d.Word_Search->text().isEmpty()) << "emptied at each show";
        // With the search text empty the pattern lets all six rows through.
        EXPECT_EQ(d.Query().recordCount(), 6);
        d.RadioIniciado->setChecked(true);
        // The blanks around the word must not become part of the pattern, or neither "Boi Gordo"
        // nor "boi magro" would be found. F3 starts the search in this dialog.
        d.Word_Search->setText(QStringLiteral(" boi "));
        QTest::keyClick(d.Word_Search, Qt::Key_F3);
        EXPECT_EQ(d.Query().recordCount(), 2);
        // The column number counts from zero. The first click orders the codes 1, 2 and the second
        // 2, 1, so row 0 chosen below is "boi magro".
        d.DBGrid1TitleClick(0);
        EXPECT_EQ(d.Query().valueAt(0, 0).toLongLong(), 1);
        d.DBGrid1TitleClick(0);
        EXPECT_EQ(d.Query().valueAt(0, 0).toLongLong(), 2) << "a second click orders descending";
        d.DBGrid1->setCurrentIndex(d.DataSource1()->index(0, 0));
        d.B_OK->click();
        return d.result();
    });
    EXPECT_EQ(d.Open().toString(), QStringLiteral("boi magro"));
    // The other columns of the chosen row can still be read after Open returns. Numbering starts
    // at one, and 3 lies past the two columns of the statement, which gives an invalid value.
    EXPECT_EQ(d.GetResults(1).toLongLong(), 2);
    EXPECT_FALSE(d.GetResults(3).isValid());
}

// The statement already ends in its own ORDER BY, and the title click on it ends in an error
// message. Afterwards the statement has to be the original text again and the query open, so the
// list stays usable.
TEST_F(LookupDb, TheFirstLookupPutsAFailedOrderBack)
{
    ScriptedDialogs dialogs;
    TF_PesquisaGlobal d;
    const QString statement = QStringLiteral("SELECT codigo, descricao FROM especie WHERE upper(descricao) LIKE "
                                             ":WordSearch ORDER BY codigo");
    d.Query().setSql(statement);
    // The answers in the order asked: the screen, then the message it shows.
    dialogs.answerScreen([&](QDialog&) {
        showActive(d);
        d.DBGrid1TitleClick(1);
        EXPECT_EQ(d.Query().sqlText(), statement);
        EXPECT_TRUE(d.Query().isOpen());
        return int(QDialog::Rejected);
    });
    dialogs.answer(dialogs::Button::Ok);
    EXPECT_FALSE(d.Open().isValid());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Erro no filtro!")});
}

// Covers multiple choice together with the active and inactive filter. Rows 1, 2, 4 and 5 are
// active and rows 3 and 6 are not, which gives the counts 4, 6 and 2 as the boxes change.
TEST_F(LookupDb, TheReportLookupReturnsTheTickedRows)
{
    ScriptedDialogs dialogs;
    TF_PesquisaGlobal5Report d;
    d.parametrosPesquisa.Sql = QStringLiteral("SELECT codigo, descricao, ativo FROM especie ORDER BY codigo");
    d.parametrosPesquisa.utilizaMultiplasSelecao = true;
    dialogs.answerScreen([&](QDialog&) {
        showActive(d);
        EXPECT_EQ(d.activeFlagColumn(), QStringLiteral("ativo"));
        EXPECT_TRUE(d.CheckAtivos->isChecked());
        EXPECT_EQ(d.Query().recordCount(), 4) << "active rows only at show";
        // With multiple choice on, the tick column comes first, ahead of the statement's own
        // columns.
        EXPECT_EQ(d.DataSource1()->fieldOfColumn(0), QStringLiteral("SEL"));
        d.CheckInativos->click();
        EXPECT_EQ(d.Query().recordCount(), 6);
        d.CheckAtivos->click();
        EXPECT_EQ(d.Query().recordCount(), 2) << "inactive rows only";
        d.CheckInativos->click(); // the last one ticked cannot go
        EXPECT_TRUE(d.CheckInativos->isChecked());
        // The list now holds codes 3 and 6. Ticking both and clearing row 0 leaves only 6 as the
        // result.
        d.SelecionarTodos();
        d.setTicked(0, false);
        d.B_OK->click();
        return d.result();
    });
    // Answers the message shown when the last ticked box is clicked. It is queued after the screen
    // because the message comes up while the screen's function is running.
    dialogs.answer(dialogs::Button::Ok);
    const std::optional<QStringList> values = d.Open();
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(*values, QStringList{QStringLiteral("6")});
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !")});
    // The parameters serve one call only: Open resets them, so a later caller starts from the
    // defaults and has to set its own again.
    EXPECT_FALSE(d.parametrosPesquisa.utilizaMultiplasSelecao) << "back to the defaults after use";
    EXPECT_TRUE(d.parametrosPesquisa.Sql.isEmpty());
    EXPECT_EQ(d.parametrosPesquisa.DefaultOperator, 3);
}

// Without an ativo column in the statement there is no flag to filter by, so the check box stays
// hidden. A cancelled call gives an empty optional and still resets the parameters, here
// ResultField from 2 to 1.
TEST_F(LookupDb, TheReportLookupCancelledGivesNothing)
{
    ScriptedDialogs dialogs;
    TF_PesquisaGlobal5Report d;
    d.parametrosPesquisa.Sql = QStringLiteral("SELECT codigo, descricao FROM especie");
    d.parametrosPesquisa.ResultField = 2;
    dialogs.answerScreen([&](QDialog&) {
        showActive(d);
        EXPECT_TRUE(d.activeFlagColumn().isEmpty());
        EXPECT_FALSE(d.CheckAtivos->isVisible());
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(d.Open().has_value());
    EXPECT_EQ(d.parametrosPesquisa.ResultField, 1);
}

} // namespace

namespace {

// Creating twice must neither replace nor duplicate the shared dialogs. Freeing takes two calls,
// since the report lookup outlives the other three.
TEST(LookupInstances, CreatedOnceAndFreedInTwoSteps)
{
    station::createLookupDialogs();
    // Kept to compare with the pointer after the second creation; a new instance would have
    // another address.
    QPointer<TF_PesquisaGlobal5> first = F_PesquisaGlobal5;
    ASSERT_TRUE(F_PesquisaGlobal && F_PesquisaGlobal2 && F_PesquisaGlobal5 && F_PesquisaGlobal5Report);
    EXPECT_EQ(F_PesquisaGlobal5->objectName(), QStringLiteral("F_PesquisaGlobal5"));
    station::createLookupDialogs();
    EXPECT_EQ(F_PesquisaGlobal5, first) << "every call reuses the same instance";
    station::freeLookupDialogs();
    EXPECT_TRUE(!F_PesquisaGlobal && !F_PesquisaGlobal2 && !F_PesquisaGlobal5);
    EXPECT_FALSE(F_PesquisaGlobal5Report.isNull()) << "the report lookup stays with the application";
    station::freeReportLookupDialog();
    EXPECT_TRUE(F_PesquisaGlobal5Report.isNull());
}

} // namespace
