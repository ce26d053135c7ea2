#include "integrations/http_sincrono.h"

#include "integrations/log.h"

#include <QMetaObject>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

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
        if (!rede_)
            rede_ = new QNetworkAccessManager;
        QNetworkRequest req(pedido.url);
        for (const auto& [nome, valor] : pedido.cabecalhos)
            req.setRawHeader(nome, valor);
        if (!pedido.usuario.isEmpty() || !pedido.senha.isEmpty())
            req.setRawHeader("Authorization",
                             "Basic " + (pedido.usuario + QLatin1Char(':') + pedido.senha).toUtf8().toBase64());
        // The whole exchange is bounded by both waits; Qt's own transfer timeout covers a
        // service that accepts and then says nothing.
        req.setTransferTimeout(pedido.tempoConexaoMs + pedido.tempoLeituraMs);
        req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);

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
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, promessa, esgotado] {
            RespostaHttp r;
            if (reply->isOpen())
                r.corpo = reply->readAll();
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            if (status.isValid()) {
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

RespostaHttp executa(const PedidoHttp& pedido)
{
    if (!pedido.url.isValid() || pedido.url.host().isEmpty()) {
        RespostaHttp r;
        r.erro = QStringLiteral("Endereço inválido: %1").arg(urlParaLog(pedido.url));
        return r;
    }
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
