// service-stub: the outside web services' stand-in on loopback. It answers every request as
// scripted and prints each request it receives, one line each, for people trying the station
// without the real services:
//
//   service-stub [--port N] [--script answers.json]
//
// answers.json: {"default": ANSWER, "routes": {"/path": ANSWER or [ANSWER, ...]}}, where ANSWER is
// {"status": 200, "body": <JSON value, or a string sent as it is>, "delay_ms": 0, "drop": false}.
// A list answers the next requests in turn and then keeps its last answer. Without a script every
// request gets 200 with a body both services' clients take as success.
#include "servico_stub.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>

#include <csignal>
#include <cstdio>

namespace {

ServicoStub::Resposta resposta(const QJsonObject& o)
{
    ServicoStub::Resposta r;
    r.status = o.value(QStringLiteral("status")).toInt(200);
    const QJsonValue corpo = o.value(QStringLiteral("body"));
    if (corpo.isString())
        r.corpo = corpo.toString().toUtf8();
    else if (corpo.isObject())
        r.corpo = QJsonDocument(corpo.toObject()).toJson(QJsonDocument::Compact);
    else if (corpo.isArray())
        r.corpo = QJsonDocument(corpo.toArray()).toJson(QJsonDocument::Compact);
    r.atrasoMs = o.value(QStringLiteral("delay_ms")).toInt(0);
    r.fechaSemResposta = o.value(QStringLiteral("drop")).toBool(false);
    return r;
}

// A request as printed: a password sent to the token route is never echoed.
QByteArray semSenha(QByteArray corpo)
{
    static const QRegularExpression senha(QStringLiteral("(\"password\"\\s*:\\s*)\"(?:[^\"\\\\]|\\\\.)*\""));
    return QString::fromUtf8(corpo).replace(senha, QStringLiteral("\\1\"***\"")).toUtf8();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::signal(SIGTERM, [](int) { QCoreApplication::quit(); });
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Stand-in for the outside web services, on 127.0.0.1."));
    cli.addHelpOption();
    cli.addOption({QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free one)."), QStringLiteral("N"),
                   QStringLiteral("0")});
    cli.addOption({QStringLiteral("script"), QStringLiteral("JSON file of scripted answers."), QStringLiteral("FILE")});
    cli.process(app);

    ServicoStub stub(quint16(cli.value(QStringLiteral("port")).toUInt()));
    if (stub.porta() == 0) {
        std::fprintf(stderr, "service-stub: cannot listen on port %s\n", qPrintable(cli.value(QStringLiteral("port"))));
        return 2;
    }
    ServicoStub::Resposta sucesso;
    sucesso.corpo = R"({"result":1,"status":"ok","success":true,"msg":"ok","token":"stub-token"})";
    stub.respostaPadrao(sucesso);

    if (cli.isSet(QStringLiteral("script"))) {
        QFile arquivo(cli.value(QStringLiteral("script")));
        if (!arquivo.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "service-stub: %s\n", qPrintable(arquivo.errorString()));
            return 2;
        }
        QJsonParseError erro;
        const QJsonDocument doc = QJsonDocument::fromJson(arquivo.readAll(), &erro);
        if (!doc.isObject()) {
            std::fprintf(stderr, "service-stub: %s: %s\n", qPrintable(arquivo.fileName()), qPrintable(erro.errorString()));
            return 2;
        }
        const QJsonObject roteiro = doc.object();
        if (roteiro.contains(QStringLiteral("default")))
            stub.respostaPadrao(resposta(roteiro.value(QStringLiteral("default")).toObject()));
        const QJsonObject rotas = roteiro.value(QStringLiteral("routes")).toObject();
        for (auto it = rotas.begin(); it != rotas.end(); ++it) {
            const QByteArray caminho = it.key().toUtf8();
            if (it.value().isArray()) {
                const QJsonArray lista = it.value().toArray();
                for (int i = 0; i + 1 < lista.size(); ++i)
                    stub.respondeUmaVez(caminho, resposta(lista[i].toObject()));
                if (!lista.isEmpty())
                    stub.responde(caminho, resposta(lista.last().toObject()));
            } else {
                stub.responde(caminho, resposta(it.value().toObject()));
            }
        }
    }
    stub.aoReceber = [](const ServicoStub::Pedido& p) {
        const QByteArray alvo = p.consulta.isEmpty() ? p.caminho : p.caminho + '?' + p.consulta;
        std::printf("RECEIVED %s %s %s\n", p.metodo.constData(), alvo.constData(), semSenha(p.corpo).constData());
        std::fflush(stdout);
    };
    std::printf("LISTENING %u\n", unsigned(stub.porta()));
    std::fflush(stdout);
    return app.exec();
}
