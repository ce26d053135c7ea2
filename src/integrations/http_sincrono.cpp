#include "integrations/http_sincrono.h"

#include "integrations/log.h"

#include <QMetaObject>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <future>

namespace integracoes {

namespace {

// The network thread: one access manager living in a thread of its own, started on first use
// and kept for the process (connections to a service are reused between requests).
class RedeThread
{
public:
    static RedeThread& instancia()
    {
        static RedeThread rede;
        return rede;
    }

    RespostaHttp executa(const PedidoHttp& pedido)
    {
        auto promessa = std::make_shared<std::promise<RespostaHttp>>();
        std::future<RespostaHttp> futuro = promessa->get_future();
        QMetaObject::invokeMethod(
            contexto_, [this, pedido, promessa] { inicia(pedido, promessa); }, Qt::QueuedConnection);
        return futuro.get();
    }

private:
    RedeThread()
    {
        thread_.setObjectName(QStringLiteral("station-http"));
        contexto_ = new QObject;
        contexto_->moveToThread(&thread_);
        thread_.start();
    }

    ~RedeThread()
    {
        QMetaObject::invokeMethod(
            contexto_,
            [this] {
                delete rede_;
                rede_ = nullptr;
                delete contexto_;
            },
            Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    // On the network thread.
    void inicia(const PedidoHttp& pedido, const std::shared_ptr<std::promise<RespostaHttp>>& promessa)
    {
        if (!rede_) {
            rede_ = new QNetworkAccessManager;
            // The services are reached directly: a proxy from the environment would see the
            // credentials of a plain http address.
            rede_->setProxy(QNetworkProxy::NoProxy);
        }
        QNetworkRequest req(pedido.url);
        for (const auto& [nome, valor] : pedido.cabecalhos)
            req.setRawHeader(nome, valor);
        if (!pedido.usuario.isEmpty() || !pedido.senha.isEmpty())
            req.setRawHeader("Authorization",
                             "Basic " + (pedido.usuario + QLatin1Char(':') + pedido.senha).toUtf8().toBase64());
        // The whole exchange is bounded by both waits; Qt's own transfer timeout covers a
        // service that accepts and then says nothing.
        req.setTransferTimeout(pedido.tempoConexaoMs + pedido.tempoLeituraMs);
        // A redirect comes back as the answer it is: the Authorization and token headers must never
        // follow it to the host it names.
        req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

        QNetworkReply* reply = nullptr;
        if (pedido.metodo == "GET")
            reply = rede_->get(req);
        else if (pedido.metodo == "POST")
            reply = rede_->post(req, pedido.corpo);
        else if (pedido.metodo == "PUT")
            reply = rede_->put(req, pedido.corpo);
        else
            reply = rede_->sendCustomRequest(req, pedido.metodo, pedido.corpo);

        // Connect time-out: until the first byte of the answer, or the request fully sent.
        auto* conexao = new QTimer(reply);
        conexao->setSingleShot(true);
        conexao->start(pedido.tempoConexaoMs);
        auto esgotado = std::make_shared<QString>();
        QObject::connect(conexao, &QTimer::timeout, reply, [reply, esgotado, pedido] {
            *esgotado = QStringLiteral("Tempo de conexão esgotado (%1 ms)").arg(pedido.tempoConexaoMs);
            reply->abort();
        });
        auto* leitura = new QTimer(reply);
        leitura->setSingleShot(true);
        auto iniciaLeitura = [conexao, leitura, pedido] {
            if (conexao->isActive()) {
                conexao->stop();
                leitura->start(pedido.tempoLeituraMs);
            }
        };
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [iniciaLeitura](qint64 enviado, qint64 total) {
            if (total <= 0 || enviado == total)
                iniciaLeitura();
        });
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, iniciaLeitura);
        QObject::connect(reply, &QNetworkReply::encrypted, reply, iniciaLeitura);
        QObject::connect(leitura, &QTimer::timeout, reply, [reply, esgotado, pedido] {
            *esgotado = QStringLiteral("Tempo de leitura esgotado (%1 ms)").arg(pedido.tempoLeituraMs);
            reply->abort();
        });
        const qint64 maximo = pedido.maximoResposta;
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [reply, esgotado, maximo](qint64 recebido, qint64) {
                             if (maximo > 0 && recebido > maximo && esgotado->isEmpty()) {
                                 *esgotado = QStringLiteral("Resposta maior que %1 bytes").arg(maximo);
                                 reply->abort();
                             }
                         });
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, promessa, esgotado] {
            RespostaHttp r;
            const QNetworkReply::NetworkError falha = reply->error();
            // Network, proxy and protocol failures (a wait that ran out, a cut connection) leave
            // the answer unfinished; content and server errors are the service's own status.
            const bool transporteFalhou =
                !esgotado->isEmpty() ||
                (falha >= QNetworkReply::ConnectionRefusedError && falha <= QNetworkReply::UnknownProxyError) ||
                (falha >= QNetworkReply::ProtocolUnknownError && falha <= QNetworkReply::ProtocolFailure);
            if (reply->isOpen() && !transporteFalhou)
                r.corpo = reply->readAll();
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            if (transporteFalhou) {
                r.erro = esgotado->isEmpty() ? reply->errorString() : *esgotado;
            } else if (status.isValid()) {
                r.transporteOk = true;
                r.status = status.toInt();
                if (r.status >= 400)
                    r.erro = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            } else {
                r.erro = esgotado->isEmpty() ? reply->errorString() : *esgotado;
            }
            reply->deleteLater();
            promessa->set_value(std::move(r));
        });
    }

    QThread thread_;
    QObject* contexto_ = nullptr;
    QNetworkAccessManager* rede_ = nullptr;
};

} // namespace

namespace {
bool temControle(const QByteArray& texto)
{
    return std::any_of(texto.begin(), texto.end(), [](char c) { return uchar(c) < 0x20 || uchar(c) == 0x7f; });
}
} // namespace

RespostaHttp executa(const PedidoHttp& pedido)
{
    if (!pedido.url.isValid() || pedido.url.host().isEmpty()) {
        RespostaHttp r;
        r.erro = QStringLiteral("Endereço inválido: %1").arg(urlParaLog(pedido.url));
        return r;
    }
    // A value from a service's answer (a token) must not become headers of its own.
    for (const auto& [nome, valor] : pedido.cabecalhos)
        if (temControle(nome) || temControle(valor)) {
            RespostaHttp r;
            r.erro = QStringLiteral("Cabeçalho inválido: %1").arg(QString::fromLatin1(nome.left(64)).simplified());
            return r;
        }
    if (pedido.url.scheme() == QLatin1String("http") && (!pedido.usuario.isEmpty() || !pedido.senha.isEmpty()))
        qCWarning(lcIntegrations).noquote() << "credentials sent in clear text to" << urlParaLog(pedido.url)
                                            << "- register the service with an https address";
    RespostaHttp r = RedeThread::instancia().executa(pedido);
    qCDebug(lcIntegrations).noquote() << pedido.metodo << urlParaLog(pedido.url) << "->"
                                      << (r.transporteOk ? QString::number(r.status) : r.erro);
    return r;
}

QString urlParaLog(const QUrl& url)
{
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

} // namespace integracoes
