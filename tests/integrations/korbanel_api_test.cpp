// The plant integration client against a stand-in service on loopback and the demo plant.
#include "data/database.h"
#include "data/errors.h"
#include "integrations/korbanel_api.h"
#include "support/demo_plant.h"
#include "support/servico_porta_curta.h"
#include "support/test_db.h"
#include "support/traducao_total.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMutex>
#include <gtest/gtest.h>

namespace {

// Holds no character that JSON escapes, so a plain text search would find it inside a log row
// turned into JSON.
const QString kSenha = QStringLiteral("Pa$$-Korb4nel!");
const QString kUsuario = QStringLiteral("estacao@frigorifico.com");
const int kLote103 = 3; // demo lot 103: six carcasses weighed

// One row of the integration log. logs() fills it by position, so the fields must keep the order
// of the columns in its SELECT.
struct Log
{
    QString situacao, identificador, chave, envio, retorno, mensagem;
    long long contingencia = -1;
};

// Gives each test the demo plant with the integration switched on, the stub registered as the
// service and a favourable default answer. A test then changes the plant by SQL, or the stub's
// answer, before it calls the client, and reads the outcome from three places: the returned
// TResultado or thrown db::Error, the requests the stub recorded, and the log rows.
class KorbanelApiTest : public DbTest
{
protected:
    // The base class comes first because it provides db. The rest fills the plant, turns the lines
    // on and registers the stub.
    void SetUp() override
    {
        DbTest::SetUp();
        loadDemoPlant(*db);
        // Asked of the database and not of the local clock, so the tests and the SQL agree on the
        // day.
        hoje = scalar(QStringLiteral("SELECT current_date")).toDate();
        // Integration ids are the order's own id plus 70000, so order 5003 goes out as 75003 and a
        // mix-up of the two ids would show.
        sql(QStringLiteral(
            "UPDATE vegra_pcp.linha_producao SET utiliza_integ_api_korbanel = 1; "
            "UPDATE vegra_pec.ordem_compra_gado SET id_ordem_compra_integracao = id_ordem_compra_gado + 70000"));
        registra(stub.url());
        // Answers any path for which a test sets nothing else; result 1 is what the client takes
        // for success.
        stub.respostaPadrao({200, R"({"result":1,"status":"ok"})"});
    }

    // Replaces the whole registration and may be called again within a test. It empties the log
    // too. A resource's path is kept in the stored_procedure column; just the path for the
    // weighings can be chosen, the other two are fixed.
    void registra(const QString& url, const QString& caminhoPesagens = QStringLiteral("/api/pesagens"))
    {
        // Rows that refer to others go first: log rows name a resource, and resources name the
        // service.
        sql(QStringLiteral("DELETE FROM vegra_mat.integracao_log; DELETE FROM vegra_mat.integracao_recurso; "
                           "DELETE FROM vegra_mat.integracao_api"));
        db->exec(QStringLiteral("INSERT INTO vegra_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) "
                                "VALUES (40, 'KORBANELAPI', $1, $2, $3)"),
                 {url, kUsuario, kSenha});
        db->exec(
            QStringLiteral("INSERT INTO vegra_mat.integracao_recurso (id_integracao_api, nome_recurso, "
                           "stored_procedure) VALUES (40, 'PesagemAbate', $1), (40, 'EscalaAbate', '/api/escala'), "
                           "(40, 'Recebimento', '/api/recebimento')"),
            {caminhoPesagens});
    }

    // Reads the rows in order of their id, so a row's index tells when it was written. The key is
    // the text one where there is one, such as a schedule's date, otherwise the numeric one as
    // text, such as "3" for a lot.
    std::vector<Log> logs()
    {
        std::vector<Log> out;
        const db::Result r = db->exec(QStringLiteral(
            "SELECT situacao, identificador, coalesce(chave_caracter, chave::text), json_envio, json_retorno, "
            "mensagem_retorno, id_korbanelapi_contingencia FROM vegra_mat.integracao_log ORDER BY id_integracao_log"));
        for (int i = 0; i < r.rowCount(); ++i)
            out.push_back({r.value(i, 0).toString(), r.value(i, 1).toString(), r.value(i, 2).toString(),
                           r.value(i, 3).toString(), r.value(i, 4).toString(), r.value(i, 5).toString(),
                           r.value(i, 6).toLongLong()});
        return out;
    }

    // The message the exchange failed with; empty when it did not fail.
    template <typename F>
    QString falha(F&& f)
    {
        // Catches db::Error alone: an exception of another kind goes on to the test framework and
        // fails the test.
        try {
            f();
        } catch (const db::Error& e) {
            return e.message();
        }
        return {};
    }

    // Must stay declared before stub, which is bound to it at initialisation. The port cannot be
    // just any free one: the client refuses 40000, as the test of unusable addresses shows.
    std::unique_ptr<ServicoStub> servico = servicoEmPortaCurta();
    ServicoStub& stub = *servico;
    QDate hoje;
};

TEST_F(KorbanelApiTest, SendsTheLotsWeighingsAndLogsTheExchange)
{
    tKorbanelApi api(*db);
    // tInsere goes out as a PUT with the full document, tDelete as a POST with the id alone.
    const TResultado r = api.integrarPesagensAbate(kLote103, hoje, tOperacao::tInsere);
    EXPECT_TRUE(r.result);
    EXPECT_EQ(r.situacaoIntegracao, QStringLiteral("Executada"));

    const auto recebidos = stub.recebidos("/api/pesagens");
    ASSERT_EQ(recebidos.size(), 1);
    const ServicoStub::Pedido& p = recebidos[0];
    EXPECT_EQ(p.metodo, "PUT");
    EXPECT_EQ(p.cabecalho("Content-Type"), "application/json");
    EXPECT_EQ(p.cabecalho("Authorization"), "Basic " + (kUsuario + ':' + kSenha).toUtf8().toBase64());
    // The result reports the very text that was sent, and further down the log row is held to the
    // same text.
    EXPECT_EQ(QString::fromUtf8(p.corpo), r.jsonEnvio);
    // Line ends and indentation are part of what is checked: CRLF, two spaces for each level, and
    // the cnpj section first.
    EXPECT_TRUE(p.corpo.startsWith("{\r\n  \"cnpj\":[\r\n    {\r\n      \"cnpj\":\"12345678000190\"\r\n    }\r\n  ],"))
        << p.corpo.toStdString();

    const QJsonObject doc = QJsonDocument::fromJson(p.corpo).object();
    // QJsonObject sorts its keys, so this shows which sections there are but not their order in
    // the text.
    EXPECT_EQ(doc.keys(), (QStringList{"carcaca_pesagem", "cnpj", "lote_abate"}));
    const QJsonArray lote = doc.value("lote_abate").toArray();
    ASSERT_EQ(lote.size(), 1);
    // Lot 103 belongs to order 5003: 5003 + 70000.
    EXPECT_EQ(lote[0].toObject().value("id_ordem_compra_integracao").toInt(), 75003);
    EXPECT_FALSE(lote[0].toObject().contains("data_encerramento")) << "null: left out";
    // Every weighing of the lot, its weights as stored.
    const QJsonArray carcacas = doc.value("carcaca_pesagem").toArray();
    // Read as text, so the expected values are the stored digits. The order by carcaca1 has to
    // match that of the document, as the rows are compared by index.
    const db::Result pesos = db->exec(QStringLiteral(
        "SELECT peso1::text, peso2::text FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = 3 ORDER BY carcaca1"));
    ASSERT_EQ(carcacas.size(), pesos.rowCount());
    // Without this, two empty lists would pass the comparison.
    ASSERT_GT(carcacas.size(), 0);
    for (int i = 0; i < carcacas.size(); ++i) {
        EXPECT_DOUBLE_EQ(carcacas[i].toObject().value("peso1").toDouble(), pesos.value(i, 0).toString().toDouble());
        EXPECT_DOUBLE_EQ(carcacas[i].toObject().value("peso2").toDouble(), pesos.value(i, 1).toString().toDouble());
    }

    const auto l = logs();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].situacao, QStringLiteral("Executada"));
    EXPECT_EQ(l[0].identificador, QStringLiteral("enviarPesagensAbate (id_lote_abate)"));
    EXPECT_EQ(l[0].chave, QStringLiteral("3"));
    EXPECT_EQ(l[0].envio, r.jsonEnvio);
    EXPECT_EQ(l[0].retorno, r.jsonRetorno);
    EXPECT_EQ(l[0].contingencia, 0) << "no contingency open";
}

TEST_F(KorbanelApiTest, WithdrawingPostsTheLotIdAlone)
{
    tKorbanelApi api(*db);
    api.integrarPesagensAbate(kLote103, hoje, tOperacao::tDelete);
    const auto recebidos = stub.recebidos("/api/pesagens");
    ASSERT_EQ(recebidos.size(), 1);
    EXPECT_EQ(recebidos[0].metodo, "POST");
    // The lot's own id goes here, 3, and not an integration id as in the withdrawal of a receipt.
    EXPECT_EQ(recebidos[0].corpo, "{\r\n  \"id_lote_abate\":3\r\n}");
    EXPECT_EQ(logs().at(0).identificador, QStringLiteral("excluirPesagensAbate (id_lote_abate)"));
}

// Success needs a numeric result of 1 and no "success": false beside it. A failure takes one of
// two ways: it is thrown with a text for the operator, or it is returned with result false, as for
// an empty answer, a result sent as text, or a result 0 without a status. In both the log row says
// the exchange failed.
TEST_F(KorbanelApiTest, JudgingTheAnswer)
{
    struct Caso
    {
        const char* caso;
        ServicoStub::Resposta resposta;
        bool result;
        QString situacao;
        // For an error status the phrase, the path and the body run together without separators,
        // and an empty body adds nothing. In the other failures that throw, the text is the
        // answer's status if that can be used, else the whole answer: {"result":1,"success":false}
        // is quoted as it came.
        QString erro; // empty: the exchange does not throw
    } casos[] = {
        {"result 1", {200, R"({"result":1,"status":"ok"})"}, true, "Executada", {}},
        {"result 0 with a status",
         {200, R"({"result":0,"status":"Lote desconhecido"})"},
         false,
         "Falha na Execução",
         "Lote desconhecido"},
        {"result 0 without a status", {200, R"({"result":0})"}, false, "Falha na Execução", {}},
        {"result as a text", {200, R"({"result":"1"})"}, false, "Falha na Execução", {}},
        {"null result",
         {200, R"({"result":null,"status":"x"})"},
         false,
         "Falha na Execução",
         R"({"result":null,"status":"x"})"},
        {"empty answer", {200, ""}, false, "Falha na Execução", {}},
        {"not JSON", {200, "Serviço em manutenção", "text/plain"}, false, "Falha na Execução", "Serviço em manutenção"},
        {"success false",
         {200, R"({"result":1,"success":false,"status":"recusado"})"},
         false,
         "Falha na Execução",
         "recusado"},
        {"success false, no status",
         {200, R"({"result":1,"success":false})"},
         false,
         "Falha na Execução",
         R"({"result":1,"success":false})"},
        {"error status",
         {500, R"({"error":"boom"})"},
         false,
         "Falha na Execução",
         R"(Erro na requisição/api/pesagens{"error":"boom"})"},
        {"error status, empty body", {404, ""}, false, "Falha na Execução", "Erro na requisição/api/pesagens"},
    };
    // One client serves all the cases, so a failed exchange must not affect the judging of the
    // next.
    tKorbanelApi api(*db);
    for (const Caso& c : casos) {
        // Emptied for each case, so that the single row found afterwards belongs to it.
        sql(QStringLiteral("DELETE FROM vegra_mat.integracao_log"));
        stub.responde("/api/pesagens", c.resposta);
        TResultado r;
        // When the call throws, r keeps its initial value; that is why it is checked only if no
        // error came.
        const QString erro = falha([&] { r = api.integrarPesagensAbate(kLote103, hoje, tOperacao::tInsere); });
        EXPECT_EQ(erro, c.erro) << c.caso;
        if (erro.isEmpty()) {
            EXPECT_EQ(r.result, c.result) << c.caso;
            EXPECT_EQ(r.situacaoIntegracao, c.situacao) << c.caso;
        }
        // Read after a throw as well: the row has to be there whichever way the failure was
        // reported.
        const auto l = logs();
        ASSERT_EQ(l.size(), 1u) << c.caso;
        EXPECT_EQ(l[0].situacao, c.situacao) << c.caso;
    }
}

TEST_F(KorbanelApiTest, AServiceThatNeverAnswersTimesOut)
{
    // The answer would be a good one, but it comes after 5000 ms and the client waits 300.
    stub.responde("/api/pesagens", {200, R"({"result":1})", "application/json", 5000});
    tKorbanelApi api(*db);
    api.setTempoLeituraMs(300);
    const QString erro = falha([&] { api.integrarPesagensAbate(kLote103, hoje, tOperacao::tInsere); });
    // A timeout starts with the same phrase and path as an error status; the cause follows where
    // the body would be.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro na requisição/api/pesagens"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("Tempo de leitura esgotado"))) << erro.toStdString();
    ASSERT_EQ(logs().size(), 1u);
    EXPECT_EQ(logs()[0].situacao, QStringLiteral("Falha na Execução"));

    // A service that is down fails the same way.
    stub.derruba();
    sql(QStringLiteral("DELETE FROM vegra_mat.integracao_log"));
    // Withdraws this time, so the POST is seen to fail in the same way as the PUT.
    const QString caiu = falha([&] { api.integrarPesagensAbate(kLote103, hoje, tOperacao::tDelete); });
    EXPECT_TRUE(caiu.startsWith(QStringLiteral("Erro na requisição/api/pesagens"))) << caiu.toStdString();
    EXPECT_EQ(logs().at(0).situacao, QStringLiteral("Falha na Execução"));
}

// A request with no usable answer: the log row keeps its Portuguese text and state whatever the
// station's language; the error the operator gets is in that language.
TEST_F(KorbanelApiTest, TheLogRowDoesNotFollowTheLanguage)
{
    // While it lives, translated texts come out marked with "[xx] ", which makes them easy to tell
    // from the untranslated ones in the log.
    TraducaoTotal traducao;
    stub.responde("/api/pesagens", {500, R"({"error":"boom"})"});
    tKorbanelApi api(*db);
    const QString erro = falha([&] { api.integrarPesagensAbate(kLote103, hoje, tOperacao::tInsere); });
    // The mark stands once, before the phrase; the path and the service's body are passed on
    // untouched.
    EXPECT_EQ(erro, QStringLiteral(R"([xx] Erro na requisição/api/pesagens{"error":"boom"})"));
    const auto l = logs();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].situacao, QStringLiteral("Falha na Execução"));
    EXPECT_EQ(l[0].retorno, QStringLiteral(R"(Erro na requisição/api/pesagens{"error":"boom"})"));
    // For this failure the returned text and the message columns hold the same words.
    EXPECT_EQ(l[0].mensagem, l[0].retorno);
}

TEST_F(KorbanelApiTest, OfflineLogsTheDocumentWithoutSending)
{
    sql(QStringLiteral(
        "UPDATE vegra_pcp.linha_producao SET modo_operacao_integracao = 1 WHERE id_linha_producao = 2; "
        "INSERT INTO vegra_pcp.korbanelapi_contingencia (id_korbanelapi_contingencia, id_linha_producao, "
        "data_fim) VALUES (8, 2, NULL), (9, 2, localtimestamp)"));
    // An error answer, so that a request sent by mistake would also change the result.
    stub.responde("/api/pesagens", {500, "must not be asked"});
    tKorbanelApi api(*db);
    const TResultado r = api.integrarPesagensAbate(kLote103, hoje, tOperacao::tInsere);
    // Being offline counts as success for the caller, though nothing was sent: the document waits
    // in the log.
    EXPECT_TRUE(r.result);
    EXPECT_EQ(r.situacaoIntegracao, QStringLiteral("Offline"));
    EXPECT_TRUE(stub.recebidos().isEmpty());
    const auto l = logs();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].situacao, QStringLiteral("Offline"));
    EXPECT_EQ(l[0].envio, r.jsonEnvio);
    // The row holds the real document with its weighings, not a mere note that something is due.
    EXPECT_TRUE(l[0].envio.contains(QStringLiteral("\"carcaca_pesagem\":[")));
    EXPECT_TRUE(l[0].retorno.isEmpty());
    // The date's lines: the open contingency of the highest one.
    EXPECT_EQ(l[0].contingencia, 8);
}

TEST_F(KorbanelApiTest, NothingHappensWhenTheDatesLinesAreOffOrTheServiceUnknown)
{
    tKorbanelApi api(*db);
    // First way to have nothing to do: no line uses the integration. The call returns result
    // false, throws nothing and writes no log row.
    sql(QStringLiteral("UPDATE vegra_pcp.linha_producao SET utiliza_integ_api_korbanel = 0"));
    EXPECT_FALSE(api.integrarPesagensAbate(kLote103, hoje, tOperacao::tInsere).result);
    // Lines on, but only for orders without an integration id.
    sql(QStringLiteral("UPDATE vegra_pcp.linha_producao SET utiliza_integ_api_korbanel = 1; "
                       "UPDATE vegra_pec.ordem_compra_gado SET id_ordem_compra_integracao = NULL"));
    EXPECT_FALSE(api.integrarPesagensAbate(kLote103, hoje, tOperacao::tInsere).result);
    EXPECT_TRUE(stub.recebidos().isEmpty());
    EXPECT_TRUE(logs().empty());

    // On, but the service not registered: silently nothing.
    sql(QStringLiteral("UPDATE vegra_pec.ordem_compra_gado SET id_ordem_compra_integracao = id_ordem_compra_gado; "
                       "DELETE FROM vegra_mat.integracao_recurso; DELETE FROM vegra_mat.integracao_api"));
    // With the service's own row gone the call still returns quietly. If the service is registered
    // and just the resource is missing, the client throws instead, as a later test shows.
    EXPECT_FALSE(api.integrarPesagensAbate(kLote103, hoje, tOperacao::tInsere).result);
    EXPECT_TRUE(stub.recebidos().isEmpty());
    EXPECT_TRUE(logs().empty());
}

TEST_F(KorbanelApiTest, ALotWithoutIntegrationIdGoesWithAnEmptyLotSection)
{
    // Just this lot's order loses its id. The others keep theirs, so the integration stays on for
    // the date; with none left, as in the test before, nothing would be sent.
    sql(QStringLiteral("UPDATE vegra_pec.ordem_compra_gado SET id_ordem_compra_integracao = NULL "
                       "WHERE id_ordem_compra_gado = 5003"));
    tKorbanelApi api(*db);
    api.integrarPesagensAbate(kLote103, hoje, tOperacao::tInsere);
    const auto recebidos = stub.recebidos("/api/pesagens");
    ASSERT_EQ(recebidos.size(), 1);
    // The section stays in the document as an empty list and is not left out, while the weighings
    // go as usual.
    EXPECT_TRUE(recebidos[0].corpo.contains("\r\n  \"lote_abate\":[],\r\n"));
    EXPECT_FALSE(QJsonDocument::fromJson(recebidos[0].corpo).object().value("carcaca_pesagem").toArray().isEmpty());
}

TEST_F(KorbanelApiTest, ReplayingALogRowSendsOnlineAndLogsResolvido)
{
    // Rows left by an offline line: the weighings of a lot and a withdrawn schedule day.
    sql(QStringLiteral(
        "SELECT pkg_integracao_log.inserir_log(r.id_integracao_recurso, 'enviarPesagensAbate (id_lote_abate)', '3', "
        "'Offline', '{}', '', '', 0, 0) FROM vegra_mat.integracao_recurso r WHERE r.nome_recurso = 'PesagemAbate'; "
        "SELECT pkg_integracao_log.inserir_log(r.id_integracao_recurso, 'excluirEscalaAbate (Data Abate)', "
        "'17/05/2024', 'Offline', '{}', '', '', 0, 5) FROM vegra_mat.integracao_recurso r "
        "WHERE r.nome_recurso = 'EscalaAbate'"));
    // The lines are offline and switched off: a replay looks at neither.
    sql(QStringLiteral(
        "UPDATE vegra_pcp.linha_producao SET utiliza_integ_api_korbanel = 0, modo_operacao_integracao = 1"));
    // Row 0 is the lot's weighings, row 1 the withdrawn schedule day, in the order they were
    // inserted above.
    const db::Result ids =
        db->exec(QStringLiteral("SELECT id_integracao_log FROM vegra_mat.integracao_log ORDER BY id_integracao_log"));
    tKorbanelApi api(*db);

    // What to do is taken from the row's identifier and key: "excluirEscalaAbate" leads to a POST
    // and "17/05/2024" becomes 2024-05-17 00:00:00. The document is built anew, for the row's
    // stored one is just "{}".
    const TResultado escala = api.resolverIntegracao(ids.value(1, 0).toLongLong());
    EXPECT_EQ(escala.situacaoIntegracao, QStringLiteral("Resolvido"));
    ASSERT_EQ(stub.recebidos("/api/escala").size(), 1);
    EXPECT_EQ(stub.recebidos("/api/escala")[0].metodo, "POST");
    EXPECT_EQ(stub.recebidos("/api/escala")[0].corpo, "{\r\n  \"data_abate\":\"2024-05-17 00:00:00\"\r\n}");

    // The identifier starting with "enviar" leads to a PUT, by the same rule.
    const TResultado pesagens = api.resolverIntegracao(ids.value(0, 0).toLongLong());
    EXPECT_TRUE(pesagens.result);
    ASSERT_EQ(stub.recebidos("/api/pesagens").size(), 1);
    EXPECT_EQ(stub.recebidos("/api/pesagens")[0].metodo, "PUT");

    const auto l = logs();
    // A replay adds a row and leaves the old one: two rows from before, then the schedule at index
    // 2 and the weighings at index 3.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[2].situacao, QStringLiteral("Resolvido"));
    EXPECT_EQ(l[2].identificador, QStringLiteral("excluirEscalaAbate (Data Abate)"));
    EXPECT_EQ(l[2].chave, QStringLiteral("17/05/2024"));
    // The 5 was given to inserir_log as its last argument; the new row takes it over.
    EXPECT_EQ(l[2].contingencia, 5) << "the replayed row's contingency";
    EXPECT_EQ(l[3].situacao, QStringLiteral("Resolvido"));
    EXPECT_EQ(l[3].chave, QStringLiteral("3"));

    // After a replay, an ordinary exchange is "Executada" again; a failed replay too leaves it so.
    stub.respondeUmaVez("/api/pesagens", {500, "x"});
    // The error answer is given once, so the exchange after it gets the favourable default again.
    EXPECT_FALSE(falha([&] { api.resolverIntegracao(ids.value(0, 0).toLongLong()); }).isEmpty());
    // An ordinary exchange, unlike a replay, does look at the lines, so they are switched on and
    // put online first.
    sql(QStringLiteral(
        "UPDATE vegra_pcp.linha_producao SET utiliza_integ_api_korbanel = 1, modo_operacao_integracao = 0"));
    // The same client object that has just replayed rows is used, since a state left over from a
    // replay would show here as "Resolvido".
    EXPECT_EQ(api.integrarPesagensAbate(kLote103, hoje, tOperacao::tInsere).situacaoIntegracao,
              QStringLiteral("Executada"));
}

TEST_F(KorbanelApiTest, AnUnusableAddressIsToldWhenUsedNeverAtCreation)
{
    const QString porta = QString::number(stub.porta());
    // Addresses the client must refuse. It wants a scheme, a host and a usable port with nothing
    // behind it; the resource brings its own path.
    struct Caso
    {
        QString url;
    } casos[] = {
        {"http://127.0.0.1:" + porta + "/api"}, // a path behind the port
        {"http://127.0.0.1"},                   // no port
        {"http://127.0.0.1:40000"},             // does not fit the port field
        {"http://127.0.0.1:65536"},
        {"http://127.0.0.1:0"},
        {"http://127.0.0.1:-80"},
        {"127.0.0.1:" + porta}, // no scheme
    };
    const QString mensagem =
        QStringLiteral("Porta de comunicação não detectada na url KorbanelAPI\" Por favor verifique");
    for (const Caso& c : casos) {
        // Registers the address before a new client is made, so creation and first use both meet
        // the bad one.
        registra(c.url);
        std::unique_ptr<tKorbanelApi> api;
        // Creation has to succeed even now; the complaint belongs to the first exchange.
        ASSERT_NO_THROW(api = std::make_unique<tKorbanelApi>(*db)) << c.url.toStdString();
        EXPECT_EQ(falha([&] { api->integrarPesagensAbate(kLote103, hoje, tOperacao::tInsere); }), mensagem)
            << c.url.toStdString();
    }
    EXPECT_TRUE(stub.recebidos().isEmpty());
    // Refused before there is an exchange, so no row is written, unlike a request that was tried
    // and failed.
    EXPECT_TRUE(logs().empty());

    // Registered resource missing.
    registra(stub.url());
    // The service stays registered with a good address; only the resource for the weighings goes.
    sql(QStringLiteral("DELETE FROM vegra_mat.integracao_recurso WHERE nome_recurso = 'PesagemAbate'"));
    tKorbanelApi api(*db);
    EXPECT_EQ(falha([&] { api.integrarPesagensAbate(kLote103, hoje, tOperacao::tInsere); }),
              QStringLiteral("Recurso PesagemAbate não parametrizado na KorbanelAPI! Por forvor verifique"));
    // Registered without a path: the same.
    sql(QStringLiteral("INSERT INTO vegra_mat.integracao_recurso (id_integracao_api, nome_recurso, stored_procedure) "
                       "VALUES (40, 'PesagemAbate', ' ')"));
    // A path of one blank counts as none. Withdrawing is used here, so both operations are seen to
    // check the resource.
    EXPECT_EQ(falha([&] { api.integrarPesagensAbate(kLote103, hoje, tOperacao::tDelete); }),
              QStringLiteral("Recurso PesagemAbate não parametrizado na KorbanelAPI! Por forvor verifique"));
    EXPECT_TRUE(stub.recebidos().isEmpty());
}

TEST_F(KorbanelApiTest, QueryValuesOfTheResourceAreEncoded)
{
    // Each value holds something different to encode: a space becomes %20 and a slash %2F, while a
    // %20 already there stays and does not turn into %2520. The & and = between the values are
    // kept.
    registra(stub.url(), QStringLiteral("/api/pesagens?cliente=Boa Vista&filtro=a/b&x=1%202"));
    tKorbanelApi api(*db);
    api.integrarPesagensAbate(kLote103, hoje, tOperacao::tDelete);
    const auto recebidos = stub.recebidos("/api/pesagens");
    ASSERT_EQ(recebidos.size(), 1);
    EXPECT_EQ(recebidos[0].consulta, "cliente=Boa%20Vista&filtro=a%2Fb&x=1%202");
}

TEST_F(KorbanelApiTest, AFailedLogRowSurvivesTheCallersRollbackAnOfflineOneDoesNot)
{
    tKorbanelApi api(*db);
    stub.responde("/api/pesagens", {503, "indisponível"});
    // The caller's own transaction, open around the exchange as when sending is one step of a
    // larger action.
    db->startTransaction();
    EXPECT_FALSE(falha([&] { api.integrarPesagensAbate(kLote103, hoje, tOperacao::tInsere); }).isEmpty());
    db->rollback();
    // The request did go out, so its failure has to stay on record even though the action was
    // undone; the row cannot depend on the caller's transaction.
    ASSERT_EQ(logs().size(), 1u);
    EXPECT_EQ(logs()[0].situacao, QStringLiteral("Falha na Execução"));

    // Now the same again offline, where the row stands for a send that has yet to happen.
    sql(QStringLiteral("UPDATE vegra_pcp.linha_producao SET modo_operacao_integracao = 1"));
    db->startTransaction();
    EXPECT_EQ(api.integrarPesagensAbate(kLote103, hoje, tOperacao::tInsere).situacaoIntegracao,
              QStringLiteral("Offline"));
    db->rollback();
    // Still the one row of the failure above: the offline row was part of the transaction and went
    // with it.
    EXPECT_EQ(logs().size(), 1u) << "a send still due goes with the action that was undone";
}

// Every message the library writes while the test runs.
QMutex mensagensMutex;
// Kept outside the test because a Qt message handler is a plain function and can capture nothing.
QStringList mensagens;
// Can be called from any thread that logs, hence the lock. While installed it takes the place of
// the previous handler, so messages are collected here instead.
void coleta(QtMsgType, const QMessageLogContext&, const QString& texto)
{
    QMutexLocker trava(&mensagensMutex);
    mensagens << texto;
}

TEST_F(KorbanelApiTest, ThePasswordIsInNoLogRowMessageOrDebugLine)
{
    // Turns on the debug lines as well, so that they are searched along with the rest.
    QLoggingCategory::setFilterRules(QStringLiteral("station.*=true"));
    // The previous handler is kept and put back after the exchanges, before the checks start.
    const QtMessageHandler anterior = qInstallMessageHandler(coleta);
    // The credentials as they travel in the Authorization header. Base64 is easily turned back, so
    // this form must not show up either.
    const QByteArray basico = (kUsuario + ':' + kSenha).toUtf8().toBase64();
    QStringList erros;
    {
        // The block ends the client's life before the handler is put back, so whatever it logs on
        // the way out is collected too.
        tKorbanelApi api(*db);
        // A service that echoes what it got: the password and the authorization header.
        stub.respondeUmaVez("/api/pesagens", {401, "senha " + kSenha.toUtf8() + " recusada; Basic " + basico});
        stub.respondeUmaVez("/api/pesagens", {200, R"({"result":0,"status":"token )" + basico + R"( vencido"})"});
        stub.respondeUmaVez("/api/pesagens", {200, "not json " + kSenha.toUtf8()});
        // Uses up the three one-time answers in order: an error status, a refusal with a status
        // text, and a text that is not JSON. Each reaches the operator by a different path, and
        // each must be masked there.
        for (int i = 0; i < 3; ++i)
            erros << falha([&] { api.integrarPesagensAbate(kLote103, hoje, tOperacao::tInsere); });
        // Meets the default answer, so a successful exchange is searched as well.
        api.integrarPesagensAbate(kLote103, hoje, tOperacao::tDelete);
    }
    qInstallMessageHandler(anterior);
    QLoggingCategory::setFilterRules(QString());

    for (const QString& e : erros) {
        // An empty text would pass the two searches below without proving anything.
        EXPECT_FALSE(e.isEmpty());
        EXPECT_FALSE(e.contains(kSenha)) << e.toStdString();
        EXPECT_FALSE(e.contains(QString::fromLatin1(basico))) << e.toStdString();
    }
    // Turns whole rows into text, so the search covers all columns, including any added later.
    const db::Result linhas = db->exec(QStringLiteral("SELECT row_to_json(l)::text FROM vegra_mat.integracao_log l"));
    // Three failures and one success, a row for each.
    ASSERT_EQ(linhas.rowCount(), 4);
    for (int i = 0; i < linhas.rowCount(); ++i) {
        EXPECT_FALSE(linhas.value(i, 0).toString().contains(kSenha)) << linhas.value(i, 0).toString().toStdString();
        EXPECT_FALSE(linhas.value(i, 0).toString().contains(QString::fromLatin1(basico)));
    }
    QMutexLocker trava(&mensagensMutex);
    // An empty list would let the loop below pass without having checked a message.
    EXPECT_FALSE(mensagens.isEmpty()) << "the exchanges were logged";
    for (const QString& m : mensagens) {
        EXPECT_FALSE(m.contains(kSenha)) << m.toStdString();
        EXPECT_FALSE(m.contains(QString::fromLatin1(basico))) << m.toStdString();
    }
}

TEST_F(KorbanelApiTest, TheScheduleAndReceiptsDocuments)
{
    tKorbanelApi api(*db);
    api.integrarEscalaAbate(hoje, tOperacao::tInsere);
    ASSERT_EQ(stub.recebidos("/api/escala").size(), 1);
    const QJsonObject escala = QJsonDocument::fromJson(stub.recebidos("/api/escala")[0].corpo).object();
    // These sizes come from the demo plant, 7 lots and 10 pen entries for the day, and change with
    // its data.
    EXPECT_EQ(escala.value("lote_abate").toArray().size(), 7);
    EXPECT_EQ(escala.value("lote_abate_curral").toArray().size(), 10);
    // A schedule has a date for its key, written as dd/MM/yyyy, the form from which a replay reads
    // the day back.
    EXPECT_EQ(logs().at(0).chave, hoje.toString(QStringLiteral("dd/MM/yyyy")));

    api.integrarRecebimentoGado(5004, tOperacao::tInsere);
    ASSERT_EQ(stub.recebidos("/api/recebimento").size(), 1);
    const QJsonObject recebimento = QJsonDocument::fromJson(stub.recebidos("/api/recebimento")[0].corpo).object();
    // All the sections a receipt must carry. A missing one fails the check below, since value()
    // then gives something that is not an array.
    const QStringList secoes{"cnpj",
                             "recebimento",
                             "recebimento_item",
                             "recebimento_curral",
                             "recebimento_pesagens",
                             "recebimento_npr",
                             "recebimento_npr_item"};
    for (const QString& s : secoes)
        EXPECT_TRUE(recebimento.value(s).isArray()) << s.toStdString();
    EXPECT_EQ(recebimento.value("recebimento_item").toArray().size(), 2);
    EXPECT_TRUE(stub.recebidos("/api/recebimento")[0].corpo.startsWith("{\r\n  \"cnpj\":[\r\n"));

    api.integrarRecebimentoGado(5004, tOperacao::tDelete);
    // Second request to this path, hence at(1). A receipt is withdrawn by the integration id, 5004
    // + 70000, though the field is named after the order's own id.
    EXPECT_EQ(stub.recebidos("/api/recebimento").at(1).corpo, "{\r\n  \"id_ordem_compra_gado\":75004\r\n}");

    // Without that id a receipt cannot be sent and the call throws, whereas a lot's weighings
    // still go, with an empty lot section.
    sql(QStringLiteral("UPDATE vegra_pec.ordem_compra_gado SET id_ordem_compra_integracao = NULL "
                       "WHERE id_ordem_compra_gado = 5004"));
    EXPECT_EQ(falha([&] { api.integrarRecebimentoGado(5004, tOperacao::tInsere); }),
              QStringLiteral("Ordem de Compra Integração não Informada!"));
}

} // namespace
