#pragma once

#include "data/conexao_irma.h"
#include "labels/etiqueta.h"

#include <QString>
#include <QThread>
#include <QVariant>
#include <atomic>
#include <memory>

namespace db {
class Database;
}
namespace station {
class VezPorta;
}

// The background label printer: prints one label request on a thread of its own, so the screen
// goes on at once. Each worker has its own database connection (as the station's user) and takes
// its turn on the label's port in the order the requests were made; background labels on a port
// are at least 800 ms apart. It never waits for the operator: its messages are shown on the screen
// thread while it goes on or ends. A label sent for a stored carcass is recorded as reprinted.
class TGeraEtiquetaTesteira : public QThread
{
public:
    // Copies the request and starts the thread at once. Called on the screen thread: the worker's
    // connection is taken from the screen's, and its place on the port is taken now.
    static TGeraEtiquetaTesteira* CriarEtq(const TEtiqueta& etq, bool etqInterna);
    ~TGeraEtiquetaTesteira() override;

    // False while printing, true once the thread's work has ended (normally or not).
    bool FprocessoTerminado() const { return processoTerminado_.load(); }

    // Library exit: workers still waiting for their port give up without printing; one printing
    // finishes its label (the printer time-out bounds it). Returns when every worker has ended.
    static void encerraTodas();
    // Returns when every worker has ended (each one printing what it was asked to).
    static void aguardaTodas();
    // Workers that have not ended yet.
    static int emAndamento();

    // The pause after a background label, so that the printer takes successive labels apart.
    static constexpr int pausaEntreEtiquetas = 800;

protected:
    void run() override;

private:
    TGeraEtiquetaTesteira(const TEtiqueta& etq, bool etqInterna);

    void Execute();
    bool ImprimeLayoutEtiqueta(bool secundario);
    // Sends a spool file to the port; true when it failed (the message is already on its way).
    bool EnviaArquivoGerador(const QString& arquivo, const QString& porta);
    // Hands the message to the screen thread, where the operator sees it; does not wait.
    void MostraMensagemSincronizada();
    void mensagem(const QString& texto, int tamanho, bool som);

    TEtiqueta etiqueta;
    QString dataBaseNameThread;
    bool etiquetaInterna = false;
    bool validouEtq = false;
    bool etiquetaImpressa = false;
    bool Impressaodll = false;
    QString mensagemSincronizada;
    qint32 tamanhoFonteMsg = 0;
    bool disparaSomErro = false;

    db::ConexaoIrma conexaoIrma_;
    QVariant empresaSessao_;        // the station's company, for the session of the worker's connection
    QObject* mensageiro_ = nullptr; // lives on the screen thread until every worker has ended
    std::unique_ptr<station::VezPorta> vez_;
    std::atomic<bool> processoTerminado_{false};
    std::atomic<bool> desiste_{false};
};
