#include "labels/vez_porta.h"

#include "devices/port_resolver.h"

#include <QHash>
#include <QSet>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace station {

namespace {

using Relogio = std::chrono::steady_clock;

struct Fila
{
    std::uint64_t proxima = 0;   // the next place given
    std::uint64_t atendendo = 0; // the place whose turn it is
    QSet<std::uint64_t> desistentes;
    Relogio::time_point liberaEm{};
};

std::mutex g_mutex;
std::condition_variable g_acorda;
QHash<QString, Fila> g_filas;
// The ports whose turn each thread holds. Not thread_local: a library that is unloaded must
// leave no thread-local blocks behind in the threads that outlive it.
QHash<Qt::HANDLE, QSet<QString>> g_comVez;

// LPT1 and the device it stands for are one printer; a queue name is compared as named.
QString chaveDaPorta(const QString& porta)
{
    const ResolvedPort r = resolvePort(porta);
    if (!r.target.isEmpty() && r.kind != PortKind::Invalid)
        return QString::number(int(r.kind)) + QLatin1Char(':') + r.target;
    return porta.trimmed().toUpper();
}

// Places given up by writers that left are skipped. Holds g_mutex.
void avancaDesistentes(Fila& f)
{
    while (f.desistentes.remove(f.atendendo))
        ++f.atendendo;
}

} // namespace

VezPorta::VezPorta(const QString& porta) : chave_(chaveDaPorta(porta))
{
    std::lock_guard trava(g_mutex);
    senha_ = g_filas[chave_].proxima++;
}

VezPorta::~VezPorta()
{
    {
        std::lock_guard trava(g_mutex);
        Fila& f = g_filas[chave_];
        if (f.atendendo == senha_) {
            ++f.atendendo;
            avancaDesistentes(f);
        } else {
            f.desistentes.insert(senha_);
        }
        if (comVez_) {
            auto minhas = g_comVez.find(QThread::currentThreadId());
            if (minhas != g_comVez.end()) {
                minhas->remove(chave_);
                if (minhas->isEmpty())
                    g_comVez.erase(minhas);
            }
        }
    }
    g_acorda.notify_all();
}

bool VezPorta::aguarda(bool respeitaPausa, const std::atomic<bool>* desiste)
{
    std::unique_lock trava(g_mutex);
    for (;;) {
        if (desiste && desiste->load())
            return false;
        Fila& f = g_filas[chave_];
        if (f.atendendo == senha_) {
            const auto agora = Relogio::now();
            if (!respeitaPausa || agora >= f.liberaEm)
                break;
            g_acorda.wait_until(trava, f.liberaEm);
            continue;
        }
        g_acorda.wait(trava);
    }
    comVez_ = true;
    g_comVez[QThread::currentThreadId()].insert(chave_);
    return true;
}

void VezPorta::pausaAposEnvio(int ms)
{
    std::lock_guard trava(g_mutex);
    g_filas[chave_].liberaEm = Relogio::now() + std::chrono::milliseconds(ms);
}

bool VezPorta::comVez(const QString& porta)
{
    const QString chave = chaveDaPorta(porta);
    std::lock_guard trava(g_mutex);
    return g_comVez.value(QThread::currentThreadId()).contains(chave);
}

void VezPorta::acordaTodos()
{
    {
        std::lock_guard trava(g_mutex);
    }
    g_acorda.notify_all();
}

} // namespace station
