#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QThread>

#include <deque>
#include <functional>
#include <map>

class QTcpServer;

// A stand-in for the outside web services on loopback, for the tests and for people trying the
// station without the real services. It records every request and answers as scripted: an
// answer per path (sticky), answers queued for the next requests to a path, a delay, a status,
// any body, or the connection closed without an answer. It runs on a thread of its own, so a
// caller that blocks its thread waiting for the answer still gets one.
class ServicoStub
{
public:
    struct Resposta
    {
        int status = 200;
        QByteArray corpo;
        QByteArray tipo = "application/json";
        int atrasoMs = 0;           // before the answer is written
        bool fechaSemResposta = false; // the service drops the connection
    };

    struct Pedido
    {
        QByteArray metodo;
        QByteArray caminho;  // without the query
        QByteArray consulta; // the raw query, without '?'
        QList<QPair<QByteArray, QByteArray>> cabecalhos;
        QByteArray corpo;

        // The first header of that name (case-insensitive), empty when absent.
        QByteArray cabecalho(const QByteArray& nome) const;
    };

    // Listens on 127.0.0.1, on the port given or any free one (0).
    explicit ServicoStub(quint16 porta = 0);
    ~ServicoStub();
    ServicoStub(const ServicoStub&) = delete;
    ServicoStub& operator=(const ServicoStub&) = delete;

    quint16 porta() const { return porta_; }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(porta_); }

    // The answer to every request to the path from now on.
    void responde(const QByteArray& caminho, const Resposta& resposta);
    // An answer for the next request to the path only; several queue up, before the sticky one.
    void respondeUmaVez(const QByteArray& caminho, const Resposta& resposta);
    // For paths with no answer of their own (404 with an empty body unless set).
    void respostaPadrao(const Resposta& resposta);

    QList<Pedido> recebidos() const;
    QList<Pedido> recebidos(const QByteArray& caminho) const;
    void esquece();

    // Stops listening and drops its connections: the service is down. Cannot be restarted.
    void derruba();

    // Called for every request as it is recorded (on the stub's thread).
    std::function<void(const Pedido&)> aoReceber;

private:
    void atende(); // on the stub's thread
    Resposta respostaPara(const QByteArray& caminho);

    QThread thread_;
    QObject* contexto_ = nullptr;
    QTcpServer* servidor_ = nullptr;
    quint16 porta_ = 0;

    mutable QMutex mutex_;
    std::map<QByteArray, Resposta> fixas_;
    std::map<QByteArray, std::deque<Resposta>> filas_;
    Resposta padrao_{404, {}, "text/plain", 0, false};
    QList<Pedido> recebidos_;
};
