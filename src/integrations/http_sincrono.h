#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace integracoes {

// One HTTP request to an outside service.
struct PedidoHttp
{
    QByteArray metodo = "GET"; // GET, POST, PUT, DELETE
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> cabecalhos;
    QByteArray corpo;
    // Basic authentication; sent in the Authorization header only, never logged.
    QString usuario;
    QString senha;
    int tempoConexaoMs = 30000;              // until the service accepts the connection
    int tempoLeituraMs = 30000;              // from then until the whole answer arrived
    qint64 maximoResposta = 8 * 1024 * 1024; // a larger answer is no answer of these services
};

// What came back. A transport failure (refused, time-out, TLS refused) has no status.
struct RespostaHttp
{
    bool transporteOk = false;
    int status = 0;
    QByteArray corpo;
    QString erro; // the failure's text: transport failure, or the HTTP reason of an error status

    bool sucesso() const { return transporteOk && status >= 200 && status < 300; }
    bool erroHttp() const { return transporteOk && status >= 400; }
};

// Sends a request and waits for its answer. The calling thread is blocked and runs none of its
// events meanwhile (a screen waiting for a service must not take a scale reading or a key in
// between): the exchange runs on a network thread of its own. TLS certificate checks are Qt's and
// are never switched off. Safe to call from any thread.
// Only a whole answer counts: a wait that ran out, a connection cut in the middle or an answer
// over maximoResposta is a transport failure, whatever status line came first. Redirects are not
// followed (credentials never go to a host the answer names), no proxy is used, and a header with
// a control character is refused before anything is sent.
RespostaHttp executa(const PedidoHttp& pedido);

// The request's URL as it may be logged: without user, password or query values.
QString urlParaLog(const QUrl& url);

} // namespace integracoes
