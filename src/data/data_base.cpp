#include "data/data_base.h"

#include "data/database.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QThread>
#include <atomic>

namespace {
db::Database* g_database = nullptr;
// The connections lent to worker threads. Not thread_local: a library that is unloaded must leave
// no thread-local blocks behind in the host's threads. Looked at only while some thread has one.
std::atomic<int> g_emprestadas{0};
QMutex g_mutex;
QHash<Qt::HANDLE, db::Database*> g_porThread;

db::Database* conexaoDaThread()
{
    if (g_emprestadas.load(std::memory_order_acquire) == 0)
        return nullptr;
    QMutexLocker trava(&g_mutex);
    return g_porThread.value(QThread::currentThreadId(), nullptr);
}
} // namespace

db::Database& Data_Base()
{
    if (db::Database* propria = conexaoDaThread())
        return *propria;
    if (!g_database)
        throw db::Error(QCoreApplication::translate("db", "A conexão Data_Base não está disponível."));
    return *g_database;
}

void setData_Base(db::Database* database)
{
    g_database = database;
}

ConexaoDaThread::ConexaoDaThread(db::Database& conexao)
{
    QMutexLocker trava(&g_mutex);
    const Qt::HANDLE eu = QThread::currentThreadId();
    anterior_ = g_porThread.value(eu, nullptr);
    g_porThread.insert(eu, &conexao);
    if (!anterior_)
        g_emprestadas.fetch_add(1, std::memory_order_release);
}

ConexaoDaThread::~ConexaoDaThread()
{
    QMutexLocker trava(&g_mutex);
    const Qt::HANDLE eu = QThread::currentThreadId();
    if (anterior_) {
        g_porThread.insert(eu, anterior_);
    } else {
        g_porThread.remove(eu);
        g_emprestadas.fetch_sub(1, std::memory_order_release);
    }
}
