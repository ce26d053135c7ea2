// The traceability client against a stand-in service on loopback and the real integration log.
#include "data/query.h"
#include "integrations/fmx_ecotrace.h"
#include "servico_stub.h"
#include "support/test_db.h"
#include "support/traducao_total.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <gtest/gtest.h>

namespace {

const QString kSenha = QStringLiteral("s3cr3t#Senha");
// Ties the company row inserted in SetUp to the client: the tax number sent at login is read
// through this code.
constexpr int kEmpresa = 901;

// Every Qt message written while it lives, whatever its category.
class MensagensQt
{
public:
    // Qt has a single message handler for the whole process and takes a plain function, hence the
    // static storage behind guarda. While an instance lives, messages are collected and not passed
    // on to the previous handler.
    MensagensQt() { anterior_ = qInstallMessageHandler(&MensagensQt::guarda); }
    // Puts back the handler found at construction, so nested instances must end in reverse order.
    // The collected texts stay in the static list.
    ~MensagensQt() { qInstallMessageHandler(anterior_); }
    // Returns a copy taken under the lock, so the caller can go through it while other threads
    // still write messages.
    static QStringList todas()
    {
        QMutexLocker l(&mutex());
        return lista();
    }

private:
    static QMutex& mutex()
    {
        static QMutex m;
        return m;
    }
    static QStringList& lista()
    {
        static QStringList l;
        return l;
    }
    // Qt may call the handler from whichever thread logs, so the append takes the same mutex as
    // todas(). Nothing here may log through Qt: the call would come back in and block on the mutex
    // it already holds.
    static void guarda(QtMsgType, const QMessageLogContext&, const QString& texto)
    {
        QMutexLocker l(&mutex());
        lista() << texto;
    }
    QtMessageHandler anterior_ = nullptr;
};

// One row of the integration log in plain Qt types, as logs() reads it.
struct LinhaLog
{
    int idRecurso = 0;
    int chave = 0;
    QString situacao, identificador, envio, retorno, mensagem;
    // Keeps a NULL json_retorno apart from an empty one, which the text in retorno alone would not
    // show.
    bool retornoNulo = false;
};

class EcotraceClienteTest : public DbTest
{
protected:
    // Builds the registry the client works from: a company, an API entry pointing at the stub, and
    // the resources with their addresses. The base SetUp comes first because sql(), scalar() and
    // db depend on it.
    void SetUp() override
    {
        DbTest::SetUp();
        // The tax number is stored with punctuation on purpose: the login must carry digits only,
        // 12345678000190.
        sql(QStringLiteral("INSERT INTO vegra_fis.empresa (codigo_empresa, razao_social, cgc) "
                           "VALUES (%1, 'Frigorífico', '12.345.678/0001-90')")
                .arg(kEmpresa));
        idApi = scalar(QStringLiteral("INSERT INTO vegra_mat.integracao_api (nome, url, usuario, senha) "
                                      "VALUES ('ECOTRACE', $1, 'ana@frigo.com', $2) RETURNING id_integracao_api"),
                       {stub.url(), kSenha})
                    .toInt();
        // Each of these resources stores a complete address, the stub's URL plus its own name, and
        // its generated id is kept so that log rows can be matched to it.
        for (const char* recurso :
             {"AtualizaPeso", "AtualizaPesoResgate", "CancelaPeso", "SolicitaCodigoBarras", "CancelaPesoMorto",
              "EnviaClassificacaoAbate", "EnviaCorrelacionamentoAbate", "EscalaAbate"})
            recursos[QString::fromLatin1(recurso)] =
                scalar(QStringLiteral("INSERT INTO vegra_mat.integracao_recurso (id_integracao_api, nome_recurso, "
                                      "stored_procedure) VALUES ($1, $2, $3) RETURNING id_integracao_recurso"),
                       {idApi, QString::fromLatin1(recurso), stub.url() + QLatin1Char('/') + QLatin1String(recurso)})
                    .toInt();
        // Unlike the others, this resource stores a path without a host, and the sequential query
        // test expects the request to reach the stub all the same.
        sql(QStringLiteral("INSERT INTO vegra_mat.integracao_recurso (id_integracao_api, nome_recurso, "
                           "stored_procedure) VALUES (%1, 'ConsultaSequencial', '/api/sequencial')")
                .arg(idApi));
        // The default login answer. A test that needs a refusal registers another one for the same
        // path.
        stub.responde("/Ecotrace/Autenticacao", {200, R"({"token":"tok-123"})"});
        cliente = std::make_unique<TFMXEcoTrace>(*db);
        cliente->setCodigoEmpresaAutenticacao(kEmpresa);
    }

    // Reads the whole log in the order of its ids, so l[0] is the oldest row and the index follows
    // the order of the tries.
    QList<LinhaLog> logs()
    {
        QList<LinhaLog> r;
        // The coalesce calls turn a missing resource or key into 0. The last column asks the
        // server whether json_retorno is NULL, before the value becomes text.
        const db::Result res = db->exec(QStringLiteral(
            "SELECT coalesce(id_integracao_recurso, 0), coalesce(chave, 0), situacao, identificador, json_envio, "
            "json_retorno, mensagem_retorno, json_retorno IS NULL FROM vegra_mat.integracao_log "
            "ORDER BY id_integracao_log"));
        for (int i = 0; i < res.rowCount(); ++i) {
            LinhaLog l;
            l.idRecurso = res.text(i, 0).toInt();
            l.chave = res.text(i, 1).toInt();
            l.situacao = QString::fromUtf8(res.text(i, 2));
            l.identificador = QString::fromUtf8(res.text(i, 3));
            l.envio = QString::fromUtf8(res.text(i, 4));
            l.retorno = QString::fromUtf8(res.text(i, 5));
            l.mensagem = QString::fromUtf8(res.text(i, 6));
            // PostgreSQL writes a boolean in text form as "t" or "f".
            l.retornoNulo = res.text(i, 7) == "t";
            r << l;
        }
        return r;
    }

    // The weight of the example: 245.5 kg, banda 2, sequence 17, 3 May 2024.
    static LinhaMemoria pesoExemplo()
    {
        // The weight is text with one decimal, so a body showing "245.50" proves the formatting.
        // The lot is there for the cancellation, and the weight update leaves it out.
        return LinhaMemoria({{QStringLiteral("SEQUENCIA"), QVariant(qlonglong(17))},
                             {QStringLiteral("PESO"), QStringLiteral("245.5")},
                             {QStringLiteral("CARCACA"), QVariant(qlonglong(2))},
                             {QStringLiteral("ID_LOTE_ECOTRACE"), QStringLiteral("77-3")},
                             {QStringLiteral("DATA_ABATE"), QDate(2024, 5, 3)}});
    }

    // Declared before cliente, so it is destroyed after it: members go in reverse order, and the
    // service outlives the client that talks to it.
    ServicoStub stub;
    int idApi = 0;
    // Resource name to its id_integracao_recurso, filled in SetUp. ConsultaSequencial is not in
    // it.
    QHash<QString, int> recursos;
    std::unique_ptr<TFMXEcoTrace> cliente;
};

// The exact bytes expected for pesoExemplo(), used for the request body and also for json_envio in
// the log, so member order and the quoted weight count.
const char kCorpoExemplo[] = R"({"in_dt_abate":"2024-05-03","in_nr_sequencial":17,"in_nr_banda":2,"in_peso":"245.50"})";

// The full successful path: one login, one POST carrying the token it returned, and one log row
// holding the service's own message.
TEST_F(EcotraceClienteTest, AWeightUpdateGoesWithItsTokenAndIsLogged)
{
    stub.responde("/AtualizaPeso", {200, R"({"success":true,"msg":"Peso atualizado"})"});
    cliente->setIdentificador(QStringLiteral("Lote 77-3 - Banda 2 - Sequência 17"));
    EXPECT_TRUE(cliente->AtualizaPesoEcotraceMETODO(pesoExemplo()));

    const auto token = stub.recebidos("/Ecotrace/Autenticacao");
    ASSERT_EQ(token.size(), 1);
    EXPECT_EQ(token[0].metodo, "POST");
    EXPECT_EQ(token[0].cabecalho("Cache-Control"), "no-cache");
    EXPECT_EQ(token[0].cabecalho("Content-Type"), "application/json");
    EXPECT_EQ(token[0].corpo, R"({"cnpj":"12345678000190","email":"ana@frigo.com","password":"s3cr3t\u0023Senha"})");
    const QJsonObject login = QJsonDocument::fromJson(token[0].corpo).object();
    EXPECT_EQ(login.value("cnpj").toString(), QStringLiteral("12345678000190"));
    EXPECT_EQ(login.value("email").toString(), QStringLiteral("ana@frigo.com"));
    EXPECT_EQ(login.value("password").toString(), kSenha);

    const auto envios = stub.recebidos("/AtualizaPeso");
    ASSERT_EQ(envios.size(), 1);
    EXPECT_EQ(envios[0].metodo, "POST");
    EXPECT_EQ(envios[0].corpo, QByteArray(kCorpoExemplo));
    // The token travels in a header of its own, without the "Bearer" prefix that the sequential
    // query uses.
    EXPECT_EQ(envios[0].cabecalho("x-access-token"), "tok-123");
    EXPECT_EQ(envios[0].cabecalho("Content-type"), "application/json");

    const auto l = logs();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].situacao, QStringLiteral("Executada"));
    EXPECT_EQ(l[0].mensagem, QStringLiteral("Peso atualizado"));
    EXPECT_EQ(l[0].identificador, QStringLiteral("Lote 77-3 - Banda 2 - Sequência 17"));
    EXPECT_EQ(l[0].envio, QString::fromLatin1(kCorpoExemplo));
    EXPECT_EQ(l[0].idRecurso, recursos["AtualizaPeso"]);
    // For a weight update chave repeats the resource id; it is not the sequence or another key of
    // the weight.
    EXPECT_EQ(l[0].chave, recursos["AtualizaPeso"]);
}

// The service refusing the login, even echoing the password: three tries, three rows, no password
// anywhere, and the operation only answers false.
TEST_F(EcotraceClienteTest, ARefusedTokenIsTriedThreeTimesAndNeverLeaksThePassword)
{
    // Installed before the call, so that whatever the client writes to Qt's log during the three
    // tries is collected.
    MensagensQt mensagens;
    stub.responde("/Ecotrace/Autenticacao", {401, R"({"error":"Senha s3cr3t#Senha incorreta"})"});
    // Starts as true so that the false checked below can come only from the call.
    bool resultado = true;
    EXPECT_NO_THROW(resultado = cliente->AtualizaPesoEcotraceMETODO(pesoExemplo()));
    EXPECT_FALSE(resultado);
    EXPECT_TRUE(stub.recebidos("/AtualizaPeso").isEmpty());
    EXPECT_EQ(stub.recebidos("/Ecotrace/Autenticacao").size(), 3);

    const auto l = logs();
    ASSERT_EQ(l.size(), 3);
    for (const LinhaLog& linha : l) {
        EXPECT_EQ(linha.situacao, QStringLiteral("Falha na Execução"));
        // Only the password inside the service's sentence is replaced: "Senha s3cr3t#Senha
        // incorreta" becomes "Senha *** incorreta".
        EXPECT_EQ(linha.mensagem, QStringLiteral("Senha *** incorreta"));
        // The row keeps the weight's body although it was not sent, because the login before it
        // failed.
        EXPECT_EQ(linha.envio, QString::fromLatin1(kCorpoExemplo));
    }
    EXPECT_EQ(cliente->UltimaFalha(), QStringLiteral("Senha *** incorreta"));
    // concat_ws skips NULL columns, so one missing value does not turn a whole row into NULL and
    // hide its other texts from the search.
    const QString tudo = scalar(QStringLiteral("SELECT string_agg(concat_ws('|', identificador, json_envio, "
                                               "json_retorno, mensagem_retorno), '#') FROM vegra_mat.integracao_log"))
                             .toString();
    EXPECT_FALSE(tudo.contains(kSenha));
    EXPECT_FALSE(MensagensQt::todas().join('\n').contains(kSenha));
}

TEST_F(EcotraceClienteTest, ASlowServiceTimesOutOnEachTry)
{
    // The stub holds its answer for 2500 ms, well past the client's read limit of 1000 ms, so each
    // of the three tries runs out of time.
    stub.responde("/AtualizaPeso", {200, R"({"success":true})", "application/json", 2500});
    EXPECT_FALSE(cliente->AtualizaPesoEcotraceMETODO(pesoExemplo()));
    const auto l = logs();
    ASSERT_EQ(l.size(), 3);
    for (const LinhaLog& linha : l) {
        EXPECT_EQ(linha.situacao, QStringLiteral("Falha na Execução"));
        EXPECT_EQ(linha.mensagem, QStringLiteral("Tempo de leitura esgotado (1000 ms)"));
        // With no answer to store, the client logs a document it builds itself. The j delimiter is
        // needed because the text contains )" and would end a plain raw string early.
        EXPECT_EQ(linha.retorno, QStringLiteral(R"j({"msg":"Tempo de leitura esgotado (1000 ms)","success":false})j"));
    }
}

// An answer that arrives with status 200 is final even when it reports failure: one request and
// one row, where a timeout or an error status gives three.
TEST_F(EcotraceClienteTest, AnAnswerWithoutSuccessIsAFailureAndIsNotAskedAgain)
{
    const struct
    {
        const char* caso;
        QByteArray corpo;
        QString mensagem;
        // True for the body that is not JSON: it cannot go to json_retorno, so that column stays
        // NULL and the text survives in the message.
        bool retornoNulo;
    } casos[] = {
        {"success false", R"({"success":false,"msg":"x"})", QStringLiteral("x"), false},
        {"no success", R"({"msg":"y"})", QStringLiteral("y"), false},
        {"not JSON", "recebido", QStringLiteral("recebido"), true},
    };
    for (const auto& c : casos) {
        // The log and the stub's recorded requests are cleared for each case; otherwise the counts
        // of one below would hold only for the first.
        sql(QStringLiteral("DELETE FROM vegra_mat.integracao_log"));
        stub.esquece();
        stub.responde("/AtualizaPeso", {200, c.corpo});
        EXPECT_FALSE(cliente->AtualizaPesoEcotraceMETODO(pesoExemplo())) << c.caso;
        EXPECT_EQ(stub.recebidos("/AtualizaPeso").size(), 1) << c.caso;
        const auto l = logs();
        ASSERT_EQ(l.size(), 1) << c.caso;
        EXPECT_EQ(l[0].situacao, QStringLiteral("Falha na Execução")) << c.caso;
        EXPECT_EQ(l[0].mensagem, c.mensagem) << c.caso;
        EXPECT_EQ(l[0].retornoNulo, c.retornoNulo) << c.caso;
    }
}

// The log row is written on a connection of its own: the caller's rollback keeps it.
TEST_F(EcotraceClienteTest, LogRowsOutliveTheCallersRollback)
{
    // A 500 is tried three times, like a timeout, and the "message" member of its body becomes the
    // logged text.
    stub.responde("/CancelaPeso", {500, R"({"message":"indisponível"})"});
    db->startTransaction();
    EXPECT_FALSE(cliente->CancelaPesoEcotraceMETODO(pesoExemplo()));
    // The client must leave the caller's transaction open, failed call or not: ending it is up to
    // the caller, as the rollback below does.
    EXPECT_TRUE(db->inTransaction());
    db->rollback();
    const auto l = logs();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].mensagem, QStringLiteral("indisponível"));
    // The cancellation identifies the weight by date, sequence, side and lot, and leaves the
    // weight itself out.
    EXPECT_EQ(
        stub.recebidos("/CancelaPeso")[0].corpo,
        QByteArray(R"({"in_dt_abate":"2024-05-03","in_nr_sequencial":17,"in_nr_banda":2,"in_nr_lote_abate":"77-3"})"));
}

// The request is built from the current row of an open query, and the stored row combines that
// query with the service's answer.
TEST_F(EcotraceClienteTest, ABarcodeIsAskedWithAnEncodedQueryAndStored)
{
    // The msg member is itself a JSON document written as a string, so it has to be decoded twice:
    // first the answer, then the text inside msg.
    stub.responde("/SolicitaCodigoBarras",
                  {200, R"({"success":true,"msg":"{\"dt_abate\":\"2024-05-03T00:00:00\",\"cod_barra\":\"7891\",)"
                        R"(\"nr_sequencial\":17,\"nr_lote_abate\":\"10 A\",\"tipo_selo\":\"S\",\"pesoVivo\":480.5,)"
                        R"(\"pesoPagadoria\":\"240\",\"nr_lado\":1}"})"});
    db::Query q(db.get(), QStringLiteral("Q_SolicitaCodigoBarras"));
    // The lot '10 A&B' holds a space and an '&', which would break the query string unless
    // encoded. The answer names the lot '10 A' instead, so the stored value shows which side it
    // came from.
    q.setSql(QStringLiteral("SELECT DATE '2024-05-03' AS dt_abate, 17 AS nr_sequencial, '10 A&B' AS nr_lote_abate, "
                            "1 AS nr_lado, 5 AS id_registro_abate, 99 AS id_carcaca_pesagem"));
    q.open();
    EXPECT_TRUE(cliente->SolicitaCodigoBarrasEcotraceMETODO(q));

    const auto pedidos = stub.recebidos("/SolicitaCodigoBarras");
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].metodo, "GET");
    // The space goes as %20 and not as '+', and '&' as %26, so the lot remains one parameter.
    EXPECT_EQ(pedidos[0].consulta,
              "in_dt_abate=2024-05-03&in_nr_sequencial=17&in_nr_lote_abate=10%20A%26B&in_nr_lado=1");
    EXPECT_EQ(pedidos[0].cabecalho("x-access-token"), "tok-123");

    const db::Result r = db->exec(QStringLiteral(
        "SELECT id_carcaca_pesagem, codigo_barra, data_abate, sequencial, numero_lote_abate, tipo_selo, peso_vivo, "
        "peso_carcaca, peso_pagadoria, numero_lado FROM vegra_pec.carcaca_pesagem_ecotrace"));
    ASSERT_EQ(r.rowCount(), 1);
    QStringList valores;
    for (int c = 0; c < r.columnCount(); ++c)
        valores << QString::fromUtf8(r.text(0, c));
    // The 99 comes from the query, since the answer has no such member, and the lot '10 A' comes
    // from the answer. The answer gives no carcass weight, which is stored as 0.
    EXPECT_EQ(valores.join('|'), QStringLiteral("99|7891|03/05/2024|17|10 A|S|480.5|0|240|1"));

    const auto l = logs();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].situacao, QStringLiteral("Executada"));
    // A fixed text of the client: the service's msg is data here, not a message to show.
    EXPECT_EQ(l[0].mensagem, QStringLiteral("Código Solicitado com Sucesso"));
    EXPECT_EQ(l[0].identificador, QStringLiteral("Sequência: 17 Banda: 1 Lote: 10 A&B"));
    // A GET has no body, so the log keeps the encoded query string as what was sent.
    EXPECT_EQ(l[0].envio,
              QStringLiteral("in_dt_abate=2024-05-03&in_nr_sequencial=17&in_nr_lote_abate=10%20A%26B&in_nr_lado=1"));
}

// Success without a readable document in msg counts as a failed try, so the request is repeated up
// to three times and no barcode row is stored.
TEST_F(EcotraceClienteTest, ABarcodeAnswerWithoutItsDataFailsEachTry)
{
    stub.responde("/SolicitaCodigoBarras", {200, R"({"success":true,"msg":"sem dados"})"});
    db::Query q(db.get(), QStringLiteral("Q_SolicitaCodigoBarras"));
    q.setSql(QStringLiteral("SELECT DATE '2024-05-03' AS dt_abate, 17 AS nr_sequencial, '10' AS nr_lote_abate, "
                            "2 AS nr_lado, 5 AS id_registro_abate, CAST(NULL AS integer) AS id_carcaca_pesagem"));
    q.open();
    EXPECT_FALSE(cliente->SolicitaCodigoBarrasEcotraceMETODO(q));
    EXPECT_EQ(stub.recebidos("/SolicitaCodigoBarras").size(), 3);
    EXPECT_EQ(logs().size(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM vegra_pec.carcaca_pesagem_ecotrace")).toInt(), 0);
}

// The log is read the same whatever language the station shows: with every text translated, its
// state, identifier and fixed texts are still the stored ones; what the operator reads is not.
TEST_F(EcotraceClienteTest, TheLogRowDoesNotFollowTheLanguage)
{
    // While this lives, translated texts carry the mark "[xx]", as the last check of the test
    // shows. A log text with the mark would have passed through translation.
    TraducaoTotal traducao;
    stub.responde("/SolicitaCodigoBarras",
                  {200, R"({"success":true,"msg":"{\"dt_abate\":\"2024-05-03T00:00:00\",\"cod_barra\":\"7891\",)"
                        R"(\"nr_sequencial\":17,\"nr_lote_abate\":\"10\",\"nr_lado\":1}"})"});
    db::Query q(db.get(), QStringLiteral("Q_SolicitaCodigoBarras"));
    q.setSql(QStringLiteral("SELECT DATE '2024-05-03' AS dt_abate, 17 AS nr_sequencial, '10' AS nr_lote_abate, "
                            "1 AS nr_lado, 5 AS id_registro_abate, 99 AS id_carcaca_pesagem"));
    q.open();
    EXPECT_TRUE(cliente->SolicitaCodigoBarrasEcotraceMETODO(q));
    db::Query vazia(db.get(), QStringLiteral("Q_Vazia"));
    vazia.setSql(QStringLiteral("SELECT 1 AS x WHERE false"));
    vazia.open();
    // A query without rows sends no data but still leaves one row in the log, with its own fixed
    // message.
    EXPECT_FALSE(cliente->EnviaClassificaoAbateEcotraceMETODO(vazia));
    stub.responde("/Ecotrace/Autenticacao", {401, R"({"error":"negado"})"});
    EXPECT_FALSE(cliente->CancelaPesoMortoEcotraceMETODO());

    const auto l = logs();
    // One row for the barcode, one for the empty query, and four for the dead-weight cancellation:
    // three refused logins and a closing row.
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[0].situacao, QStringLiteral("Executada"));
    EXPECT_EQ(l[0].identificador, QStringLiteral("Sequência: 17 Banda: 1 Lote: 10"));
    EXPECT_EQ(l[0].mensagem, QStringLiteral("Código Solicitado com Sucesso"));
    EXPECT_EQ(l[1].situacao, QStringLiteral("Falha na Execução"));
    EXPECT_EQ(l[1].mensagem, QStringLiteral("Não há dados para enviar."));
    EXPECT_EQ(l[2].envio,
              QStringLiteral("Não foi possível autenticar o serviço. Verifique as credenciais cadastradas. "));
    EXPECT_EQ(l[5].envio, QStringLiteral("Problema com a geração do Token"));
    for (const LinhaLog& linha : l)
        EXPECT_FALSE((linha.situacao + linha.identificador + linha.envio + linha.mensagem).contains("[xx]"))
            << linha.identificador.toStdString();

    // An error the operator reads is in the station's language.
    sql(QStringLiteral("UPDATE vegra_mat.integracao_recurso SET stored_procedure = '' "
                       "WHERE nome_recurso = 'AtualizaPeso'"));
    // The blank address makes the client throw instead of answering false, and this text does
    // carry the mark because it is meant for the operator.
    try {
        cliente->AtualizaPesoEcotraceMETODO(pesoExemplo());
        FAIL() << "no error";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("[xx] AtualizaPeso , Recurso não encontrado/não cadastrado"));
    }
}

// An address made of spaces counts as not registered. That is a configuration error, so it is
// thrown to the caller and not turned into a false result.
TEST_F(EcotraceClienteTest, AnUnregisteredResourceIsRaised)
{
    sql(QStringLiteral("UPDATE vegra_mat.integracao_recurso SET stored_procedure = '  ' "
                       "WHERE nome_recurso = 'AtualizaPeso'"));
    try {
        cliente->AtualizaPesoEcotraceMETODO(pesoExemplo());
        FAIL() << "no error";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("AtualizaPeso , Recurso não encontrado/não cadastrado"));
    }
    // Not even a login was asked for: the resource is looked up before the first request goes out.
    EXPECT_TRUE(stub.recebidos().isEmpty());
}

// The dead-weight cancellation logs each failed login with its own texts and sends nothing.
TEST_F(EcotraceClienteTest, DeadWeightCancellationWithoutAToken)
{
    stub.responde("/Ecotrace/Autenticacao", {401, R"({"error":"negado"})"});
    EXPECT_FALSE(cliente->CancelaPesoMortoEcotraceMETODO());
    const auto l = logs();
    // Three rows for the refused logins, then a fourth that closes the operation with the text
    // about the token.
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0].envio,
              QStringLiteral("Não foi possível autenticar o serviço. Verifique as credenciais cadastradas. "));
    // This document has a space after each colon and comma, unlike the one logged after a timeout,
    // so the two cannot be compared as the same text.
    EXPECT_EQ(l[0].retorno, QStringLiteral(R"({"msg": "negado", "success": false})"));
    EXPECT_EQ(l[3].envio, QStringLiteral("Problema com a geração do Token"));
    EXPECT_TRUE(stub.recebidos("/CancelaPesoMorto").isEmpty());
}

// This query logs in at another path, without the company's tax number, and sends the token as a
// standard Authorization header.
TEST_F(EcotraceClienteTest, TheSequentialQueryUsesABearerToken)
{
    stub.responde("/auth/get-token", {200, R"({"token":"ia-9"})"});
    stub.responde("/api/sequencial", {200, R"({"success":true,"sequence":17})"});
    QString resultado;
    EXPECT_TRUE(cliente->ConsultaSequencialMETODO_IA(QStringLiteral("17"), 2, resultado, QDate(2024, 5, 3)));
    // The out parameter receives the answer's body exactly as the service sent it, not a value
    // picked from it.
    EXPECT_EQ(resultado, QStringLiteral(R"({"success":true,"sequence":17})"));
    const auto login = stub.recebidos("/auth/get-token");
    ASSERT_EQ(login.size(), 1);
    EXPECT_FALSE(QJsonDocument::fromJson(login[0].corpo).object().contains("cnpj"));
    const auto consulta = stub.recebidos("/api/sequencial");
    ASSERT_EQ(consulta.size(), 1);
    EXPECT_EQ(consulta[0].consulta, "sequenceNr=17&sideNr=2&slaughterDt=2024-05-03");
    EXPECT_EQ(consulta[0].cabecalho("Authorization"), "Bearer ia-9");
}

// Two open queries become one document: the schedule row gives the outer object, and the invoices
// are nested inside it as an array.
TEST_F(EcotraceClienteTest, TheScheduleGoesAsOneArrayWithItsInvoices)
{
    stub.responde("/EscalaAbate", {200, R"({"success":true})"});
    db::Query escala(db.get(), QStringLiteral("Q_Escala"));
    // Only four columns are supplied. Text members without a column still go out, as empty
    // strings: cnpj_emp_destino is "".
    escala.setSql(QStringLiteral("SELECT 'OP 1' AS numero_ordem_producao, DATE '2024-05-03' AS data_abate, "
                                 "'Sítio Boa Vista' AS propriedade_rural, 30 AS quantidade"));
    escala.open();
    db::Query notas(db.get(), QStringLiteral("Q_Notas"));
    notas.setSql(QStringLiteral("SELECT 'K 1' AS chave_acesso, '10' AS numero_nota_fiscal_produtor, '1' AS serie"));
    notas.open();
    EXPECT_TRUE(cliente->EscalaAbateEcotraceMETODO(escala, notas));
    const auto pedidos = stub.recebidos("/EscalaAbate");
    ASSERT_EQ(pedidos.size(), 1);
    const QString corpo = QString::fromUtf8(pedidos[0].corpo);
    EXPECT_TRUE(corpo.startsWith(QStringLiteral(R"([{"nr_op":"OP 1","dt_abate":"2024-05-03","cnpj_emp_destino":"",)"
                                                R"("faz_nome":"Sítio Boa Vista",)")))
        << corpo.toStdString();
    EXPECT_TRUE(corpo.contains(QStringLiteral(R"("qtde":30,)")));
    EXPECT_TRUE(corpo.endsWith(
        QStringLiteral(R"("id_monitoramento":"","notas_fiscais":[{"chave":"K 1","numero":"10","serie":"1"}]}])")))
        << corpo.toStdString();
    // Replacing escapes in a finished document could damage its syntax, so the body is parsed once
    // more as a whole.
    EXPECT_FALSE(QJsonDocument::fromJson(pedidos[0].corpo).isNull()) << "still JSON";
}

// ---- the registry ----

TEST_F(EcotraceClienteTest, TheRegistryIsReadByNameOrById)
{
    // The apostrophe in the name, doubled for SQL, checks that a lookup by name copes with a quote
    // in its text.
    const int outra =
        scalar(QStringLiteral("INSERT INTO vegra_mat.integracao_api (nome, url, usuario) "
                              "VALUES ('O''Brien', 'https://eco.example', 'x') RETURNING id_integracao_api"))
            .toInt();
    // An id of 0 means lookup by name. Host and port are cut out of the stored URL, and the tax
    // number comes from the company row.
    const TFMXAutenticacao porNome(*db, 0, QStringLiteral("ECOTRACE"), kEmpresa);
    EXPECT_EQ(porNome.CNPJ(), QStringLiteral("12345678000190"));
    EXPECT_EQ(porNome.HOST(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(porNome.PORTA(), QString::number(stub.porta()));
    EXPECT_EQ(porNome.SENHA(), kSenha);
    // Both an id and a name are given, and they point to different entries: the id wins, so the
    // values are those of O'Brien.
    const TFMXAutenticacao porId(*db, outra, QStringLiteral("ECOTRACE"), kEmpresa);
    EXPECT_EQ(porId.HOST(), QStringLiteral("eco.example"));
    // A URL without a port gives an empty text; the default port of https is not filled in.
    EXPECT_EQ(porId.PORTA(), QString());
    EXPECT_EQ(porId.EMAIL(), QStringLiteral("x"));

    sql(QStringLiteral("INSERT INTO vegra_mat.integracao_recurso (id_integracao_api, nome_recurso, stored_procedure) "
                       "VALUES (%1, 'AtualizaPeso', ' https://eco.example/peso ')")
            .arg(outra));
    // The stored name is 'O''Brien' and the search uses lower case, so names match whatever their
    // case.
    TFMXRecursosAPI aspas(*db, 0, QStringLiteral("o'brien"));
    // The address was stored with a space on each side and comes back trimmed.
    EXPECT_EQ(aspas.AtualizaPeso(), QStringLiteral("https://eco.example/peso"));
    EXPECT_GT(aspas.ULTIMOIDINTEGRACAO(), 0);
    TFMXRecursosAPI porIdRecurso(*db, idApi, QStringLiteral("nome ignorado"));
    EXPECT_EQ(porIdRecurso.AtualizaPeso(), stub.url() + QStringLiteral("/AtualizaPeso"));
    EXPECT_EQ(porIdRecurso.ULTIMOIDINTEGRACAO(), recursos["AtualizaPeso"]);
    // This API has no CancelaPeso resource. The failed lookup also resets the last id to 0, so the
    // id of the earlier AtualizaPeso is not mistaken for it.
    EXPECT_THROW(aspas.CancelaPeso(), db::Error);
    EXPECT_EQ(aspas.ULTIMOIDINTEGRACAO(), 0);

    sql(QStringLiteral("DELETE FROM vegra_mat.integracao_recurso WHERE id_integracao_api = %1; "
                       "DELETE FROM vegra_mat.integracao_api WHERE id_integracao_api = %1")
            .arg(outra));
    sql(QStringLiteral("UPDATE vegra_mat.integracao_api SET url = ' '"));
    try {
        // The address is checked while the object is being built, so a blank one raises before any
        // accessor can be used.
        TFMXAutenticacao semUrl(*db, 0, QStringLiteral("ECOTRACE"), kEmpresa);
        FAIL() << "no error";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Atenção! URL não informada na API ECOTRACE"));
    }
}

// A usable base address has http or https, a host and an explicit port that is neither 0 nor
// 70000. A lone trailing slash is accepted, but a path or a user and password is not.
TEST(EcotraceEndereco, OnlySchemeHostAndPortAreUsable)
{
    const struct
    {
        const char* url;
        bool valido;
    } casos[] = {
        {"https://eco.example:8443", true},   {"http://127.0.0.1:9/", true},
        {"https://eco.example", false},       {"https://eco.example:0", false},
        {"https://eco.example:70000", false}, {"https://eco.example:8443/api", false},
        {"ftp://eco.example:21", false},      {"https://u:p@eco.example:8443", false},
        {"eco.example:8443", false},          {"", false},
    };
    for (const auto& c : casos) {
        const QString problema =
            integracoes::problemaEnderecoBase(QString::fromLatin1(c.url), QStringLiteral("ECOTRACE"));
        // An empty text means the address is accepted; otherwise the text says what is wrong with
        // it.
        EXPECT_EQ(problema.isEmpty(), c.valido) << c.url;
        EXPECT_FALSE(problema.contains(QStringLiteral(":p@"))) << c.url;
    }
}

} // namespace
