#include "data/ponto_parada.h"

#include <QByteArray>
#include <QtGlobal>

#include <atomic>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace station {

namespace {

struct Alvo
{
    QByteArray nome;
    int passagem = 1;
};

const Alvo& alvo()
{
    static const Alvo a = [] {
        Alvo r;
        const QByteArray valor = qgetenv("STATION_KILL_AT");
        const int doisPontos = valor.indexOf(':');
        r.nome = doisPontos < 0 ? valor : valor.left(doisPontos);
        if (doisPontos >= 0)
            r.passagem = qMax(1, valor.mid(doisPontos + 1).toInt());
        return r;
    }();
    return a;
}

} // namespace

void pontoDeParada(const char* nome)
{
    const Alvo& a = alvo();
    if (a.nome.isEmpty() || std::strcmp(a.nome.constData(), nome) != 0)
        return;
    static std::atomic<int> passagens{0};
    if (++passagens == a.passagem)
        ::kill(::getpid(), SIGKILL);
}

} // namespace station
