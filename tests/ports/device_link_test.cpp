/*
 * Drives DeviceLink against live peers, a loopback TCP server and a simulated scale on a
 * pseudo-terminal, and checks its state, its messages and the bytes it hands on. A test configures
 * the link, opens it and then waits in runUntil for the other end to connect or for bytes to come.
 * Bytes reach the link's socket first and its receivers only on a later turn of the event loop,
 * and several tests depend on that gap. Reports gathers the loss and recovery messages, which must
 * come once per loss.
 */
#include "devices/device_link.h"
#include "port_fixture.h"
#include "support/run_until.h"
#include "support/scale_sim_process.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

using station::DeviceLink;
using station::LinkConfig;
using station::LinkState;

namespace {

// The delays between attempts are short beside the 800 ms that the loss test waits, so several
// retries fall within it. The connect timeout likewise stays well below the 5 seconds the tests
// allow for a connection.
LinkConfig tcp(quint16 port)
{
    LinkConfig c;
    c.kind = LinkConfig::Kind::Tcp;
    c.host = QStringLiteral("127.0.0.1");
    c.tcpPort = port;
    c.reconnectDelayMs = 50;
    c.maxReconnectDelayMs = 200;
    c.connectTimeoutMs = 1000;
    return c;
}

LinkConfig serial(const QString& port)
{
    LinkConfig c;
    c.kind = LinkConfig::Kind::Serial;
    c.serial.port = port;
    c.serial.baudRate = 9600;
    c.reconnectDelayMs = 50;
    c.maxReconnectDelayMs = 200;
    return c;
}

// A loopback peer that plays the indicator: accepts one station at a time.
struct Peer
{
    Peer()
    {
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            // Takes whatever is pending and keeps the newest connection as client. The server
            // stays the parent of the sockets it accepted, so they are not deleted here.
            while (QTcpSocket* s = server.nextPendingConnection())
                client = s;
        });
    }
    // Port 0 lets the system pick a free one, read back with serverPort(). A test passes a number
    // to bring the peer back where the link expects it.
    bool listen(quint16 port = 0) { return server.listen(QHostAddress::LocalHost, port); }
    bool waitClient()
    {
        return runUntil([this] { return client && client->state() == QAbstractSocket::ConnectedState; }, 5000);
    }
    void send(const QByteArray& bytes)
    {
        // Needs a client, so waitClient() comes first. The flush hands the bytes to the system now
        // instead of on the next turn of the event loop.
        client->write(bytes);
        client->flush();
    }
    // The indicator goes away: its connection and its listening socket.
    void stop()
    {
        if (client)
            client->abort();
        // Forgotten at once, so that the next waitClient() waits for a new connection.
        client = nullptr;
        // With the listening socket closed too, reconnections are refused; otherwise the link
        // would be back after its first retry.
        server.close();
    }

    QTcpServer server;
    // Becomes null by itself if the socket is deleted, so waitClient() can test it.
    QPointer<QTcpSocket> client;
};

// What the link reported: its messages and how often bytes came back after a loss.
struct Reports
{
    // Made before open() in the tests, so the first message is counted as well.
    explicit Reports(DeviceLink& link)
    {
        QObject::connect(&link, &DeviceLink::lost, &link, [this](const QString& m) { lost << m; });
        QObject::connect(&link, &DeviceLink::restored, &link, [this] { ++restored; });
    }
    QStringList lost;
    int restored = 0;
};

class DeviceLinkTest : public PortsTest
{
};

TEST_F(DeviceLinkTest, TcpBytesArriveAfterTheReadHandlerWithTheirTime)
{
    Peer peer;
    ASSERT_TRUE(peer.listen());
    DeviceLink link;
    link.configure(tcp(peer.server.serverPort()));
    link.open();
    // open() only starts the TCP connection; it is completed while the event loop runs.
    EXPECT_EQ(link.state(), LinkState::Connecting);
    ASSERT_TRUE(peer.waitClient());
    ASSERT_TRUE(runUntil([&] { return link.isOpen(); }, 5000));

    QByteArray got;
    qint64 at = 0;
    // Set from a direct connection to readyRead that is made after the link is open. Slots run in
    // the order they were connected, so a receiver called straight from the link's earlier read
    // handler would still find it false.
    bool insideRead = false;
    // The socket's own read handler has returned by the time a receiver runs.
    QObject::connect(
        link.socket(), &QTcpSocket::readyRead, &link, [&] { insideRead = true; }, Qt::DirectConnection);
    QObject::connect(&link, &DeviceLink::received, &link, [&](const QByteArray& b, qint64 t) {
        // TCP may deliver one write in several pieces, so they are gathered until the whole frame
        // is there.
        got += b;
        at = t;
        EXPECT_TRUE(insideRead) << "the read handler ran first";
    });
    const qint64 before = DeviceLink::now();
    // The literal is split because a hexadecimal escape takes every hex digit after it: in one
    // piece, \x02 would swallow E0001215 as well. The frame is 1 + 8 + 1 = 10 bytes.
    peer.send("\x02"
              "E0001215\x03");
    ASSERT_TRUE(runUntil([&] { return got.size() == 10; }, 5000));
    EXPECT_EQ(got, QByteArray("\x02"
                              "E0001215\x03"));
    EXPECT_GE(at, before);
    EXPECT_EQ(link.lastReceivedAt(), at);
}

TEST_F(DeviceLinkTest, ReceiverMayCloseAndReopenTheLinkItReadsFrom)
{
    Peer peer;
    ASSERT_TRUE(peer.listen());
    auto link = std::make_unique<DeviceLink>();
    link->configure(tcp(peer.server.serverPort()));
    link->open();
    ASSERT_TRUE(peer.waitClient());
    ASSERT_TRUE(runUntil([&] { return link->isOpen(); }, 5000));

    int received = 0;
    QObject::connect(link.get(), &DeviceLink::received, link.get(), [&](const QByteArray&, qint64) {
        ++received;
        // What a take used to do from inside the read handler: reconnect the scale.
        link->close();
        link->open();
    });
    peer.send("\x02"
              "E0001215\x03");
    ASSERT_TRUE(runUntil([&] { return received == 1; }, 5000));
    ASSERT_TRUE(runUntil([&] { return link->isOpen(); }, 5000));
    ASSERT_TRUE(peer.waitClient());
    peer.send("\x02"
              "E0001215\x03");
    ASSERT_TRUE(runUntil([&] { return received == 2; }, 5000));
    // The second receipt has just closed and reopened the link, so it may be destroyed here while
    // still connecting.
    link.reset();
}

TEST_F(DeviceLinkTest, BytesOfAClosedConnectionAreNeverHandedOn)
{
    Peer peer;
    ASSERT_TRUE(peer.listen());
    DeviceLink link;
    link.configure(tcp(peer.server.serverPort()));
    link.open();
    ASSERT_TRUE(peer.waitClient());
    ASSERT_TRUE(runUntil([&] { return link.isOpen(); }, 5000));
    int received = 0;
    QObject::connect(&link, &DeviceLink::received, &link, [&](const QByteArray&, qint64) { ++received; });
    peer.send("\x02"
              "E00012");
    // Waits on this socket alone, without running the event loop, so the bytes are read but their
    // delivery stays pending.
    ASSERT_TRUE(link.socket()->waitForReadyRead(2000));
    // Read, not yet handed on: the link is reconnected before the event loop runs again.
    link.close();
    link.open();
    // That nothing arrives can only be shown by waiting: a delivery still queued would run within
    // this time.
    runUntil([] { return false; }, 200);
    EXPECT_EQ(received, 0);
}

TEST_F(DeviceLinkTest, TcpLossIsReportedOnceAndTheLinkComesBackByItself)
{
    Peer peer;
    ASSERT_TRUE(peer.listen());
    // Kept because the server no longer knows its port once closed, and the link goes on trying
    // this one.
    const quint16 port = peer.server.serverPort();
    DeviceLink link;
    Reports r(link);
    const QStringList& lost = r.lost;
    const int& restored = r.restored;
    link.configure(tcp(port));
    link.open();
    ASSERT_TRUE(peer.waitClient());
    ASSERT_TRUE(runUntil([&] { return link.isOpen(); }, 5000));

    peer.stop();
    ASSERT_TRUE(runUntil([&] { return link.state() == LinkState::Lost; }, 5000));
    // Several reconnections fail meanwhile (refused): still one message.
    runUntil([] { return false; }, 800);
    // Not compared with Lost, because the link may be in the middle of an attempt and so
    // Connecting.
    EXPECT_NE(link.state(), LinkState::Open);
    ASSERT_EQ(lost.count(), 1);
    EXPECT_TRUE(lost.at(0).contains(QStringLiteral("127.0.0.1:%1").arg(port)));
    EXPECT_EQ(restored, 0);

    ASSERT_TRUE(peer.listen(port));
    ASSERT_TRUE(peer.waitClient());
    ASSERT_TRUE(runUntil([&] { return link.isOpen(); }, 5000));
    // Cleared when bytes flow again, not at the mere connection.
    EXPECT_EQ(restored, 0);
    peer.send("\x02"
              "E0001215\x03");
    ASSERT_TRUE(runUntil([&] { return restored == 1; }, 5000));
    EXPECT_EQ(lost.count(), 1);

    // A second loss is a new message.
    peer.stop();
    ASSERT_TRUE(runUntil([&] { return lost.count() == 2; }, 5000));
}

TEST_F(DeviceLinkTest, AFirstConnectionThatFailsNamesThePort)
{
    DeviceLink link;
    Reports r(link);
    const QStringList& lost = r.lost;
    // Nothing listens there.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    // The system has just given out this number, so once it is released a connection there is
    // refused quickly.
    probe.close();
    link.configure(tcp(port));
    link.open();
    ASSERT_TRUE(runUntil([&] { return lost.count() == 1; }, 5000));
    EXPECT_EQ(lost.at(0),
              QStringLiteral("Porta de Comunicação parametrizada \"127.0.0.1:%1\" não existe ou está indisponível.")
                  .arg(port));
    link.close();
    EXPECT_EQ(link.state(), LinkState::Closed);
    // Longer than the largest reconnect delay of 200 ms, so a retry left pending by close() would
    // show.
    runUntil([] { return false; }, 300);
    EXPECT_EQ(link.state(), LinkState::Closed) << "a closed link does not reconnect";
}

TEST_F(DeviceLinkTest, OpeningAnOpenLinkChangesNothing)
{
    Peer peer;
    ASSERT_TRUE(peer.listen());
    DeviceLink link;
    link.configure(tcp(peer.server.serverPort()));
    link.open();
    ASSERT_TRUE(peer.waitClient());
    ASSERT_TRUE(runUntil([&] { return link.isOpen(); }, 5000));
    // The peer replaces client at each new connection, so finding the same pointer later proves
    // that neither open() nor configure() connected again.
    QTcpSocket* first = peer.client;
    link.open();
    link.configure(tcp(peer.server.serverPort()));
    runUntil([] { return false; }, 200);
    EXPECT_TRUE(link.isOpen());
    EXPECT_EQ(peer.client, first) << "no second connection";
    EXPECT_EQ(first->state(), QAbstractSocket::ConnectedState);
}

TEST_F(DeviceLinkTest, SerialLineClosedAndReopenedByTheDevice)
{
    // The simulator publishes its line under this path at each start, so the link finds the new
    // line by the old name.
    const QString linkPath = path(QStringLiteral("COM5"));
    auto startSim = [&] {
        auto sim = std::make_unique<ScaleSim>(QStringList{QStringLiteral("--pty"), QStringLiteral("--link"), linkPath,
                                                          QStringLiteral("--rate"), QStringLiteral("20"),
                                                          QStringLiteral("--loop")});
        // The path exists only once the simulator has announced it; opening earlier would fail.
        EXPECT_FALSE(sim->waitText(QStringLiteral("link ")).isEmpty()) << sim->errors().toStdString();
        return sim;
    };
    auto sim = startSim();
    DeviceLink link;
    Reports r(link);
    const QStringList& lost = r.lost;
    const int& restored = r.restored;
    int received = 0;
    QObject::connect(&link, &DeviceLink::received, &link, [&](const QByteArray&, qint64) { ++received; });
    link.configure(serial(linkPath));
    link.open();
    // A serial line opens within open() itself, so unlike TCP there is nothing to wait for.
    ASSERT_TRUE(link.isOpen()) << link.lastError().toStdString();
    EXPECT_EQ(link.serialPort()->baudRate(), 9600);
    ASSERT_TRUE(runUntil([&] { return received > 0; }, 5000));

    sim.reset();
    ASSERT_TRUE(runUntil([&] { return lost.count() == 1; }, 5000)) << "the line went away";
    runUntil([] { return false; }, 500);
    EXPECT_EQ(lost.count(), 1);
    EXPECT_NE(link.state(), LinkState::Open);

    sim = startSim();
    ASSERT_TRUE(runUntil([&] { return restored == 1; }, 5000));
    EXPECT_TRUE(link.isOpen());
    // Counted again from here, to show that data keeps flowing after the message that reported
    // recovery.
    const int before = received;
    ASSERT_TRUE(runUntil([&] { return received > before; }, 5000));
    EXPECT_EQ(lost.count(), 1);
}

} // namespace
