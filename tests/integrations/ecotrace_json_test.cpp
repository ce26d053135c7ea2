// The traceability service's documents, byte for byte, and how its answers are judged.
#include "data/query.h"
#include "integrations/fmx_ecotrace.h"
#include "integrations/http_sincrono.h"
#include "integrations/json_ecotrace.h"
#include "support/decimal_text.h"
#include "support/test_db.h"

#include <gtest/gtest.h>

namespace {

using namespace json_ecotrace;

TEST(EcotraceJson, StringsAreEscapedAsTheServiceReadsThem)
{
    const struct
    {
        QString texto;
        const char* json;
    } casos[] = {
        {QString(), R"("")"},
        {QStringLiteral("Abc-09_.!$'()*@"), R"("Abc-09_.!$'()*@")"},
        {QStringLiteral("a b"), R"("a\u0020b")"},
        {QStringLiteral("Conceição"), R"("Concei\u00E7\u00E3o")"},
        {QStringLiteral("aspas \" e \\"), R"("aspas\u0020\"\u0020e\u0020\\")"},
        {QStringLiteral("\b\t\n\f\r"), R"("\b\t\n\f\r")"},
        {QStringLiteral("a/b</c"), R"("a/b\u003C\/c")"},
        {QStringLiteral("#%&+,:;=?[]{}|~^`"),
         R"("\u0023\u0025\u0026\u002B\u002C\u003A\u003B\u003D\u003F\u005B\u005D\u007B\u007D\u007C\u007E\u005E\u0060")"},
        {QString(QChar(0x01)) + QChar(0x20AC), R"("\u0001\u20AC")"},
        {QString::fromUtf8("\xF0\x9F\x90\x82"), R"("\uD83D\uDC02")"}, // each UTF-16 unit
    };
    for (const auto& c : casos)
        EXPECT_EQ(EscreveTextoJSON(c.texto), QString::fromLatin1(c.json)) << c.json;
}

// Missing decimals are filled with zeros and extra ones rounded, a half going away from zero:
// 245.125 gives 245.13, while 999999.994 stays at 999999.99.
TEST(EcotraceJson, NumbersGoWithTwoDecimalsExactly)
{
    const struct
    {
        const char* valor;
        const char* texto;
    } casos[] = {{"245.5", "245.50"}, {"0.5", "0.50"}, {"1000", "1000.00"}, {"245.125", "245.13"},
                 {"-0.05", "-0.05"},  {"0", "0.00"},   {"250.1", "250.10"}, {"999999.994", "999999.99"}};
    for (const auto& c : casos)
        EXPECT_EQ(DuasCasas(dec(c.valor)), QString::fromLatin1(c.texto)) << c.valor;
}

TEST(EcotraceJson, MontaMensagemFalhaKeepsTheTextAsItIs)
{
    EXPECT_EQ(MontaMensagemFalha(QStringLiteral("Tempo de leitura esgotado (1000 ms)")),
              QStringLiteral(R"j({"msg":"Tempo de leitura esgotado (1000 ms)","success":false})j"));
}

TEST(EcotraceJson, OnlyPrintableLatinEscapesAreReplacedInTheSchedule)
{
    const struct
    {
        const char* antes;
        QString depois;
    } casos[] = {
        {R"({"faz_nome":"S\u00EDtio\u0020Boa\u0020Vista"})", QStringLiteral(R"({"faz_nome":"Sítio Boa Vista"})")},
        {R"("\u0001\u20AC\u0022\u005C")", QStringLiteral(R"("\u0001\u20AC\u0022\u005C")")}, // not printable as is
        {R"("\\u0041")", QStringLiteral(R"("\\u0041")")},         // an escaped backslash, then text
        {R"("\u00")", QStringLiteral(R"("\u00")")},               // not four digits
        {R"("\u005Cu0041")", QStringLiteral(R"("\u005Cu0041")")}, // one pass: no escape is made
        {R"("\u0041\u0042")", QStringLiteral(R"("AB")")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(SubstituiEscapesUnicode(QString::fromLatin1(c.antes)), c.depois) << c.antes;
}

class EcotraceDocumentoTest : public DbTest
{
protected:
    // Opens the query and hands over its ownership. The caller must keep it while a LinhaQuery
    // built from it is in use, because the row is read through the query. The SQL is taken as
    // Latin-1, so UTF-8 accents in it would be garbled.
    std::unique_ptr<db::Query> abre(const char* sql)
    {
        auto q = std::make_unique<db::Query>(db.get(), QStringLiteral("Q"));
        q->setSql(QString::fromLatin1(sql));
        q->open();
        return q;
    }
};

// The weight as stored (numeric, as text), the slaughter record's sequence and date.
TEST_F(EcotraceDocumentoTest, TheWeightUpdateOfTheExample)
{
    // The cast makes the weight arrive as the text "245.5", as the production column would give
    // it; the document must still say "245.50", in quotes.
    auto q = abre("SELECT 17 AS sequencia, CAST('245.5' AS numeric(7,1))::text AS peso, 2 AS carcaca, "
                  "'77-3' AS id_lote_ecotrace, DATE '2024-05-03' AS data_abate");
    EXPECT_EQ(
        MontaJSONRegistro(LinhaQuery(*q), mapaAtualizaPeso()),
        QStringLiteral(R"({"in_dt_abate":"2024-05-03","in_nr_sequencial":17,"in_nr_banda":2,"in_peso":"245.50"})"));
    // The same row with another map: only the lot is added, at the end, so the map alone decides
    // which members go and in what order.
    EXPECT_EQ(MontaJSONRegistro(LinhaQuery(*q), mapaAtualizaPesoResgate()),
              QStringLiteral(R"({"in_dt_abate":"2024-05-03","in_nr_sequencial":17,"in_nr_banda":2,"in_peso":"245.50",)"
                             R"("in_nr_lote_abate":"77-3"})"));
}

// Without a linked slaughter record the date is null and the sequence 0; a missing column takes
// its kind's default; a numeric column read as a double still goes exactly.
TEST_F(EcotraceDocumentoTest, NullsMissingColumnsAndKinds)
{
    auto q = abre("SELECT CAST(NULL AS integer) AS sequencia, '0.0' AS peso, 1 AS carcaca, "
                  "CAST(NULL AS date) AS data_abate");
    EXPECT_EQ(MontaJSONRegistro(LinhaQuery(*q), mapaAtualizaPeso()),
              QStringLiteral(R"({"in_dt_abate":null,"in_nr_sequencial":0,"in_nr_banda":1,"in_peso":"0.00"})"));

    // One field of each kind, with the same name for column and member. There are two tpNumeric
    // fields because that kind is written in two ways, depending on the value.
    const MapaJSON todos = {{"s", "s", TJSONTipoCampo::tpString},   {"n", "n", TJSONTipoCampo::tpNumeric},
                            {"i", "i", TJSONTipoCampo::tpInteger},  {"b", "b", TJSONTipoCampo::tpBoolean},
                            {"d", "d", TJSONTipoCampo::tpDate},     {"t", "t", TJSONTipoCampo::tpDateTime},
                            {"ni", "ni", TJSONTipoCampo::tpNumeric}};
    auto vazio = abre("SELECT 1 AS outra");
    // With no matching column, text becomes "", numbers a bare 0, booleans false, and both date
    // kinds null.
    EXPECT_EQ(MontaJSONRegistro(LinhaQuery(*vazio), todos),
              QStringLiteral(R"({"s":"","n":0,"i":0,"b":false,"d":null,"t":null,"ni":0})"));
    auto cheio = abre("SELECT 'x y' AS s, CAST(250.1 AS numeric(7,1)) AS n, 5 AS i, true AS b, DATE '2024-05-03' AS d, "
                      "TIMESTAMP '2024-05-03 07:08:09.120' AS t, 12 AS ni");
    // A numeric with decimals goes as quoted text with two places, "250.10", while a whole one
    // goes as the bare number 12. The timestamp keeps its milliseconds.
    EXPECT_EQ(MontaJSONRegistro(LinhaQuery(*cheio), todos).toStdString(),
              R"({"s":"x\u0020y","n":"250.10","i":5,"b":true,"d":"2024-05-03",)"
              R"("t":"2024-05-03T07\u003A08\u003A09.120","ni":12})"); // ":" escaped like any other
}

TEST_F(EcotraceDocumentoTest, AListAndAnInvoiceArray)
{
    auto notas = abre("SELECT * FROM (VALUES ('K1', '10', '1'), ('K2', '11', '2')) AS n (chave_acesso, "
                      "numero_nota_fiscal_produtor, serie) ORDER BY 1");
    // Goes through the query's rows in order and joins the objects with commas inside one pair of
    // brackets.
    const QString lista = MontaJSONLista(*notas, mapaNotaFiscal());
    EXPECT_EQ(lista,
              QStringLiteral(R"([{"chave":"K1","numero":"10","serie":"1"},{"chave":"K2","numero":"11","serie":"2"}])"));
    const LinhaMemoria linha({{QStringLiteral("CHAVE_ACESSO"), QStringLiteral("K9")}});
    // The third argument is inserted as it is under notas_fiscais, so it must already be valid
    // JSON; escaping it again would turn the array into text.
    EXPECT_EQ(MontaJSONRegistro(linha, mapaNotaFiscal(), lista),
              QStringLiteral(R"({"chave":"K9","numero":"","serie":"","notas_fiscais":)") + lista + QLatin1Char('}'));
}

// What each answer of the service counts as.
TEST(EcotraceResposta, AnswersAreJudged)
{
    using integracoes::RespostaHttp;
    // Each answer gives whether one arrived at all, the status, the body and the reason text.
    // Success needs a 2xx status and a success member that is true, as a boolean or as the text
    // "true".
    const struct
    {
        const char* caso;
        RespostaHttp resposta;
        bool sucesso;
        // The failure text is taken from error first, then message, then code, then the raw body.
        // An empty body falls back to the status line, "HTTP 503 Service Unavailable", and an
        // answer that never arrived to the transport's text, with "Socket Error # 10061" replaced
        // by a fixed sentence.
        QString texto;
    } casos[] = {
        {"2xx with success true", {true, 200, R"({"success":true,"msg":"ok"})", {}}, true, {}},
        {"2xx with success as text", {true, 201, R"({"success":"true"})", {}}, true, {}},
        {"2xx with success false", {true, 200, R"({"success":false,"msg":"x"})", {}}, false, QStringLiteral("x")},
        {"2xx without success", {true, 200, R"({"msg":"y"})", {}}, false, QStringLiteral("y")},
        {"2xx not JSON", {true, 200, "feito", {}}, false, QStringLiteral("feito")},
        {"error with error member",
         {true, 401, R"({"error":"e","message":"m"})", "Unauthorized"},
         false,
         QStringLiteral("e")},
        {"error with message", {true, 500, R"({"message":"m","code":"c"})", {}}, false, QStringLiteral("m")},
        {"error with code", {true, 500, R"({"code":"c"})", {}}, false, QStringLiteral("c")},
        {"error not JSON", {true, 502, "Bad gateway", {}}, false, QStringLiteral("Bad gateway")},
        {"error with empty body",
         {true, 503, {}, "Service Unavailable"},
         false,
         QStringLiteral("HTTP 503 Service Unavailable")},
        {"transport", {false, 0, {}, "Connection refused"}, false, QStringLiteral("Connection refused")},
        {"socket error",
         {false, 0, {}, "Socket Error # 10061"},
         false,
         QStringLiteral("Socket Error - Servidor não Localizado")},
    };
    for (const auto& c : casos) {
        const auto j = integracoes::julgaResposta(c.resposta);
        EXPECT_EQ(j.sucesso, c.sucesso) << c.caso;
        // On success the failure text is empty even when the service sent a msg, as in the first
        // case with "ok".
        EXPECT_EQ(j.textoFalha, c.texto) << c.caso;
    }
}

} // namespace
