// The plant integration documents' text: the service compares it as written.
#include "integrations/korbanel_json.h"
#include "support/test_db.h"

#include <gtest/gtest.h>

namespace {

using korbanel::json::Valor;

// The fixture brings the database connection `db`, which only the test that turns query results
// into JSON needs. The other tests build their values by hand and sit in the separate suite
// KorbanelJson, because GoogleTest does not let TEST and TEST_F share one suite name.
class KorbanelJsonTest : public DbTest
{
};

// Which members a row writes is decided row by row, not by column: `tara` is missing from the
// first object and present in the second. In the second row the nulls drop `nome_terminal`, both
// dates and `fator`, while `origem` stays, since zero is a value and not a null.
TEST_F(KorbanelJsonTest, RowsBecomeTheServiceLayoutByteForByte)
{
    // A weighings document as the client builds it: a null tara left out, a decimal weight as
    // measured, a date at midnight, a Boolean (no kind of the documents) left out.
    const db::Result carcacas = db->exec(QStringLiteral(R"(
SELECT 11 AS id_carcaca_pesagem, 250.50::numeric(7, 1) AS peso1, 0.0::numeric(7, 1) AS peso2,
       NULL::numeric AS tara, 'EST/01 "A"' AS nome_terminal, true AS condenado,
       '2024-05-17'::date AS data_abate, '2024-05-17 14:03:09.75'::timestamp AS data_hora,
       3::smallint AS origem, 1.5::float8 AS fator
UNION ALL
SELECT 12, 1234.5, 98.7, 3.2, NULL, false, NULL, NULL, 0, NULL
)"));
    Valor doc = Valor::objeto();
    // PostgreSQL folds the unquoted alias CNPJ to lower case, so the key inside the row is "cnpj".
    doc.membro(QStringLiteral("cnpj"),
               korbanel::json::linhas(db->exec(QStringLiteral("SELECT '12345678000190'::varchar AS CNPJ"))));
    // A query without rows still gives its member, written as `[]` on the same line, so the reader
    // of the document finds the key.
    doc.membro(QStringLiteral("lote_abate"),
               korbanel::json::linhas(db->exec(QStringLiteral("SELECT 1 AS id WHERE false"))));
    doc.membro(QStringLiteral("carcaca_pesagem"), korbanel::json::linhas(carcacas));

    // The layout is two blanks per level, CRLF between lines, no blank after a colon and no line
    // end after the last brace. Members keep the order in which they were added. The values show
    // the conversions: 0.0 becomes 0, the slash and the quotes get a backslash, and 14:03:09.75
    // becomes 14:03:09, with the fraction cut and not rounded up to 10.
    const QByteArray esperado = "{\r\n"
                                "  \"cnpj\":[\r\n"
                                "    {\r\n"
                                "      \"cnpj\":\"12345678000190\"\r\n"
                                "    }\r\n"
                                "  ],\r\n"
                                "  \"lote_abate\":[],\r\n"
                                "  \"carcaca_pesagem\":[\r\n"
                                "    {\r\n"
                                "      \"id_carcaca_pesagem\":11,\r\n"
                                "      \"peso1\":250.5,\r\n"
                                "      \"peso2\":0,\r\n"
                                "      \"nome_terminal\":\"EST\\/01 \\\"A\\\"\",\r\n"
                                "      \"data_abate\":\"2024-05-17 00:00:00\",\r\n"
                                "      \"data_hora\":\"2024-05-17 14:03:09\",\r\n"
                                "      \"origem\":3,\r\n"
                                "      \"fator\":1.5\r\n"
                                "    },\r\n"
                                "    {\r\n"
                                "      \"id_carcaca_pesagem\":12,\r\n"
                                "      \"peso1\":1234.5,\r\n"
                                "      \"peso2\":98.7,\r\n"
                                "      \"tara\":3.2,\r\n"
                                "      \"origem\":0\r\n"
                                "    }\r\n"
                                "  ]\r\n"
                                "}";
    EXPECT_EQ(korbanel::json::escreve(doc), esperado);
}

TEST(KorbanelJson, SmallDocumentsAndEmptyOnes)
{
    Valor um = Valor::objeto();
    // The number goes in as a double, yet a whole value is written without a point: 104.0 gives
    // 104.
    um.membro(QStringLiteral("id_lote_abate"), Valor::numero(104.0));
    EXPECT_EQ(korbanel::json::escreve(um), "{\r\n  \"id_lote_abate\":104\r\n}");
    EXPECT_EQ(korbanel::json::escreve(Valor::objeto()), "{}");
    Valor aninhado = Valor::lista();
    // item() can be chained and both calls add to the same outer list. An empty list or object
    // closes on its own line at any depth, while one with content opens a new level.
    aninhado.item(Valor::lista()).item(Valor::objeto().membro(QStringLiteral("a"), Valor::lista()));
    EXPECT_EQ(korbanel::json::escreve(aninhado), "[\r\n  [],\r\n  {\r\n    \"a\":[]\r\n  }\r\n]");
}

TEST(KorbanelJson, StringEscapes)
{
    struct Caso
    {
        QString texto;
        QString escrito;
    } casos[] = {
        {QStringLiteral("a\"b"), QStringLiteral("a\\\"b")},
        {QStringLiteral("c:\\x/y"), QStringLiteral("c:\\\\x\\/y")},
        {QStringLiteral("\b\t\n\f\r"), QStringLiteral("\\b\\t\\n\\f\\r")},
        {QString(QChar(0x01)) + QChar(0x1F), QStringLiteral("\\u0001\\u001F")},
        {QStringLiteral("Carcaça ç ã €"), QStringLiteral("Carcaça ç ã €")}, // as they are, sent as UTF-8
        {QString(QChar(0x7F)), QString(QChar(0x7F))},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(korbanel::json::escapa(c.texto), c.escrito) << c.texto.toStdString();
    EXPECT_EQ(korbanel::json::escreve(Valor::texto(QStringLiteral("ção"))), QStringLiteral("\"ção\"").toUtf8());
}

TEST(KorbanelJson, NumbersInTheirShortestForm)
{
    // decimalCurto() works on the digits as text. Zeros are dropped only behind a decimal point,
    // so 12.0 gives 12 but 1200 stays whole, and a negative zero loses its sign.
    struct Caso
    {
        const char* decimal;
        const char* escrito;
    } decimais[] = {{"250.50", "250.5"}, {"12.0", "12"},   {"0.0", "0"},
                    {"-0.0", "0"},       {"1200", "1200"}, {"0.05", "0.05"}};
    for (const auto& c : decimais)
        EXPECT_EQ(korbanel::json::decimalCurto(c.decimal), QString::fromLatin1(c.escrito)) << c.decimal;
    // numeroCurto() keeps 15 significant digits. The sum is 0.30000000000000004 as a double, which
    // rounds to 0.3 there, and the 18-digit number below needs an exponent.
    EXPECT_EQ(korbanel::json::numeroCurto(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(korbanel::json::numeroCurto(123456789012345678.0), QStringLiteral("1.23456789012346e+17"));
    EXPECT_EQ(korbanel::json::numeroCurto(104), QStringLiteral("104"));
}

} // namespace
