#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// What follows a stored carcass, in order: scale log, labels, tape line, traceability, full
// chamber, summaries, parameter reload, display frame. Each step runs guarded alone: one that fails
// reports its message and the others still run, and none can make the stored carcass look unstored.
// The steps are queued while the write's transaction is open and run once it has committed.
class PosGravacao
{
public:
    using Passo = std::function<void()>;

    // Queues a step; the name says which one failed in the log.
    void adiciona(const QString& nome, Passo passo);
    // Runs the queued steps in order and empties the queue; returns the names of those that failed.
    // A step queued while the queue runs runs in the same pass, after the others.
    QStringList executa();
    // Drops the queue: the write they followed did not commit.
    void descarta();
    bool vazio() const { return passos_.empty(); }

private:
    std::vector<std::pair<QString, Passo>> passos_;
    bool executando_ = false;
};
