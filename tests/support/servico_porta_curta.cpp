#include "servico_porta_curta.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

std::unique_ptr<ServicoStub> servicoEmPortaCurta()
{
    // Spread over the range by process, so test programs running side by side rarely collide.
    const int inicio = 20000 + int(QCoreApplication::applicationPid() % 500) * 20;
    for (int i = 0; i < 2000; ++i) {
        const int porta = 20000 + (inicio - 20000 + i) % 12000;
        auto stub = std::make_unique<ServicoStub>(quint16(porta));
        if (stub->porta() != 0)
            return stub;
    }
    ADD_FAILURE() << "no free port between 20000 and 31999";
    return std::make_unique<ServicoStub>();
}
