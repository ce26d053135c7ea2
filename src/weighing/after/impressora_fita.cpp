/*
 * Writes bytes to a printer port in one of two ways: on the calling thread once the pool is idle,
 * or as a job on a one-thread pool, with a shared counter of the jobs not yet finished.
 */
#include "weighing/after/impressora_fita.h"

#include "data/guard.h"
#include "labels/printer_port.h"

#include <QByteArray>
#include <QMetaObject>
#include <QString>
#include <exception>

ImpressoraFita::ImpressoraFita(QObject* contexto) : contexto_(contexto)
{
    pool_.setMaxThreadCount(1);
    pool_.setObjectName(QStringLiteral("impressoraFita"));
}

ImpressoraFita::~ImpressoraFita()
{
    aguarda();
}

void ImpressoraFita::aguarda()
{
    pool_.waitForDone();
}

void ImpressoraFita::escreve(const QString& porta, const QByteArray& bytes, bool reimpressao)
{
    if (!reimpressao) {
        aguarda();
        station::escrevePortaImpressora(porta, bytes);
        return;
    }
    // The job captures its own copies of the guarded pointer and the shared counter instead of
    // this, so it uses no member of the object while it runs.
    QPointer<QObject> contexto = contexto_;
    std::shared_ptr<std::atomic<int>> pendentes = pendentes_;
    ++*pendentes;
    pool_.start([porta, bytes, contexto, pendentes] {
        struct Feito
        {
            // The destructor counts down however the job ends, so imprimindo() does not stay true
            // after a failed write.
            std::atomic<int>& n;
            ~Feito() { --n; }
        } feito{*pendentes};
        try {
            station::escrevePortaImpressora(porta, bytes);
        } catch (...) {
            // Said on the screen thread; dropped with the screen if it has gone meanwhile.
            const std::exception_ptr erro = std::current_exception();
            if (contexto)
                QMetaObject::invokeMethod(
                    contexto.data(), [erro] { station::guard([erro] { std::rethrow_exception(erro); }); },
                    Qt::QueuedConnection);
        }
    });
}
