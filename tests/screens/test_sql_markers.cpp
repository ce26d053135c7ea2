/*
 * Tests the two halves of a lookup search: placing WHERE and ORDER BY lines in a statement held as
 * a list of lines, and building the condition with its bound value. The splicing tests feed each
 * result into the next step, as repeated searches and title clicks would, so leftovers from
 * earlier steps show up. The condition tests compare the SQL text and the value separately,
 * because user input is meant to travel as a parameter and not inside the SQL.
 */
#include "screens/base/lookup_search.h"
#include "screens/base/sql_markers.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

const QString W = QString::fromLatin1(station::kWhereMarker);
const QString O = QString::fromLatin1(station::kOrderByMarker);

// Counts lines, not occurrences: a line holding the text twice adds one.
int count(const QStringList& lines, const QString& text)
{
    int n = 0;
    for (const QString& l : lines)
        n += l.contains(text) ? 1 : 0;
    return n;
}

// A step of a sequence: a search (condition) or a title click (field).
struct Step
{
    enum Kind
    {
        Search,
        Title
    } kind;
    // For a Search this is the complete WHERE line; for a Title it is the bare column name, which
    // spliceOrderBy puts in quotes.
    const char* text;
};

// The expected lines are compared once, after the last step, so intermediate results are covered
// only through their effect on the end result.
struct SequenceCase
{
    const char* name;
    QStringList start;
    std::vector<Step> steps;
    QStringList expected;
};

TEST(SqlMarkers, SequencesOfSearchesAndTitleClicks)
{
    // A plain list starts without markers, so these cases show which markers the splice functions
    // add themselves. The lookup below already ends with both, in the order where, then order by.
    const QStringList list = {QStringLiteral("SELECT a, b"), QStringLiteral("FROM t")};
    const QStringList lookup = {QStringLiteral("SELECT * FROM ("), QStringLiteral("SELECT a FROM x"),
                                QStringLiteral(") t"), W, O};
    // In the last case, clicking a appends W, O and ORDER BY "a"; the search puts WHERE x = 1
    // between W and O; clicking b then replaces only the final line. A search on a statement
    // without markers adds W alone. In the lookup cases mid(0, 3) keeps the lines before the
    // markers, leaving room to place the condition between them. A quote inside a column name is
    // doubled, so Peso "kg" is written as "Peso ""kg""".
    const SequenceCase cases[] = {
        {"one title click on a list", list, {{Step::Title, "b"}}, list + QStringList{W, O, "ORDER BY \"b\""}},
        {"two title clicks: the last one orders",
         list,
         {{Step::Title, "b"}, {Step::Title, "a"}},
         list + QStringList{W, O, "ORDER BY \"a\""}},
        {"the same title twice",
         list,
         {{Step::Title, "a"}, {Step::Title, "a"}},
         list + QStringList{W, O, "ORDER BY \"a\""}},
        {"a quote in the column name",
         list,
         {{Step::Title, "Peso \"kg\""}},
         list + QStringList{W, O, "ORDER BY \"Peso \"\"kg\"\"\""}},
        {"a search on the lookup",
         lookup,
         {{Step::Search, "WHERE x = 1"}},
         lookup.mid(0, 3) + QStringList{W, "WHERE x = 1", O}},
        {"a second search replaces the first",
         lookup,
         {{Step::Search, "WHERE x = 1"}, {Step::Search, "WHERE y = 2"}},
         lookup.mid(0, 3) + QStringList{W, "WHERE y = 2", O}},
        {"a title click keeps the search",
         lookup,
         {{Step::Search, "WHERE x = 1"}, {Step::Title, "a"}},
         lookup.mid(0, 3) + QStringList{W, "WHERE x = 1", O, "ORDER BY \"a\""}},
        {"a search keeps the order",
         lookup,
         {{Step::Title, "a"}, {Step::Search, "WHERE x = 1"}, {Step::Search, "WHERE x = 2"}},
         lookup.mid(0, 3) + QStringList{W, "WHERE x = 2", O, "ORDER BY \"a\""}},
        {"an initial order is replaced by a title click",
         lookup + QStringList{"ORDER BY \"b\""},
         {{Step::Title, "a"}},
         lookup + QStringList{"ORDER BY \"a\""}},
        {"a marker on the first line does not count",
         QStringList{O + " SELECT 1"},
         {{Step::Title, "a"}},
         QStringList{O + " SELECT 1", W, O, "ORDER BY \"a\""}},
        {"a search on a statement without markers",
         list,
         {{Step::Search, "WHERE x = 1"}},
         list + QStringList{W, "WHERE x = 1"}},
        {"a search after title clicks on a list",
         list,
         {{Step::Title, "a"}, {Step::Search, "WHERE x = 1"}, {Step::Title, "b"}},
         list + QStringList{W, "WHERE x = 1", O, "ORDER BY \"b\""}},
    };
    for (const SequenceCase& c : cases) {
        QStringList lines = c.start;
        // Each step works on the output of the one before, which is what exposes duplicated
        // markers or conditions.
        for (const Step& s : c.steps)
            lines = s.kind == Step::Title ? station::spliceOrderBy(lines, QString::fromUtf8(s.text))
                                          : station::spliceWhere(lines, QString::fromUtf8(s.text));
        EXPECT_EQ(lines, c.expected) << c.name << "\n" << lines.join(QLatin1Char('\n')).toStdString();
    }
}

// Five clicks, some on columns already used, must not make the statement grow: one marker of each
// kind and one order line remain, and the last click decides the column.
TEST(SqlMarkers, ManyClicksLeaveOneOfEachLine)
{
    QStringList lines = {QStringLiteral("SELECT a, b, c FROM t")};
    const QStringList fields = {"a", "b", "c", "b", "a"};
    for (const QString& f : fields)
        lines = station::spliceOrderBy(lines, f);
    EXPECT_EQ(count(lines, W), 1);
    EXPECT_EQ(count(lines, O), 1);
    EXPECT_EQ(count(lines, QStringLiteral("ORDER BY \"")), 1);
    EXPECT_EQ(lines.last(), QStringLiteral("ORDER BY \"a\""));
}

// ---- the search condition ----

struct PredicateCase
{
    const char* op;
    const char* value;
    const char* sql;
    const char* bound;
};

TEST(LookupSearch, PredicateBindsTheValue)
{
    // The three words choose where % goes: both ends, after or before the text. Outer spaces are
    // trimmed, so " boi " binds %boi%. Typed %, _ and ! are prefixed with ! to match literally,
    // turning 10%_x! into 10!%!_x!!. Comparison operators bind the text unescaped, since no
    // pattern is involved. An operator outside the known set falls back to = and never reaches the
    // SQL.
    const PredicateCase cases[] = {
        {"Contendo", " boi ", "LIKE :VALOR_PESQUISA ESCAPE '!'", "%boi%"},
        {"Iniciado", "BO", "LIKE :VALOR_PESQUISA ESCAPE '!'", "BO%"},
        {"Finalizado", "OI", "LIKE :VALOR_PESQUISA ESCAPE '!'", "%OI"},
        {"Contendo", "d'Ávila 10%_x!", "LIKE :VALOR_PESQUISA ESCAPE '!'", "%d'Ávila 10!%!_x!!%"},
        {"=", "O'Neil", "= :VALOR_PESQUISA", "O'Neil"},
        {"<=", "5", "<= :VALOR_PESQUISA", "5"},
        {"<>", "5", "<> :VALOR_PESQUISA", "5"},
        {"; DROP TABLE x", "5", "= :VALOR_PESQUISA", "5"},
    };
    for (const PredicateCase& c : cases) {
        const station::SearchPredicate p = station::Predicado(QString::fromUtf8(c.op), QString::fromUtf8(c.value));
        EXPECT_EQ(p.sql, QString::fromUtf8(c.sql)) << c.op;
        EXPECT_EQ(p.value, QString::fromUtf8(c.bound)) << c.op;
    }
}

// The value is a QVariant because the bound type varies by column: a number, a date or plain text.
struct ConditionCase
{
    const char* name;
    station::SearchColumn column;
    const char* op;
    const char* text;
    station::LetterCase letterCase;
    const char* line;
    QVariant value;
};

TEST(LookupSearch, ConditionByLetterCaseAndColumnType)
{
    using LC = station::LetterCase;
    // The number beside each name is the column's type, which decides how it is turned into text
    // and how the typed value is read. The odd column shares the text column's type and differs
    // only by the quote in its name.
    const station::SearchColumn text{QStringLiteral("Descrição"), 25};
    const station::SearchColumn number{QStringLiteral("peso"), 1700};
    const station::SearchColumn integer{QStringLiteral("codigo"), 23};
    const station::SearchColumn date{QStringLiteral("data"), 1082};
    const station::SearchColumn odd{QStringLiteral("a\"b"), 25};
    // Upper and Lower wrap both column and parameter in the SQL function, so the bound value keeps
    // its typed case: bo binds as bo%. Identical with a comparison leaves the column bare and
    // converts the value, giving 12.5 for 12,5 and 1 March 2024 for 01/03/2024; text that does not
    // read as a number, such as abc, is bound unchanged. LIKE works on the column's displayed
    // form: a numeric 12.50 becomes 12,50 and so matches 12,%, and a date is written day first
    // before /03/ is sought.
    const ConditionCase cases[] = {
        {"upper on text", text, "Iniciado", "bo", LC::Upper,
         "WHERE upper(\"Descrição\"::text) LIKE upper(:VALOR_PESQUISA) ESCAPE '!'", QStringLiteral("bo%")},
        {"lower on text", text, "=", "Boi", LC::Lower, "WHERE lower(\"Descrição\"::text) = lower(:VALOR_PESQUISA)",
         QStringLiteral("Boi")},
        {"identical LIKE on text", text, "Contendo", "Boi", LC::Identical,
         "WHERE \"Descrição\"::text LIKE :VALOR_PESQUISA ESCAPE '!'", QStringLiteral("%Boi%")},
        {"identical = on a number reads the station's number", number, "=", "12,5", LC::Identical,
         "WHERE \"peso\" = :VALOR_PESQUISA", QVariant(12.5)},
        {"identical = on a number that does not read", number, "=", "abc", LC::Identical,
         "WHERE \"peso\" = :VALOR_PESQUISA", QStringLiteral("abc")},
        {"upper LIKE on a number compares its text", number, "Iniciado", "12,", LC::Upper,
         "WHERE upper(replace(\"peso\"::text, '.', ',')) LIKE upper(:VALOR_PESQUISA) ESCAPE '!'",
         QStringLiteral("12,%")},
        {"LIKE on an integer", integer, "Finalizado", "7", LC::Identical,
         "WHERE \"codigo\"::text LIKE :VALOR_PESQUISA ESCAPE '!'", QStringLiteral("%7")},
        {"upper LIKE on a date", date, "Contendo", "/03/", LC::Upper,
         "WHERE upper(to_char(\"data\", 'DD/MM/YYYY')) LIKE upper(:VALOR_PESQUISA) ESCAPE '!'",
         QStringLiteral("%/03/%")},
        {"identical = on a date", date, ">=", "01/03/2024", LC::Identical, "WHERE \"data\" >= :VALOR_PESQUISA",
         QVariant(QDate(2024, 3, 1))},
        {"quote in a column name", odd, "=", "x", LC::Identical, "WHERE \"a\"\"b\" = :VALOR_PESQUISA",
         QStringLiteral("x")},
    };
    for (const ConditionCase& c : cases) {
        const station::SearchCondition s =
            station::searchCondition(c.column, QString::fromUtf8(c.op), QString::fromUtf8(c.text), c.letterCase);
        EXPECT_EQ(s.line, QString::fromUtf8(c.line)) << c.name;
        EXPECT_EQ(s.value, c.value) << c.name;
    }
}

} // namespace
