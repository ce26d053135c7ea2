/*
 * Kills the process with SIGKILL at the chosen pass through the point named in STATION_KILL_AT, so
 * that no destructor or exit handler runs.
 */
#include "data/ponto_parada.h"

#include <QByteArray>
#include <QtGlobal>
#include <atomic>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace station {

AlvoParada leAlvoParada(const QByteArray& valor)
{
    AlvoParada r;
    const int doisPontos = valor.indexOf(':');
    // "abc:3" gives the name abc and pass 3; plain "abc" keeps the default pass 1.
    r.nome = (doisPontos < 0 ? valor : valor.left(doisPontos)).trimmed();
    if (doisPontos >= 0) {
        bool ok = false;
        r.passagem = valor.mid(doisPontos + 1).trimmed().toInt(&ok);
        if (!ok || r.passagem < 1) {
            qWarning("STATION_KILL_AT=%s: the pass is not a whole number from 1 up; no kill point is armed",
                     valor.constData());
            return {};
        }
    }
    return r;
}

namespace {

const AlvoParada& alvo()
{
    // The variable is read once, at the first point reached; changing it later has no effect.
    static const AlvoParada a = leAlvoParada(qgetenv("STATION_KILL_AT"));
    return a;
}

} // namespace

void pontoDeParada(const char* nome)
{
    const AlvoParada& a = alvo();
    if (a.nome.isEmpty() || std::strcmp(a.nome.constData(), nome) != 0)
        return;
    // One counter is enough, because passes through points with other names return before it. It
    // is atomic so that threads meeting at the point get distinct counts.
    static std::atomic<int> passagens{0};
    if (++passagens == a.passagem)
        ::kill(::getpid(), SIGKILL);
}

} // namespace station
