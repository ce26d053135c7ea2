/*
 * Runs translateParams over a table of statements and compares both halves of its result: the text
 * with numbered placeholders and the list of names behind the numbers. Some rows hold placeholders
 * that must be replaced; in others a colon stands in a literal, comment, quoted identifier or
 * dollar-quoted body and must come through unchanged.
 */
#include "data/sql_params.h"

#include <gtest/gtest.h>

namespace {

struct TranslateCase
{
    const char* sql;
    const char* text;
    // Upper-cased names, one per distinct name in order of first use, so entry 0 belongs to $1.
    // ":x + :X, :y, :x" gives {"X", "Y"} and the numbers 1, 1, 2, 1.
    QStringList params;
};

class TranslateParams : public ::testing::TestWithParam<TranslateCase>
{
};

TEST_P(TranslateParams, GivesPositionalTextAndNames)
{
    const TranslateCase& c = GetParam();
    const db::ParsedSql parsed = db::translateParams(QString::fromUtf8(c.sql));
    EXPECT_EQ(parsed.text.toStdString(), c.text);
    EXPECT_EQ(parsed.params, c.params);
}

// Where a quoted part ends decides these rows: the backslash in E'\' :no' keeps the literal open
// up to the next quote, $$ does not close $body$, and block comments nest. An unterminated literal
// runs to the end of the statement.
INSTANTIATE_TEST_SUITE_P(
    Statements, TranslateParams,
    ::testing::Values(
        TranslateCase{
            "SELECT * FROM t WHERE a = :a AND b = :Bee", "SELECT * FROM t WHERE a = $1 AND b = $2", {"A", "BEE"}},
        TranslateCase{"SELECT :x + :X, :y, :x", "SELECT $1 + $1, $2, $1", {"X", "Y"}},
        TranslateCase{"SELECT to_char(d, 'HH24:MI') FROM t WHERE id = :id",
                      "SELECT to_char(d, 'HH24:MI') FROM t WHERE id = $1",
                      {"ID"}},
        TranslateCase{"SELECT 'it''s :no', :yes", "SELECT 'it''s :no', $1", {"YES"}},
        TranslateCase{"SELECT E'\\' :no', :yes", "SELECT E'\\' :no', $1", {"YES"}},
        TranslateCase{"SELECT :v::numeric(10,1)", "SELECT $1::numeric(10,1)", {"V"}},
        TranslateCase{"DO $$ BEGIN x := 1; END $$", "DO $$ BEGIN x := 1; END $$", {}},
        TranslateCase{"SELECT $body$ :no $$ still :no $body$, :p", "SELECT $body$ :no $$ still :no $body$, $1", {"P"}},
        TranslateCase{"SELECT a := :p", "SELECT a := $1", {"P"}},
        TranslateCase{"SELECT \"Col:no\" FROM t WHERE k = :k", "SELECT \"Col:no\" FROM t WHERE k = $1", {"K"}},
        TranslateCase{"SELECT 1 -- :no\nWHERE a = :a", "SELECT 1 -- :no\nWHERE a = $1", {"A"}},
        TranslateCase{
            "SELECT /* :no /* nested :no */ still :no */ :a", "SELECT /* :no /* nested :no */ still :no */ $1", {"A"}},
        TranslateCase{"SELECT x FROM t\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"x\"",
                      "SELECT x FROM t\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"x\"",
                      {}},
        TranslateCase{"UPDATE t SET a = :\"Número Carcaça1\" WHERE id = :OLD_ID",
                      "UPDATE t SET a = $1 WHERE id = $2",
                      {"NÚMERO CARCAÇA1", "OLD_ID"}},
        TranslateCase{"SELECT :1, :2, :1", "SELECT $1, $2, $1", {"1", "2"}},
        TranslateCase{"SELECT :\"a \"\"q\"\" b\"", "SELECT $1", {"A \"Q\" B"}},
        TranslateCase{"SELECT a$b, :p", "SELECT a$b, $1", {"P"}},
        TranslateCase{"SELECT 'unterminated :no", "SELECT 'unterminated :no", {}}));

} // namespace
