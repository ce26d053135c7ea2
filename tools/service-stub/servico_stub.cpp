/*
 * Runs a small scripted HTTP server on a worker thread, while callers on other threads script its
 * answers and read back what it received. The constructor starts the thread and waits there until
 * the port is known. Each connection's bytes are then gathered, cut into requests, recorded,
 * passed to the callback and answered from the queue, the fixed answer or the default, in that
 * order. The mutex guards the scripts and the record; the server and its sockets are touched on
 * the worker thread only.
 */
#include "servico_stub.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <future>

namespace {

QByteArray textoStatus(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    // Only the phrase is generic here; the status line still carries the real number, so 418 goes
    // out as "418 Status".
    default: return "Status";
    }
}

} // namespace

QByteArray ServicoStub::Pedido::cabecalho(const QByteArray& nome) const
{
    for (const auto& [n, v] : cabecalhos)
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

ServicoStub::ServicoStub(quint16 porta)
{
    thread_.setObjectName(QStringLiteral("service-stub"));
    // Created without a parent, because Qt refuses to move an object that has one to another
    // thread.
    contexto_ = new QObject;
    contexto_->moveToThread(&thread_);
    thread_.start();
    std::promise<quint16> escutando;
    QMetaObject::invokeMethod(
        contexto_,
        [this, porta, &escutando] {
            // Built inside the queued call so that the server belongs to the worker thread, like
            // its parent.
            servidor_ = new QTcpServer(contexto_);
            if (!servidor_->listen(QHostAddress::LocalHost, porta)) {
                escutando.set_value(0);
                return;
            }
            QObject::connect(servidor_, &QTcpServer::newConnection, contexto_, [this] { atende(); });
            escutando.set_value(servidor_->serverPort());
        },
        Qt::QueuedConnection);
    // Blocks until the worker has tried to listen, which also keeps the promise captured by
    // reference alive. A result of 0 means that listening failed.
    porta_ = escutando.get_future().get();
}

ServicoStub::~ServicoStub()
{
    // The context must be deleted on its own thread, taking the server and sockets with it, while
    // the event loop still runs; hence the blocking call before quit(). Run from the stub's own
    // thread, it would deadlock.
    QMetaObject::invokeMethod(
        contexto_, [this] { delete contexto_; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

void ServicoStub::responde(const QByteArray& caminho, const Resposta& resposta)
{
    QMutexLocker trava(&mutex_);
    // Replaces an earlier fixed answer, but leaves queued ones in place to be used first.
    fixas_[caminho] = resposta;
}

void ServicoStub::respondeUmaVez(const QByteArray& caminho, const Resposta& resposta)
{
    QMutexLocker trava(&mutex_);
    filas_[caminho].push_back(resposta);
}

void ServicoStub::respostaPadrao(const Resposta& resposta)
{
    QMutexLocker trava(&mutex_);
    padrao_ = resposta;
}

QList<ServicoStub::Pedido> ServicoStub::recebidos() const
{
    QMutexLocker trava(&mutex_);
    return recebidos_;
}

QList<ServicoStub::Pedido> ServicoStub::recebidos(const QByteArray& caminho) const
{
    QMutexLocker trava(&mutex_);
    QList<Pedido> deles;
    for (const Pedido& p : recebidos_)
        if (p.caminho == caminho)
            deles << p;
    return deles;
}

void ServicoStub::esquece()
{
    QMutexLocker trava(&mutex_);
    recebidos_.clear();
}

void ServicoStub::derruba()
{
    // Blocks until the sockets are aborted, so it must not be called from aoReceber, which runs on
    // the stub's thread.
    QMetaObject::invokeMethod(
        contexto_,
        [this] {
            servidor_->close();
            for (QTcpSocket* s : contexto_->findChildren<QTcpSocket*>())
                s->abort();
        },
        Qt::BlockingQueuedConnection);
}

ServicoStub::Resposta ServicoStub::respostaPara(const QByteArray& caminho)
{
    QMutexLocker trava(&mutex_);
    auto fila = filas_.find(caminho);
    // A used-up queue stays in the map, so emptiness is checked too. With A and B queued and C
    // fixed, four requests get A, B, C, C.
    if (fila != filas_.end() && !fila->second.empty()) {
        Resposta r = fila->second.front();
        fila->second.pop_front();
        return r;
    }
    auto fixa = fixas_.find(caminho);
    return fixa != fixas_.end() ? fixa->second : padrao_;
}

void ServicoStub::atende()
{
    // One signal may stand for several waiting connections, so all are drained.
    while (QTcpSocket* socket = servidor_->nextPendingConnection()) {
        socket->setParent(contexto_);
        // One buffer per connection, shared with the handler, keeps partial requests between
        // reads.
        auto dados = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, dados] {
            dados->append(socket->readAll());
            // One read may hold several requests or only part of one; the loop ends when no
            // complete request is left.
            for (;;) {
                const int fim = dados->indexOf("\r\n\r\n");
                if (fim < 0)
                    return;
                const QList<QByteArray> linhas = dados->left(fim).split('\n');
                Pedido p;
                const QList<QByteArray> inicio = linhas.value(0).trimmed().split(' ');
                p.metodo = inicio.value(0);
                const QByteArray alvo = inicio.value(1);
                // For "/a?x=1" the mark is at 2, giving path "/a" and query "x=1".
                const int interrogacao = alvo.indexOf('?');
                p.caminho = interrogacao < 0 ? alvo : alvo.left(interrogacao);
                p.consulta = interrogacao < 0 ? QByteArray() : alvo.mid(interrogacao + 1);
                qsizetype tamanho = 0;
                for (int i = 1; i < linhas.size(); ++i) {
                    const QByteArray linha = linhas[i].trimmed();
                    const int doisPontos = linha.indexOf(':');
                    if (doisPontos <= 0)
                        continue;
                    const QByteArray nome = linha.left(doisPontos).trimmed();
                    const QByteArray valor = linha.mid(doisPontos + 1).trimmed();
                    p.cabecalhos << qMakePair(nome, valor);
                    if (nome.compare("content-length", Qt::CaseInsensitive) == 0)
                        tamanho = valor.toLongLong();
                }
                // With 60 bytes before the blank line and a length of 10, it waits for 74 bytes.
                // Nothing is removed until then, so the headers are parsed again on the next read.
                if (dados->size() < fim + 4 + tamanho)
                    return; // the body is still coming
                p.corpo = dados->mid(fim + 4, tamanho);
                dados->remove(0, fim + 4 + tamanho);
                {
                    // The lock ends before the callback, which may therefore call methods that
                    // take this non-recursive mutex.
                    QMutexLocker trava(&mutex_);
                    recebidos_ << p;
                }
                if (aoReceber)
                    aoReceber(p);
                // Chosen after the callback, so an answer scripted there already applies to this
                // request.
                const Resposta r = respostaPara(p.caminho);
                // Holds its own copy of the answer, and a guarded pointer because the socket may
                // be gone once a delay ends.
                auto escreve = [socket = QPointer<QTcpSocket>(socket), r] {
                    if (!socket)
                        return;
                    if (r.fechaSemResposta) {
                        socket->abort();
                        return;
                    }
                    QByteArray saida = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + textoStatus(r.status) +
                                       "\r\nContent-Type: " + r.tipo +
                                       "\r\nContent-Length: " + QByteArray::number(r.corpo.size()) +
                                       "\r\nConnection: keep-alive\r\n\r\n" + r.corpo;
                    socket->write(saida);
                };
                if (r.atrasoMs > 0)
                    QTimer::singleShot(r.atrasoMs, socket, escreve);
                else
                    escreve();
            }
        });
    }
}
