// The Tru-Test poller asks the indicator for its weight on the scale's own link: "{RW}" at the
// station's interval while the link is open, nothing while it is closed, nothing after the stop.
#include "devices/device_link.h"
#include "devices/trutest.h"
#include "port_fixture.h"
#include "support/run_until.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

class TruTestTest : public PortsTest
{
protected:
    void SetUp() override
    {
        PortsTest::SetUp();
        pty = std::make_unique<Pty>(path(QStringLiteral("indicador")));
        ASSERT_NO_FATAL_FAILURE(writeMap({QStringLiteral("COM5=") + path(QStringLiteral("indicador"))}));
        ::fcntl(pty->master(), F_SETFL, ::fcntl(pty->master(), F_GETFL) | O_NONBLOCK);
        station::LinkConfig c;
        c.kind = station::LinkConfig::Kind::Serial;
        c.serial.port = QStringLiteral("COM5");
        c.serial.baudRate = 9600;
        link.configure(c);
    }
    void TearDown() override
    {
        link.close();
        pty.reset();
        PortsTest::TearDown();
    }

    // What the indicator has been sent so far.
    QByteArray recebido()
    {
        char buffer[256];
        for (;;) {
            const ssize_t n = ::read(pty->master(), buffer, sizeof buffer);
            if (n <= 0)
                break;
            recebido_.append(buffer, n);
        }
        return recebido_;
    }

    std::unique_ptr<Pty> pty;
    station::DeviceLink link;
    QByteArray recebido_;
};

TEST_F(TruTestTest, AsksAtItsIntervalUntilStopped)
{
    link.open();
    ASSERT_TRUE(runUntil([&] { return link.isOpen(); }, 5000)) << link.lastError().toStdString();
    station::TTruTest poller(link, 20);
    EXPECT_EQ(poller.intervalo(), 20);
    EXPECT_FALSE(poller.processoTerminado());
    ASSERT_TRUE(runUntil([&] { return recebido().count("{RW}") >= 3; }, 5000)) << recebido_.constData();
    // The requests go as they are, nothing around them.
    EXPECT_EQ(recebido_, QByteArray("{RW}").repeated(int(recebido_.size() / 4)));

    poller.termina();
    EXPECT_TRUE(poller.processoTerminado());
    const qint64 pedidos = poller.solicitacoes();
    runUntil([] { return false; }, 150);
    EXPECT_EQ(poller.solicitacoes(), pedidos);
    EXPECT_EQ(recebido().size(), pedidos * 4);
}

TEST_F(TruTestTest, AClosedLinkIsNotAskedAndIsAskedAgainOnceOpen)
{
    station::TTruTest poller(link, 0);
    runUntil([] { return false; }, 100);
    EXPECT_EQ(poller.solicitacoes(), 0);
    link.open();
    ASSERT_TRUE(runUntil([&] { return link.isOpen(); }, 5000)) << link.lastError().toStdString();
    EXPECT_TRUE(runUntil([&] { return recebido().contains("{RW}"); }, 5000));
}

} // namespace
