/*
 * Sends bytes unchanged to a CUPS queue as one raw job. The installed queues are listed and one is
 * chosen: the default, an exact name, or the first whose name contains a text. Then a connection
 * is opened, the queue's details are fetched, and the job is created, filled and finished, in that
 * order, because each step uses what the one before returned. A failing step throws db::Error, and
 * one local struct owns the CUPS resources, so they are released on every exit.
 */
#include "labels/spooler.h"

#include "data/errors.h"
#include "labels/log.h"

#include <QCoreApplication>
#include <cups/cups.h>

namespace station {

namespace {

const char* const kTituloDocumento = "Spooler Document Name";

// CUPS keeps only the latest error, so this must be read before another CUPS call replaces it.
QString ultimoErroCups()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// Frees what libcups gave us, whatever way the job ends.
struct RecursosCups
{
    cups_dest_t* dests = nullptr;
    int numDests = 0;
    http_t* http = nullptr;
    cups_dinfo_t* info = nullptr;
    // Each pointer is tested because a throw can come before the later ones are filled.
    ~RecursosCups()
    {
        if (info)
            cupsFreeDestInfo(info);
        if (http)
            httpClose(http);
        if (dests)
            cupsFreeDests(numDests, dests);
    }
};

// The result points into r.dests and must not be freed or used once r is gone; nullptr means no
// queue fits.
cups_dest_t* escolhe(RecursosCups& r, EscolhaImpressora escolha, const QString& nome)
{
    switch (escolha) {
    case EscolhaImpressora::Padrao:
        return cupsGetDest(nullptr, nullptr, r.numDests, r.dests);
    case EscolhaImpressora::Nome:
        return cupsGetDest(nome.toUtf8().constData(), nullptr, r.numDests, r.dests);
    case EscolhaImpressora::Contendo: {
        // Both sides are upper-cased, so "Generic" finds "lab_generic"; with several matches the
        // first in the list wins.
        const QString procurado = nome.toUpper();
        for (int i = 0; i < r.numDests; ++i)
            if (QString::fromUtf8(r.dests[i].name).toUpper().contains(procurado))
                return &r.dests[i];
        return nullptr;
    }
    }
    return nullptr;
}

} // namespace

void imprimeRawSpooler(EscolhaImpressora escolha, const QString& nome, const QByteArray& bytes)
{
    RecursosCups r;
    // With no queue listed the count is 0, the choice finds nothing and the error for that kind of
    // choice is thrown.
    r.numDests = cupsGetDests2(CUPS_HTTP_DEFAULT, &r.dests);
    cups_dest_t* dest = escolhe(r, escolha, nome);
    if (!dest) {
        switch (escolha) {
        case EscolhaImpressora::Padrao:
            throw db::Error(QCoreApplication::translate(
                "Etiquetas", "Nenhuma impressora padrão definida no spooler: a etiqueta não foi impressa."));
        case EscolhaImpressora::Nome:
            throw db::Error(
                QCoreApplication::translate(
                    "Etiquetas", "A impressora \"%1\" não está instalada no spooler: a etiqueta não foi impressa.")
                    .arg(nome));
        case EscolhaImpressora::Contendo:
            throw db::Error(
                QCoreApplication::translate(
                    "Etiquetas", "Nenhuma impressora instalada tem \"%1\" no nome: a etiqueta não foi impressa.")
                    .arg(nome));
        }
    }
    const QString impressora = QString::fromUtf8(dest->name);
    // Builds the error but leaves the throwing to the caller, which lets the send step clean up
    // first.
    const auto falha = [&](const char* passo) {
        qCWarning(lcPrint) << "spooler" << impressora << passo << "failed:" << ultimoErroCups();
        return db::Error(
            QCoreApplication::translate("Etiquetas", "Problemas ao enviar a etiqueta para a impressora \"%1\": %2")
                .arg(impressora, ultimoErroCups()));
    };

    // The station's own spooler (cupsServer(): CUPS_SERVER, client.conf or the local one), with a
    // connect time-out.
    r.http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!r.http)
        throw falha("connect");
    // A spooler that stops answering must not hang the line either.
    httpSetTimeout(r.http, 10.0, nullptr, nullptr);
    r.info = cupsCopyDestInfo(r.http, dest);
    if (!r.info)
        throw falha("dest info");
    int job = 0;
    // The job id is checked as well as the status, since the later calls, cancelling included,
    // need a real one.
    if (cupsCreateDestJob(r.http, dest, r.info, &job, kTituloDocumento, 0, nullptr) != IPP_STATUS_OK || job <= 0)
        throw falha("create job");
    bool enviado = false;
    if (cupsStartDestDocument(r.http, dest, r.info, job, kTituloDocumento, CUPS_FORMAT_RAW, 0, nullptr, 1) ==
        HTTP_STATUS_CONTINUE) {
        const bool escrito =
            cupsWriteRequestData(r.http, bytes.constData(), size_t(bytes.size())) == HTTP_STATUS_CONTINUE;
        // The finish call stands before the && so that it runs even after a failed write and the
        // started document is closed; success needs both.
        enviado = cupsFinishDestDocument(r.http, dest, r.info) == IPP_STATUS_OK && escrito;
    }
    if (!enviado) {
        // The error is built before the cancel call, which could replace the CUPS message it
        // quotes. Cancelling keeps an incomplete label from staying in the queue as a job.
        const db::Error erro = falha("send document");
        cupsCancelDestJob(r.http, dest, job);
        throw erro;
    }
    qCInfo(lcPrint) << "spooler job" << job << "on" << impressora << bytes.size() << "bytes";
}

} // namespace station
