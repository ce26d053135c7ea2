/*
 * Runs the scale simulator against the code that reads scales, so that the two agree on the bytes
 * between them. The first tests stay in memory: a script becomes segments, segments become ticks,
 * and frames built for each layout go straight into TBalanca. The later ones start the simulator
 * as a process, learn its device or port from the lines it prints, and read until the expected
 * weight arrives or a deadline passes. TBalanca needs its layout settings before the first frame,
 * and they differ between serial and TCP because only the serial packets keep the STX.
 */
#include "devices/packet_splitter.h"
#include "devices/tbalanca.h"
#include "frames.h"
#include "support/scale_sim_process.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace scalesim;
using station::Decimal;

namespace {

// Dereferences without a check, so it is only for literals known to parse.
Decimal dec(const char* text)
{
    return *station::parseScaleNumber(text);
}

TEST(ScaleSimScript, ParsesCommandsAndRejectsMistakes)
{
    QString error;
    // The argument after the script is the number of decimals: weights are stored as integer
    // counts, so with 1 decimal 245.5 becomes 2455. The comment line yields no segment, which
    // leaves six.
    const auto script = parseScript(QStringLiteral("# a carcass\n"
                                                   "empty 1s\n"
                                                   "ramp 0 245.5 500ms\n"
                                                   "hold 245.5 2s   # settled\n"
                                                   "hold 240 0.5s unstable\n"
                                                   "leave\n"
                                                   "raw \\x02garbage\\r\\n\n"),
                                    1, &error);
    ASSERT_TRUE(script) << error.toStdString();
    ASSERT_EQ(script->size(), 6u);
    EXPECT_EQ((*script)[1].to, 2455);
    EXPECT_EQ((*script)[1].durationMs, 500);
    // A ramp is unstable and a hold stable unless the line says otherwise, as the second hold
    // does.
    EXPECT_FALSE((*script)[1].stable);
    EXPECT_TRUE((*script)[2].stable);
    EXPECT_FALSE((*script)[3].stable);
    // The script gives "leave" no duration, so this is the default.
    EXPECT_EQ((*script)[4].durationMs, 500);
    EXPECT_EQ((*script)[5].raw, QByteArray("\x02garbage\r\n"));

    for (const char* bad : {"hold 245.55 1s", "hold abc 1s", "ramp 0 1", "empty 1h", "hold 1 1s maybe", "jump 3"}) {
        EXPECT_FALSE(parseScript(QString::fromLatin1(bad), 1, &error)) << bad;
        EXPECT_TRUE(error.startsWith(QLatin1String("line 1:"))) << error.toStdString();
    }
}

TEST(ScaleSimScript, ExpandsAtTheFrameRate)
{
    const std::vector<Segment> script =
        *parseScript(QStringLiteral("ramp 0 100 0.4s\nhold 100 0.2s\nleave 0.2s"), 0, nullptr);
    // At 10 frames a second a tick lasts 100 ms, so the 0.4 s ramp gives 4 ticks that end on the
    // target (25, 50, 75, 100), the hold 2 and the leave 2 (50, 0). The ninth tick is one more
    // zero, a stable one.
    const std::vector<Tick> ticks = expand(script, 10);
    std::vector<qint64> counts;
    for (const Tick& t : ticks)
        counts.push_back(t.reading.counts);
    EXPECT_EQ(counts, (std::vector<qint64>{25, 50, 75, 100, 100, 100, 50, 0, 0}));
    // Tick 4 is the first of the hold. Only it carries the flag, so one carcass counts as one new
    // weighing however long it stays.
    EXPECT_TRUE(ticks[4].newWeighing);
    EXPECT_FALSE(ticks[5].newWeighing);
    EXPECT_TRUE(ticks.back().reading.stable);
}

TEST(ScaleSimScript, CarcassesAtALineSpeed)
{
    // 360 an hour is 3600 s / 360 = 10 s each, so two carcasses must add up to 20000 ms. Each
    // takes four segments, which makes index 6 the third segment of the second carcass.
    const std::vector<Segment> script = carcassScript({2455, 2510}, 360); // 10 s a weighing
    ASSERT_EQ(script.size(), 8u);
    int total = 0;
    for (const Segment& s : script)
        total += s.durationMs;
    EXPECT_EQ(total, 20000);
    EXPECT_EQ(script[6].from, 2510);
    EXPECT_TRUE(script[6].stable);
}

TEST(ScaleSimFrames, DisplayFrameIsDecoded)
{
    // The lot is the first eight digits of the last group; the ninth is a separate digit and is
    // not returned. It must still be a digit, as the X further down shows, and a frame without its
    // tare is refused.
    auto d = parseDisplayFrame("  245.5    1.5 000012342");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->weight, QByteArray("245.5"));
    EXPECT_EQ(d->tare, QByteArray("1.5"));
    EXPECT_EQ(d->lot, QByteArray("00001234"));
    d = parseDisplayFrame("12345.6    0.0 000000012"); // a value longer than 6 is sent whole
    ASSERT_TRUE(d);
    EXPECT_EQ(d->weight, QByteArray("12345.6"));
    EXPECT_FALSE(parseDisplayFrame("  245.5    1.5 00001234X"));
    EXPECT_FALSE(parseDisplayFrame("245.5 000012342"));
}

TEST(ScaleSimFrames, EveryStationLayoutReadsItsFrames)
{
    // Positional through the serial packet path: the packet keeps STX, so the status is at 2.
    {
        const FrameSettings s = defaultSettings(Layout::Positional);
        station::PacketSplitter splitter(s.start, s.stop);
        TBalanca b;
        b.setPosicaoCaracterEstabilizacao(2);
        b.setCaracterPesoEstavel("E");
        b.setPosicaoInicioPeso(3);
        b.setTamanhoPeso(7);
        b.setCasasDecimaisPeso(1);
        b.setUtilizaEstabilizacaoBalanca(1);
        // Both frames go in as one block, so the splitter has to find the border between them
        // itself.
        const auto packets = splitter.add(makeFrame(s, {2455, false}) + makeFrame(s, {2455, true}));
        ASSERT_EQ(packets.size(), 2u);
        b.processarString(packets[0]);
        EXPECT_EQ(b.Peso(), dec("245.5"));
        EXPECT_FALSE(b.PesoEstavel());
        b.processarString(packets[1]);
        EXPECT_TRUE(b.PesoEstavel());
    }
    // Sequence indicator: a new weighing gives the empty-scale signal, then its weight.
    {
        const FrameSettings s = defaultSettings(Layout::Sequence);
        TBalanca b;
        b.setFormaEnvioPeso(1);
        b.setPosicaoInicioIndicadorPesagem(1);
        b.setTamanhoPeso(qint16(s.weightLength));
        b.setCasasDecimaisPeso(qint16(s.decimals));
        b.setUtilizaEstabilizacaoBalanca(1);
        // The same frame is sent twice on purpose. The first time its indicator 7 is new and the
        // weight in it is passed over for a zero; the second time the indicator is known and the
        // weight is read.
        b.processarString(makeFrame(s, {2455, true}, 7));
        EXPECT_EQ(b.Peso(), dec("0"));
        b.processarString(makeFrame(s, {2455, true}, 7));
        EXPECT_EQ(b.Peso(), dec("245.5"));
        EXPECT_TRUE(b.PesoEstavel());
    }
    // Bracketed: three equal answers.
    {
        const FrameSettings s = defaultSettings(Layout::Bracketed);
        TBalanca b;
        b.setProtocoloCapturaPeso(2);
        b.setUtilizaEstabilizacaoBalanca(1);
        // The first two answers only build up the repeat count, so the state is checked after the
        // third. -5 counts are -0.5.
        for (int i = 0; i < 3; ++i)
            b.processarString(makeFrame(s, {-5, false}));
        EXPECT_TRUE(b.StringProcessada());
        EXPECT_EQ(b.Peso(), dec("-0.5"));
        EXPECT_FALSE(b.PesoEstavel());
    }
}

// At the 50 frames a second that two of the tests ask for, this is 10 unstable frames and 30
// stable ones per round.
const char* const carcassScriptText = "ramp 0 245.5 0.2s unstable\nhold 245.5 0.6s stable\n";

// The file is closed when f goes out of scope, so the text is on disk before a simulator is
// started with the path. The directory must outlive the simulator.
QString writeScript(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("carcass.txt"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(carcassScriptText);
    return path;
}

TEST(ScaleSimProcess, PseudoTerminalFramesReachTheParserAndTheDisplayFrameIsPrinted)
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("COM3"));
    // Declared after dir so that it is destroyed first, while the script and the link still have
    // their directory.
    ScaleSim sim({QStringLiteral("--pty"), QStringLiteral("--link"), link, QStringLiteral("--script"), writeScript(dir),
                  QStringLiteral("--rate"), QStringLiteral("50"), QStringLiteral("--loop")});
    const QString device = sim.waitText(QStringLiteral("pty "));
    ASSERT_FALSE(device.isEmpty()) << sim.process().readAllStandardError().toStdString();
    ASSERT_EQ(sim.waitText(QStringLiteral("link ")), link + QStringLiteral(" -> ") + device);
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), device);

    // Opened through the link, as the port resolver would.
    const int fd = ::open(QFile::encodeName(link).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    // The descriptor is non-blocking, so a read cannot hang the test beyond its deadline. The
    // flush that follows drops input queued before the test was ready.
    ASSERT_GE(fd, 0);
    ::tcflush(fd, TCIFLUSH);

    station::PacketSplitter splitter(QByteArray(1, '\x02'), QByteArray(1, '\x03'));
    TBalanca b;
    b.setPosicaoCaracterEstabilizacao(2);
    b.setCaracterPesoEstavel("E");
    b.setPosicaoInicioPeso(3);
    b.setTamanhoPeso(7);
    b.setCasasDecimaisPeso(1);
    b.setUtilizaEstabilizacaoBalanca(1);
    bool sawUnstable = false;
    bool sawStable = false;
    QDeadlineTimer deadline(10000);
    // Both states are awaited because the script loops and the test may join at any point of it.
    while (!(sawUnstable && sawStable) && !deadline.hasExpired()) {
        pollfd p{fd, POLLIN, 0};
        // The 200 ms timeout brings control back to the deadline check even when nothing arrives.
        if (::poll(&p, 1, 200) <= 0)
            continue;
        char buf[512];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // Covers an empty non-blocking read as well as an error; a negative n must not become the
        // length of the view below.
        if (n <= 0)
            continue;
        // A read can end in the middle of a frame, so only whole packets from the splitter are
        // parsed, and each of them must give a reading.
        for (const QByteArray& packet : splitter.add(QByteArrayView(buf, n))) {
            b.processarString(packet);
            ASSERT_TRUE(b.StringProcessada()) << escaped(packet).toStdString();
            EXPECT_LE(b.Peso(), dec("245.5"));
            // A stable frame counts only at the full 245.5, while any unstable one will do, since
            // the ramp passes through many weights.
            if (b.PesoEstavel())
                sawStable = sawStable || b.Peso() == dec("245.5");
            else
                sawUnstable = true;
        }
    }
    EXPECT_TRUE(sawUnstable);
    EXPECT_TRUE(sawStable);

    // What the station sends back is printed.
    const QByteArray display = "\x02  245.5    1.5 000012342\x03";
    ASSERT_EQ(::write(fd, display.constData(), display.size()), display.size());
    EXPECT_EQ(sim.waitText(QStringLiteral("display ")), QStringLiteral("peso=245.5 tara=1.5 lote=00001234"));
    ::close(fd);

    sim.process().terminate();
    // The link is removed by the simulator as it shuts down, so it may be checked only once the
    // process has ended.
    ASSERT_TRUE(sim.process().waitForFinished(5000));
    // exists() follows the link and is false for one that dangles, so isSymLink() is needed to
    // notice a link left behind to a device that is gone.
    EXPECT_FALSE(QFileInfo::exists(link) || QFileInfo(link).isSymLink()) << "the link outlived the simulator";
}

TEST(ScaleSimProcess, TcpFramesAssembleAndParse)
{
    QTemporaryDir dir;
    // Port 0 lets the system pick a free port, which is then read from the printed address. A
    // frame length of 25 matches TBalanca's default window, so each window takes exactly one
    // frame.
    ScaleSim sim({QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--script"), writeScript(dir),
                  QStringLiteral("--rate"), QStringLiteral("50"), QStringLiteral("--loop"),
                  QStringLiteral("--frame-len"), QStringLiteral("25")});
    const QString address = sim.waitText(QStringLiteral("tcp "));
    ASSERT_TRUE(address.startsWith(QLatin1String("127.0.0.1:"))) << address.toStdString();
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(address.section(QLatin1Char(':'), 1).toUInt()));
    ASSERT_TRUE(socket.waitForConnected(5000));

    // Over TCP the station counts positions from the byte after STX.
    TBalanca b;
    b.setCaracterInicioString(2);
    b.setPosicaoCaracterEstabilizacao(1);
    b.setCaracterPesoEstavel("E");
    b.setPosicaoInicioPeso(2);
    b.setTamanhoPeso(7);
    b.setCasasDecimaisPeso(1);
    b.setUtilizaEstabilizacaoBalanca(1);
    int frames = 0;
    bool sawStable = false;
    QDeadlineTimer deadline(10000);
    while (!sawStable && !deadline.hasExpired()) {
        if (!socket.waitForReadyRead(200))
            continue;
        // One call returns at most one frame, however many the chunk completed. The inner loop
        // therefore calls again with no new bytes until the buffer has no whole frame left.
        QByteArray frame = b.geraStringLeitura(socket.readAll());
        while (!frame.isEmpty()) {
            ++frames;
            b.processarString(frame);
            ASSERT_TRUE(b.StringProcessada()) << escaped(frame).toStdString();
            sawStable = sawStable || (b.PesoEstavel() && b.Peso() == dec("245.5"));
            frame = b.geraStringLeitura({});
        }
    }
    EXPECT_TRUE(sawStable) << frames << " frames";
}

TEST(ScaleSimProcess, TruTestAnswersPollsAndThreeAnswersMakeAReading)
{
    QTemporaryDir dir;
    ScaleSim sim({QStringLiteral("--layout"), QStringLiteral("bracketed"), QStringLiteral("--tcp"),
                  QStringLiteral("127.0.0.1:0"), QStringLiteral("--script"), writeScript(dir),
                  QStringLiteral("--loop")});
    const QString address = sim.waitText(QStringLiteral("tcp "));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(address.section(QLatin1Char(':'), 1).toUInt()));
    ASSERT_TRUE(socket.waitForConnected(5000));

    station::PacketSplitter splitter("[", "]");
    TBalanca b;
    b.setProtocoloCapturaPeso(2);
    b.setUtilizaEstabilizacaoBalanca(1);
    QDeadlineTimer deadline(10000);
    bool reading = false;
    while (!reading && !deadline.hasExpired()) {
        // Every pass sends its own poll, so an answer that does not come within 500 ms is simply
        // asked for again.
        socket.write("{RW}");
        socket.waitForBytesWritten(1000);
        if (!socket.waitForReadyRead(500))
            continue;
        for (const QByteArray& answer : splitter.add(socket.readAll())) {
            b.processarString(answer);
            // StringProcessada is part of the condition because the weight and the stable flag
            // keep a value on answers that complete no reading.
            reading = reading || (b.StringProcessada() && b.PesoEstavel() && b.Peso() == dec("245.5"));
        }
    }
    EXPECT_TRUE(reading);
    // The simulator's own output confirms that it received the request.
    EXPECT_FALSE(sim.waitText(QStringLiteral("poll ")).isEmpty());
}

} // namespace
