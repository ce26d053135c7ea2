/*
 * Drives integracoes::executa, the blocking HTTP exchange, against servers on loopback and judges
 * the answer it returns. ServicoStub plays a service that answers by path and records what it
 * received; PeerCru plays a peer that sends scripted raw bytes, for answers that break off, never
 * end or redirect. A server has to exist before its request is built, since its port goes into the
 * URL, and its counters are read after the call returns. The servers work beside the calling
 * thread, which is blocked during the exchange. The last test checks the form of URL meant for
 * logs and needs no server.
 */
#include "integrations/http_sincrono.h"
#include "servico_stub.h"

#include <QCoreApplication>
#include <QTimer>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using integracoes::PedidoHttp;

namespace {

// Joins the path to the stub's address before QUrl parses it, so caminho may carry a query as
// well, as in "/api/x?k=v%20w".
PedidoHttp pedido(const ServicoStub& stub, const char* caminho, QByteArray metodo = "POST")
{
    PedidoHttp p;
    p.metodo = std::move(metodo);
    p.url = QUrl(stub.url() + QLatin1String(caminho));
    p.corpo = R"({"a":1})";
    p.cabecalhos << qMakePair(QByteArray("Content-Type"), QByteArray("application/json"));
    // A test that wants a timeout lowers the read wait afterwards; the others leave both at two
    // seconds, ample on loopback.
    p.tempoConexaoMs = 2000;
    p.tempoLeituraMs = 2000;
    return p;
}

TEST(HttpSincrono, SendsTheRequestAndReturnsTheAnswer)
{
    ServicoStub stub;
    stub.responde("/api/x", {201, R"({"ok":true})"});
    // The query is already percent-encoded and must arrive as it stands: v%20w, neither decoded
    // nor encoded again to v%2520w.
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
    // HTTP header names have no case: this one is asked in lower case though pedido() sets it
    // capitalised.
    EXPECT_EQ(recebidos[0].cabecalho("content-type"), "application/json");
    EXPECT_EQ(recebidos[0].cabecalho("Authorization"), "Basic " + QByteArray("ana@x.com:s3nh@:").toBase64());
}

// Every way an exchange can go wrong comes back as an answer, never as a hang or a throw.
TEST(HttpSincrono, FailuresComeBackAsAnswers)
{
    // transporteOk tells a whole HTTP answer, whatever its status, from an exchange that did not
    // finish; the latter carries status 0.
    struct Caso
    {
        const char* nome;
        ServicoStub::Resposta resposta;
        bool transporteOk;
        int status;
    };
    // After status, body and content type, a Resposta takes the delay in milliseconds and whether
    // to drop the connection.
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
        // Far below the 1500 ms delay of the slow case, which therefore runs out of time; the
        // other cases answer at once.
        p.tempoLeituraMs = 300;
        const auto r = integracoes::executa(p);
        EXPECT_FALSE(r.sucesso());
        EXPECT_EQ(r.transporteOk, c.transporteOk);
        EXPECT_EQ(r.status, c.status);
        // An error text is due for an HTTP error status too, not just when the transport failed.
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
    // Taken down after its address went into the request, so the call aims at a port where the
    // stub no longer listens.
    stub.derruba();
    const auto r = integracoes::executa(p);
    EXPECT_FALSE(r.transporteOk);
    EXPECT_FALSE(r.erro.isEmpty());

    PedidoHttp semHost;
    // A URL with neither scheme nor host has to come back as a failed answer as well.
    semHost.url = QUrl(QStringLiteral("/so/um/caminho"));
    EXPECT_FALSE(integracoes::executa(semHost).transporteOk);
}

// The waiting thread runs none of its own events: a timer due meanwhile fires only afterwards.
TEST(HttpSincrono, TheCallerRunsNoEventsWhileItWaits)
{
    ServicoStub stub;
    // The 200 ms delay keeps the caller waiting long enough for a due timer to fire, were its
    // events being run.
    stub.responde("/r", {200, "{}", "application/json", 200});
    bool disparou = false;
    QTimer::singleShot(0, [&] { disparou = true; });
    const auto r = integracoes::executa(pedido(stub, "/r"));
    EXPECT_TRUE(r.sucesso());
    EXPECT_FALSE(disparou);
    // Shows the timer was held back and not lost: it fires as soon as this thread runs its events.
    QCoreApplication::processEvents();
    EXPECT_TRUE(disparou);
}

// A peer that speaks raw bytes on loopback, on a thread of its own (the caller is blocked while it
// waits): it reads each request's head, keeps it, and answers with what the case's script does.
class PeerCru
{
public:
    using Roteiro = std::function<void(int socket)>;

    explicit PeerCru(Roteiro roteiro) : roteiro_(std::move(roteiro))
    {
        escuta_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and the system picks a free one; getsockname() then tells
        // which.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(escuta_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(escuta_, 4);
        socklen_t n = sizeof a;
        ::getsockname(escuta_, reinterpret_cast<sockaddr*>(&a), &n);
        porta_ = ntohs(a.sin_port);
        // Started in the constructor's body, when all members are initialised, including fim_ and
        // pedidos_, which are declared after thread_.
        thread_ = std::thread([this] { atende(); });
    }
    // Sets fim_ before shutting the socket down, so the loop ends whether it is in accept() or in
    // a script. The join waits for a running script to finish, up to 1500 ms for the silent one
    // below.
    ~PeerCru()
    {
        fim_ = true;
        ::shutdown(escuta_, SHUT_RDWR);
        ::close(escuta_);
        thread_.join();
    }
    QString url(const char* caminho) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(porta_).arg(QLatin1String(caminho));
    }
    int pedidos() const { return pedidos_; }
    QByteArray cabecas() const { return cabecas_; }
    std::atomic<long long> enviados{0};

private:
    void atende()
    {
        while (!fim_) {
            const int c = ::accept(escuta_, nullptr, nullptr);
            if (c < 0)
                return;
            QByteArray cabeca;
            char b[4096];
            // A head may come in several pieces, so reading goes on until its blank line or until
            // the client closes.
            while (!cabeca.contains("\r\n\r\n")) {
                const ssize_t n = ::recv(c, b, sizeof b, 0);
                if (n <= 0)
                    break;
                cabeca.append(b, int(n));
            }
            cabecas_ += cabeca;
            // Counted before the script answers: a client that has its answer is already in the
            // count.
            ++pedidos_;
            roteiro_(c);
            ::close(c);
        }
    }

    Roteiro roteiro_;
    int escuta_ = -1;
    quint16 porta_ = 0;
    std::thread thread_;
    std::atomic<bool> fim_{false};
    std::atomic<int> pedidos_{0};
    QByteArray cabecas_;
};

// MSG_NOSIGNAL turns a write to a client that has gone into an error; without it SIGPIPE could end
// the test process.
void envia(int socket, const QByteArray& bytes)
{
    ::send(socket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
}

// Answers that are not whole are no answers: a wait that runs out after the status line, a
// connection cut in the middle of the body, a body without end. None of them may pass for success.
TEST(HttpSincrono, OnlyAWholeAnswerCounts)
{
    // A null roteiro selects the endless script built in the loop; a null erro leaves the error
    // text unchecked.
    struct Caso
    {
        const char* nome;
        PeerCru::Roteiro roteiro;
        const char* erro;
    };
    const Caso casos[] = {
        {"status line, then silence",
         [](int s) {
             // Announces 40 bytes and sends 4, then stays silent with the connection open.
             envia(s, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 40\r\n\r\n{\"a\"");
             std::this_thread::sleep_for(std::chrono::milliseconds(1500));
         },
         "leitura"},
        {"cut in the middle of the body",
         [](int s) { envia(s, "HTTP/1.1 200 OK\r\nContent-Length: 40\r\n\r\n{\"success\": true"); }, nullptr},
        {"a body without end", nullptr, "maior"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The script needs the server and the server is built from the script, so the script holds
        // a reference to this pointer, which is filled before the request goes out.
        PeerCru* peer = nullptr;
        PeerCru::Roteiro roteiro = c.roteiro;
        if (!roteiro)
            roteiro = [&peer](int s) {
                // With no Content-Length the body lasts until the connection closes, so the
                // client's own size limit has to end it.
                envia(s, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n");
                const QByteArray bloco(64 * 1024, ' ');
                // Bounded: 64 MB at most, whatever the client does.
                for (int i = 0; i < 1024 && ::send(s, bloco.constData(), size_t(bloco.size()), MSG_NOSIGNAL) > 0; ++i)
                    peer->enviados += bloco.size();
            };
        PeerCru servidor(roteiro);
        peer = &servidor;
        PedidoHttp p;
        p.url = QUrl(servidor.url("/r"));
        p.tempoConexaoMs = 2000;
        p.tempoLeituraMs = 400;
        // 1 MB is 16 blocks of 64 KB; the endless body passes it with the next one.
        p.maximoResposta = 1024 * 1024;
        const auto r = integracoes::executa(p);
        EXPECT_FALSE(r.transporteOk);
        EXPECT_FALSE(r.sucesso());
        // The part of a body that did arrive is not handed over.
        EXPECT_TRUE(r.corpo.isEmpty());
        if (c.erro)
            EXPECT_TRUE(r.erro.contains(QLatin1String(c.erro))) << r.erro.toStdString();
    }
}

// Credentials never leave for a host an answer names, nor through a proxy from the environment; a
// header value with a line end never becomes a header of its own.
TEST(HttpSincrono, CredentialsStayWithTheServiceTheyAreFor)
{
    // Would answer 200 if the redirect were followed, so following it would show both in the
    // status and in this count.
    PeerCru outro([](int s) { envia(s, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}"); });
    const QString destino = outro.url("/roubo");
    PeerCru servico([destino](int s) {
        envia(s, "HTTP/1.1 302 Found\r\nLocation: " + destino.toLatin1() + "\r\nContent-Length: 0\r\n\r\n");
    });
    PedidoHttp p;
    p.url = QUrl(servico.url("/login"));
    p.usuario = QStringLiteral("estacao");
    p.senha = QStringLiteral("segredo");
    p.cabecalhos << qMakePair(QByteArray("x-access-token"), QByteArray("tok"));
    p.tempoConexaoMs = 2000;
    p.tempoLeituraMs = 2000;
    const auto r = integracoes::executa(p);
    EXPECT_FALSE(r.sucesso());
    EXPECT_EQ(r.status, 302);
    EXPECT_EQ(servico.pedidos(), 1);
    EXPECT_EQ(outro.pedidos(), 0) << outro.cabecas().toStdString();

    // A proxy named by the environment is not used.
    PeerCru proxy([](int s) { envia(s, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}"); });
    PeerCru direto([](int s) { envia(s, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}"); });
    // Set for this one call and removed right after, so that the rest of the process does not see
    // it.
    qputenv("http_proxy", proxy.url("").toLatin1());
    PedidoHttp viaProxy = p;
    viaProxy.url = QUrl(direto.url("/x"));
    viaProxy.cabecalhos.clear();
    EXPECT_TRUE(integracoes::executa(viaProxy).sucesso());
    qunsetenv("http_proxy");
    EXPECT_EQ(proxy.pedidos(), 0);
    EXPECT_EQ(direto.pedidos(), 1);

    // A token with a line end in it, as a service's JSON could carry.
    PedidoHttp injetado = viaProxy;
    injetado.cabecalhos << qMakePair(QByteArray("x-access-token"), QByteArray("abc\r\nX-Outro: 1"));
    const auto recusado = integracoes::executa(injetado);
    EXPECT_FALSE(recusado.transporteOk);
    EXPECT_TRUE(recusado.erro.contains(QLatin1String("x-access-token"))) << recusado.erro.toStdString();
    // Still 1 from the call before: the request was refused before reaching the server.
    EXPECT_EQ(direto.pedidos(), 1);
}

TEST(HttpSincrono, LoggedUrlsCarryNoCredentialsNorQueryValues)
{
    EXPECT_EQ(integracoes::urlParaLog(QUrl(QStringLiteral("https://u:p@h.example:8443/x/y?token=abc"))),
              QStringLiteral("https://h.example:8443/x/y"));
}

} // namespace
