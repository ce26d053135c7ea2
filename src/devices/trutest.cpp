#include "devices/trutest.h"

#include "devices/device_link.h"

#include <QSerialPort>
#include <QTcpSocket>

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
    // The last request has not left yet: asking again would only pile requests up behind a slow
    // line (an interval of 0 asks as fast as the line takes them).
    const bool serial = m_link.config().kind == LinkConfig::Kind::Serial;
    const qint64 pendentes = serial ? m_link.serialPort()->bytesToWrite()
                                    : (m_link.socket() ? m_link.socket()->bytesToWrite() : 0);
    if (pendentes > 0)
        return;
    if (m_link.write(requisicao()) == requisicao().size())
        ++m_solicitacoes;
}

} // namespace station
