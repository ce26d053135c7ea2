#pragma once

#include <QPointer>
#include <QThreadPool>
#include <atomic>
#include <memory>

class QByteArray;
class QObject;
class QString;

// The tape printer's port as the weighing screen writes it. A full reprint (a lot's whole report)
// is written by a worker thread, so the screen goes on while a long report prints; its failure is
// reported on the screen thread. The weighing's own lines are written at once, but only after a
// reprint still printing, so the tape keeps its order and no two writes mix. Going away waits for
// the reprint in flight, which the printer time-out bounds.
class ImpressoraFita
{
public:
    // contexto: the object the failure's report runs on (the screen); none may outlive it.
    explicit ImpressoraFita(QObject* contexto);
    ~ImpressoraFita();
    ImpressoraFita(const ImpressoraFita&) = delete;
    ImpressoraFita& operator=(const ImpressoraFita&) = delete;

    void escreve(const QString& porta, const QByteArray& bytes, bool reimpressao);
    // Until the reprint in flight, if any, has been written or has failed.
    void aguarda();
    // A reprint is asked for and not yet written or failed.
    bool imprimindo() const { return *pendentes_ > 0; }

private:
    QPointer<QObject> contexto_;
    std::shared_ptr<std::atomic<int>> pendentes_ = std::make_shared<std::atomic<int>>(0);
    QThreadPool pool_; // one thread: reprints in the order asked
};
