#include "devices/trutest.h"

#include "devices/device_link.h"

#include <algorithm>

namespace station {

TTruTest::TTruTest(DeviceLink& link, int tempoMilissegundos, QObject* parent) : QObject(parent), m_link(link)
{
    m_timer.setInterval(std::max(0, tempoMilissegundos));
    connect(&m_timer, &QTimer::timeout, this, &TTruTest::solicita);
    m_timer.start();
}

void TTruTest::termina()
{
    m_timer.stop();
    m_terminado = true;
}

void TTruTest::solicita()
{
    if (m_terminado || !m_link.isOpen())
        return;
    if (m_link.write(requisicao()) == requisicao().size())
        ++m_solicitacoes;
}

} // namespace station
