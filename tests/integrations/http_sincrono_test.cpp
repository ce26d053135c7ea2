#include "integrations/http_sincrono.h"
#include "servico_stub.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

using integracoes::PedidoHttp;

namespace {

PedidoHttp pedido(const ServicoStub& stub, const char* caminho, QByteArray metodo = "POST")
{
    PedidoHttp p;
    p.metodo = std::move(metodo);
    p.url = QUrl(stub.url() + QLatin1String(caminho));
    p.corpo = R"({"a":1})";
    p.cabecalhos << qMakePair(QByteArray("Content-Type"), QByteArray("application/json"));
    p.tempoConexaoMs = 2000;
    p.tempoLeituraMs = 2000;
    return p;
}

TEST(HttpSincrono, SendsTheRequestAndReturnsTheAnswer)
{
    ServicoStub stub;
    stub.responde("/api/x", {201, R"({"ok":true})"});
    PedidoHttp p = pedido(stub, "/api/x?k=v%20w", "PUT");
    p.usuario = QStringLiteral("ana@x.com");
    p.senha = QStringLiteral("s3nh@:");
    const auto r = integracoes::executa(p);
    EXPECT_TRUE(r.sucesso());
    EXPECT_EQ(r.status, 201);
    EXPECT_EQ(r.corpo, R"({"ok":true})");

    const auto recebidos = stub.recebidos("/api/x");
    ASSERT_EQ(recebidos.size(), 1);
    EXPECT_EQ(recebidos[0].metodo, "PUT");
    EXPECT_EQ(recebidos[0].consulta, "k=v%20w");
    EXPECT_EQ(recebidos[0].corpo, R"({"a":1})");
    EXPECT_EQ(recebidos[0].cabecalho("content-type"), "application/json");
    EXPECT_EQ(recebidos[0].cabecalho("Authorization"), "Basic " + QByteArray("ana@x.com:s3nh@:").toBase64());
}

// Every way an exchange can go wrong comes back as an answer, never as a hang or a throw.
TEST(HttpSincrono, FailuresComeBackAsAnswers)
{
    struct Caso
    {
        const char* nome;
        ServicoStub::Resposta resposta;
        bool transporteOk;
        int status;
    };
    const Caso casos[] = {
        {"error status keeps its body", {500, R"({"error":"x"})"}, true, 500},
        {"no route", {404, {}}, true, 404},
        {"slow beyond the read wait", {200, "{}", "application/json", 1500}, false, 0},
        {"connection dropped", {200, {}, "application/json", 0, true}, false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ServicoStub stub;
        stub.responde("/r", c.resposta);
        PedidoHttp p = pedido(stub, "/r");
        p.tempoLeituraMs = 300;
        const auto r = integracoes::executa(p);
        EXPECT_FALSE(r.sucesso());
        EXPECT_EQ(r.transporteOk, c.transporteOk);
        EXPECT_EQ(r.status, c.status);
        EXPECT_FALSE(r.erro.isEmpty());
        if (c.status == 500) {
            EXPECT_EQ(r.corpo, R"({"error":"x"})");
        }
    }
    // Slow: the text says which wait ran out.
    ServicoStub lento;
    lento.responde("/r", {200, "{}", "application/json", 1500});
    PedidoHttp p = pedido(lento, "/r");
    p.tempoLeituraMs = 200;
    EXPECT_TRUE(integracoes::executa(p).erro.contains(QStringLiteral("leitura")));
}

TEST(HttpSincrono, AServiceThatIsDownIsATransportFailure)
{
    ServicoStub stub;
    const PedidoHttp p = pedido(stub, "/r");
    stub.derruba();
    const auto r = integracoes::executa(p);
    EXPECT_FALSE(r.transporteOk);
    EXPECT_FALSE(r.erro.isEmpty());

    PedidoHttp semHost;
    semHost.url = QUrl(QStringLiteral("/so/um/caminho"));
    EXPECT_FALSE(integracoes::executa(semHost).transporteOk);
}

// The waiting thread runs none of its own events: a timer due meanwhile fires only afterwards.
TEST(HttpSincrono, TheCallerRunsNoEventsWhileItWaits)
{
    ServicoStub stub;
    stub.responde("/r", {200, "{}", "application/json", 200});
    bool disparou = false;
    QTimer::singleShot(0, [&] { disparou = true; });
    const auto r = integracoes::executa(pedido(stub, "/r"));
    EXPECT_TRUE(r.sucesso());
    EXPECT_FALSE(disparou);
    QCoreApplication::processEvents();
    EXPECT_TRUE(disparou);
}

TEST(HttpSincrono, LoggedUrlsCarryNoCredentialsNorQueryValues)
{
    EXPECT_EQ(integracoes::urlParaLog(QUrl(QStringLiteral("https://u:p@h.example:8443/x/y?token=abc"))),
              QStringLiteral("https://h.example:8443/x/y"));
}

} // namespace
