// scale-sim: plays a scripted sequence of scale readings over a pseudo-terminal or a loopback TCP
// server, in the frame layouts the station reads, and prints what the station sends back.
#include "frames.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using namespace scalesim;

namespace {

// Carries a signal into the event loop: onSignal writes to [1], and a notifier in main watches
// [0]. Both stay -1 until main creates the pair.
int g_signalPipe[2] = {-1, -1};

// Runs in signal context, where few calls are allowed; write is one of them, while Qt calls are
// not. So it just wakes the event loop, which then quits in the ordinary way.
void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &c, 1);
}

// Flushed line by line because stdout is buffered in blocks when it goes to a pipe or a file; a
// test waiting for the "pty" or "tcp" line would otherwise not see it in time.
void say(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

void complain(const QString& line)
{
    std::fputs(qPrintable(QStringLiteral("scale-sim: ") + line + QLatin1Char('\n')), stderr);
    std::fflush(stderr);
}

// Plays the ticks on a timer and handles what comes back. One of openPty, listen and serveFile is
// called once after construction and picks the output. From then on tick moves the script forward
// and keeps the latest reading in m_current, while received answers polls from that same reading.
// Everything runs in the one event loop, so the members need no locking.
class Simulator : public QObject
{
public:
    Simulator(FrameSettings settings, std::vector<Tick> ticks, double rate, bool loop)
        : m_settings(std::move(settings)), m_ticks(std::move(ticks)), m_loop(loop)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        // The timer counts whole milliseconds, with 1 as the floor: 10 frames a second give 100
        // ms, 30 give 33 ms.
        m_timer.setInterval(std::max(1, int(1000.0 / rate)));
        connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
    }

    ~Simulator() override
    {
        // The server's sockets go after our members: their last signals must not reach them.
        for (QTcpSocket* client : std::as_const(m_clients))
            client->disconnect(this);
        // m_link is filled only once the link has been made, so a name that openPty refused is not
        // touched here.
        if (!m_link.isEmpty()) {
            // Only our own link: somebody may have pointed the name elsewhere meanwhile.
            if (QFile::symLinkTarget(m_link) == m_ptyPath)
                ::unlink(QFile::encodeName(m_link).constData());
        }
        if (m_master >= 0)
            ::close(m_master);
        if (m_slave >= 0)
            ::close(m_slave);
    }

    // Opens the device, prints its name and starts the script at once, whether or not somebody is
    // reading. False means the reason has already been printed.
    bool openPty(const QString& link)
    {
        // Raw mode passes the bytes through unchanged. With the usual terminal settings CR and LF
        // could be translated, and the echo would send our own frames back to readPty as if the
        // station had written them.
        termios raw{};
        cfmakeraw(&raw);
        char name[256] = {};
        if (::openpty(&m_master, &m_slave, name, &raw, nullptr) != 0) {
            complain(QStringLiteral("openpty: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
            return false;
        }
        // Keeping the slave open keeps the device alive between the station's openings.
        ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
        m_ptyPath = QString::fromLocal8Bit(name);
        auto* notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] { readPty(); });
        say(QStringLiteral("pty %1").arg(m_ptyPath));
        if (!link.isEmpty()) {
            const QByteArray path = QFile::encodeName(link);
            struct stat st
            {
            };
            // lstat looks at the name itself and not at what it points to, so a link left by an
            // earlier run is replaced even when its device is gone. A real file or directory under
            // that name is refused.
            if (::lstat(path.constData(), &st) == 0) {
                if (!S_ISLNK(st.st_mode)) {
                    complain(QStringLiteral("%1 exists and is not a link; not replaced").arg(link));
                    return false;
                }
                ::unlink(path.constData());
            }
            if (::symlink(name, path.constData()) != 0) {
                complain(QStringLiteral("cannot link %1: %2").arg(link, QString::fromLocal8Bit(std::strerror(errno))));
                return false;
            }
            m_link = link;
            say(QStringLiteral("link %1 -> %2").arg(link, m_ptyPath));
        }
        m_timer.start();
        return true;
    }

    // Does not start the timer: accept does that when the first client arrives.
    bool listen(const QHostAddress& address, quint16 port)
    {
        if (!m_server.listen(address, port)) {
            complain(QStringLiteral("cannot listen on %1:%2: %3")
                         .arg(address.toString())
                         .arg(port)
                         .arg(m_server.errorString()));
            return false;
        }
        connect(&m_server, &QTcpServer::newConnection, this, [this] { accept(); });
        // The port is asked back from the server, because with port 0 the system picks it and this
        // line is where the user learns it.
        say(QStringLiteral("tcp %1:%2").arg(m_server.serverAddress().toString()).arg(m_server.serverPort()));
        return true;
    }

    // File mode: each reading becomes the scale file another program would write, the weight in
    // tenths of a kilogram at characters 4 to 9. Written beside and renamed into place, so that the
    // station never finds half a file.
    bool serveFile(const QString& path)
    {
        // A path in m_file is what makes tick write files instead of sending frames.
        m_file = path;
        say(QStringLiteral("file %1").arg(path));
        m_timer.start();
        return true;
    }

private:
    void writeFile()
    {
        // Brings the counts to tenths whatever the decimals are. At two decimals 24559 is divided
        // once, to 2455, and the last digit is cut, not rounded; at none 245 becomes 2450; at one
        // decimal neither loop runs.
        qint64 tenths = m_current.counts;
        for (int d = m_settings.decimals; d > 1; --d)
            tenths /= 10;
        for (int d = m_settings.decimals; d < 1; ++d)
            tenths *= 10;
        // The field has six digits and no sign, so a weight that does not fit in it is written as
        // 0.
        if (tenths < 0 || tenths > 999999)
            tenths = 0;
        // "PB " fills characters 1 to 3, which puts the digits at 4 to 9: 2455 tenths give "PB
        // 002455".
        const QByteArray line = "PB " + QByteArray::number(tenths).rightJustified(6, '0') + "\r\n";
        // In the same directory as the target, since a rename cannot cross file systems.
        const QString partial = m_file + QStringLiteral(".novo");
        QFile f(partial);
        if (!f.open(QIODevice::WriteOnly) || f.write(line) != line.size()) {
            if (!m_dropWarned)
                complain(QStringLiteral("cannot write %1: %2").arg(partial, f.errorString()));
            // One message a run: the timer comes back many times a second and would repeat it each
            // time. The next tick tries the write again all the same.
            m_dropWarned = true;
            return;
        }
        // Closing writes out what QFile still buffers; renaming before that could put an
        // incomplete file in place.
        f.close();
        ::rename(QFile::encodeName(partial).constData(), QFile::encodeName(m_file).constData());
    }

    // Takes in all waiting connections, since one newConnection signal can stand for several. The
    // timer keeps running when clients leave, so one that connects later joins the script where it
    // stands.
    void accept()
    {
        while (QTcpSocket* client = m_server.nextPendingConnection()) {
            say(QStringLiteral("connected %1:%2").arg(client->peerAddress().toString()).arg(client->peerPort()));
            m_clients.push_back(client);
            // Both connections have this object as their context, which is what lets the
            // destructor cut them with one disconnect(this).
            connect(client, &QTcpSocket::readyRead, this, [this, client] { received(client->readAll()); });
            connect(client, &QTcpSocket::disconnected, this, [this, client] {
                say(QStringLiteral("disconnected"));
                m_clients.removeAll(client);
                // We are inside a signal of this very socket, so it must not be deleted on the
                // spot; deleteLater waits for the event loop.
                client->deleteLater();
            });
        }
        // The script starts with the first listener, so no reading goes unheard.
        if (!m_timer.isActive())
            m_timer.start();
    }

    // Reads until nothing is left. The master is non-blocking, so the last read returns an error
    // instead of waiting, and that ends the loop.
    void readPty()
    {
        char buf[4096];
        for (;;) {
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n > 0) {
                received(QByteArray(buf, n));
                continue;
            }
            break;
        }
    }

    // Sends to whichever outputs are open: the pty master if there is one, and all connected
    // clients. With neither, as in file mode, the bytes go nowhere.
    void send(const QByteArray& bytes)
    {
        if (m_master >= 0) {
            // A scale never waits for its listener: what the line cannot take is lost.
            const ssize_t n = ::write(m_master, bytes.constData(), bytes.size());
            // A full line gives either a short count or -1, and both differ from the size. The
            // rest of the frame is not sent again.
            if (n != bytes.size() && !m_dropWarned) {
                complain(QStringLiteral("nobody reads the pty: frames are being dropped"));
                m_dropWarned = true;
            }
        }
        for (QTcpSocket* client : std::as_const(m_clients))
            client->write(bytes);
    }

    // One step of the script. The order matters: the end of the script is checked first, then raw
    // bytes, and the reading is stored before the layout decides whether a frame goes out, so
    // polls and the next frame see the same weight.
    void tick()
    {
        // The end is noticed one interval after the last tick, which gives that frame its full
        // time on the line before the program quits.
        if (m_next >= m_ticks.size()) {
            if (!m_loop) {
                say(QStringLiteral("done"));
                QCoreApplication::quit();
                return;
            }
            // Starting again relies on at least one tick being there; main refuses an empty
            // script, and expand gives a tick or more for each segment. m_sequence is not reset,
            // so the indicator goes on counting from round to round.
            m_next = 0;
        }
        const Tick& t = m_ticks[m_next++];
        // Raw bytes go out in any layout, the polled one included, and leave m_current as it was.
        if (t.raw) {
            send(*t.raw);
            return;
        }
        m_current = t.reading;
        // Counted before the frame is built, so the first stable frame already carries the new
        // number and the frames after it repeat it.
        if (t.newWeighing)
            ++m_sequence;
        if (!m_file.isEmpty()) {
            writeFile();
            return;
        }
        if (m_settings.layout == Layout::Bracketed)
            return; // answers polls only
        // A sequence-indicator scale sends its weighings, not the weight in motion.
        if (m_settings.layout == Layout::Sequence && !m_current.stable)
            return;
        send(makeFrame(m_settings, m_current, m_sequence));
    }

    // Prints what the station sends: polls (answered by the bracketed layout), the remote-display
    // frame, and anything else as bytes.
    void received(const QByteArray& bytes)
    {
        // Bytes arrive in arbitrary pieces, so they are collected in m_in and taken off the front
        // as soon as they make sense. Each round of the loop either removes at least one byte or
        // returns to wait for more, so it always ends.
        m_in += bytes;
        static const QByteArray poll("{RW}");
        while (!m_in.isEmpty()) {
            if (m_in.startsWith(poll)) {
                m_in.remove(0, poll.size());
                say(QStringLiteral("poll {RW}"));
                // Answers with the latest reading, however long ago the tick was. A poll in
                // another layout is printed and left without an answer.
                if (m_settings.layout == Layout::Bracketed)
                    send(makeFrame(m_settings, m_current, m_sequence));
                continue;
            }
            if (m_in.startsWith('\x02')) {
                const qsizetype end = m_in.indexOf('\x03');
                if (end < 0 && m_in.size() < 256)
                    return; // the rest of the frame is on its way
                // Without an end character after 256 bytes there is no point in waiting any
                // longer: everything collected is taken as one frame and printed as bytes.
                const qsizetype len = end < 0 ? m_in.size() : end + 1;
                const QByteArray frame = m_in.left(len);
                m_in.remove(0, len);
                // The slice leaves out the 0x02 and the 0x03. An empty frame, 0x02 directly
                // followed by 0x03, gives an empty body, which parseDisplayFrame turns down.
                const auto display =
                    end < 0 ? std::nullopt : parseDisplayFrame(QByteArrayView(frame).sliced(1, len - 2));
                if (display)
                    say(QStringLiteral("display peso=%1 tara=%2 lote=%3")
                            .arg(QString::fromLatin1(display->weight), QString::fromLatin1(display->tare),
                                 QString::fromLatin1(display->lot)));
                else
                    say(QStringLiteral("recv %1").arg(escaped(frame)));
                continue;
            }
            // "{R" may still become a poll and waits; "{X" cannot, and goes on to be printed.
            if (poll.startsWith(m_in) && m_in.size() < poll.size())
                return; // maybe the beginning of a poll
            // The first byte is known to begin neither a frame nor a poll, so it is taken unseen
            // and the search starts at the second. Stopping at the next 0x02 or "{" keeps what
            // follows intact: "ab{RW}" prints "recv ab" and then answers the poll.
            qsizetype cut = 1;
            while (cut < m_in.size() && m_in[cut] != '\x02' && m_in[cut] != '{')
                ++cut;
            say(QStringLiteral("recv %1").arg(escaped(m_in.left(cut))));
            m_in.remove(0, cut);
        }
    }

    FrameSettings m_settings;
    std::vector<Tick> m_ticks;
    bool m_loop = false;
    // Index of the tick to play next; equal to the size of m_ticks once the script has run out.
    size_t m_next = 0;
    // Starts as a stable zero, so a poll that comes before the first tick is answered like an
    // empty scale.
    Reading m_current{0, true};
    // Stays 0 until the first stable hold, so the empty scale before it is sent with indicator
    // 0000 and the first weighing with 0001.
    int m_sequence = 0;
    QTimer m_timer;
    QTcpServer m_server;
    QList<QTcpSocket*> m_clients;
    // -1 means not open: send then skips the pty, and the destructor has nothing to close.
    int m_master = -1;
    int m_slave = -1;
    QString m_ptyPath;
    QString m_link;
    // Received bytes that do not yet make a whole poll or frame.
    QByteArray m_in;
    // Shared by the pty and the file output, of which one is in use in a run.
    bool m_dropWarned = false;
    QString m_file;
};

// Played when neither --script nor --carcasses is given. At 10 frames a second it makes 10 + 5 +
// 20 + 5 ticks and one more for the empty frame after the leave, 41 in all.
const char* const defaultScript = "empty 1s\n"
                                  "ramp 0 245.5 0.5s unstable\n"
                                  "hold 245.5 2s stable\n"
                                  "leave 0.5s\n";

// Base 0 lets the prefix choose the notation: "2" and "0x02" are the same code, and a leading 0
// means octal, so "010" is 8. 0 is accepted here, and main takes it as no character.
std::optional<int> charCode(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok, 0);
    if (!ok || v < 0 || v > 255)
        return std::nullopt;
    return v;
}

} // namespace

// Settings come first, because the decimals decide how script weights are read; then the script,
// the signal handling and at last the output. A bad command line or script ends with 2, an output
// that cannot be opened with 1.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("scale-sim"));

    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Scale simulator: plays readings in the frame layouts the weighing station reads, over a\n"
                       "pseudo-terminal (--pty) or a TCP server (--tcp), and prints what the station sends back.\n"
                       "Script lines: empty DURATION | ramp FROM TO DURATION [stable|unstable] |\n"
                       "hold WEIGHT DURATION [stable|unstable] | leave [DURATION] | raw TEXT (\\xNN escapes).\n"
                       "Durations: 1s, 0.5s, 500ms. Character codes: decimal or 0x.., 0 = none."));
    p.addHelpOption();
    const QCommandLineOption layout(QStringLiteral("layout"),
                                    QStringLiteral("positional, sequence, bracketed (Tru-Test), lider or toledo."),
                                    QStringLiteral("name"), QStringLiteral("positional"));
    const QCommandLineOption tcp(QStringLiteral("tcp"),
                                 QStringLiteral("Serve on ADDRESS:PORT (port 0: any free port)."),
                                 QStringLiteral("address:port"));
    const QCommandLineOption pty(QStringLiteral("pty"), QStringLiteral("Serve on a new pseudo-terminal."));
    const QCommandLineOption file(QStringLiteral("file"),
                                  QStringLiteral("Write each reading to this scale file (file-mode stations)."),
                                  QStringLiteral("path"));
    const QCommandLineOption link(QStringLiteral("link"),
                                  QStringLiteral("With --pty: a symbolic link of this name to the device."),
                                  QStringLiteral("path"));
    const QCommandLineOption script(QStringLiteral("script"), QStringLiteral("Script file (- for standard input)."),
                                    QStringLiteral("file"));
    const QCommandLineOption carcasses(QStringLiteral("carcasses"),
                                       QStringLiteral("Weights to play one after the other, comma separated."),
                                       QStringLiteral("list"));
    const QCommandLineOption speed(QStringLiteral("line-speed"), QStringLiteral("Weighings an hour, e.g. 300/h."),
                                   QStringLiteral("n/h"), QStringLiteral("300/h"));
    const QCommandLineOption rate(QStringLiteral("rate"), QStringLiteral("Frames a second (default 10)."),
                                  QStringLiteral("n"), QStringLiteral("10"));
    const QCommandLineOption loop(QStringLiteral("loop"), QStringLiteral("Play the script again and again."));
    const QCommandLineOption decimals(QStringLiteral("decimals"), QStringLiteral("Decimals the scale shows."),
                                      QStringLiteral("n"));
    const QCommandLineOption start(QStringLiteral("start"), QStringLiteral("Start character code."),
                                   QStringLiteral("code"));
    const QCommandLineOption stop(QStringLiteral("stop"), QStringLiteral("Stop character code."),
                                  QStringLiteral("code"));
    const QCommandLineOption crlf(QStringLiteral("crlf"), QStringLiteral("CR LF after each frame."));
    const QCommandLineOption noCrlf(QStringLiteral("no-crlf"), QStringLiteral("No CR LF after each frame."));
    const QCommandLineOption statusPos(QStringLiteral("status-pos"),
                                       QStringLiteral("Positional: status position, 1 = first byte sent (0: none)."),
                                       QStringLiteral("n"));
    const QCommandLineOption weightPos(QStringLiteral("weight-pos"), QStringLiteral("Positional: weight position."),
                                       QStringLiteral("n"));
    const QCommandLineOption weightLen(QStringLiteral("weight-len"), QStringLiteral("Weight field length."),
                                       QStringLiteral("n"));
    const QCommandLineOption frameLen(QStringLiteral("frame-len"),
                                      QStringLiteral("Positional: bytes between start and stop (padded with blanks)."),
                                      QStringLiteral("n"));
    const QCommandLineOption stableChar(QStringLiteral("stable-char"), QStringLiteral("Status character when stable."),
                                        QStringLiteral("c"));
    const QCommandLineOption unstableChar(QStringLiteral("unstable-char"),
                                          QStringLiteral("Status character in motion."), QStringLiteral("c"));
    const QCommandLineOption point(QStringLiteral("point"),
                                   QStringLiteral("Positional: weight with its decimal point, not implied."));
    const QCommandLineOption blankPad(QStringLiteral("blank-pad"),
                                      QStringLiteral("Weight right-aligned with blanks, not leading zeros."));
    p.addOptions({file});
    p.addOptions({layout,    tcp,      pty,        link,         script, carcasses, speed,     rate,
                  loop,      decimals, start,      stop,         crlf,   noCrlf,    statusPos, weightPos,
                  weightLen, frameLen, stableChar, unstableChar, point,  blankPad});
    // Ends the program itself on --help and on an unknown option, so the code below deals with
    // known options.
    p.process(app);

    const auto fail = [](const QString& why) {
        complain(why);
        return 2;
    };
    const std::optional<Layout> chosen = layoutFromName(p.value(layout));
    if (!chosen)
        return fail(QStringLiteral("unknown layout %1").arg(p.value(layout)));
    // The layout's defaults come first and the options are laid over them; the other way round
    // they would wipe out what the user asked for.
    FrameSettings settings = defaultSettings(*chosen);
    // An option that is not given counts as valid and leaves the layout's default in place. False
    // means not a number or out of range, and then out is unchanged.
    const auto intOption = [&](const QCommandLineOption& o, int& out, int min, int max) {
        if (!p.isSet(o))
            return true;
        bool ok = false;
        const int v = p.value(o).toInt(&ok);
        if (!ok || v < min || v > max)
            return false;
        out = v;
        return true;
    };
    if (!intOption(decimals, settings.decimals, 0, 6) || !intOption(statusPos, settings.statusPosition, 0, 4096) ||
        !intOption(weightPos, settings.weightPosition, 1, 4096) ||
        !intOption(weightLen, settings.weightLength, 1, 18) || !intOption(frameLen, settings.frameLength, 0, 4096))
        return fail(QStringLiteral("a numeric option is out of range"));
    // Start and stop follow the same rule, so each option is paired with the setting it fills.
    // Code 0 empties the setting, which makeFrame takes as no character.
    for (const auto& [option, target] : {std::pair{&start, &settings.start}, std::pair{&stop, &settings.stop}}) {
        if (!p.isSet(*option))
            continue;
        const std::optional<int> code = charCode(p.value(*option));
        if (!code)
            return fail(QStringLiteral("a character code is 0 to 255"));
        *target = *code == 0 ? QByteArray() : QByteArray(1, char(*code));
    }
    if (p.isSet(crlf))
        settings.crlf = true;
    // Read after --crlf, so --no-crlf wins when both are given.
    if (p.isSet(noCrlf))
        settings.crlf = false;
    for (const auto& [option, target] :
         {std::pair{&stableChar, &settings.stableChar}, std::pair{&unstableChar, &settings.unstableChar}}) {
        const QByteArray c = p.value(*option).toLatin1();
        // Tested only when the option is given, since the value of an absent option is empty and
        // would fail the length check.
        if (p.isSet(*option) && c.size() != 1)
            return fail(QStringLiteral("a status character is one byte"));
        if (p.isSet(*option))
            *target = c[0];
    }
    if (p.isSet(point))
        settings.decimalPoint = true;
    if (p.isSet(blankPad))
        settings.blankPad = true;

    bool rateOk = false;
    const double frameRate = p.value(rate).toDouble(&rateOk);
    // The upper limit matches the timer, which cannot go below 1 ms.
    if (!rateOk || frameRate <= 0 || frameRate > 1000)
        return fail(QStringLiteral("--rate is 0 to 1000 frames a second"));

    std::vector<Segment> segments;
    // --carcasses comes before --script: with both given, the script file is not read.
    // --line-speed counts here alone.
    if (p.isSet(carcasses)) {
        std::vector<qint64> weights;
        for (const QString& w : p.value(carcasses).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const std::optional<qint64> counts = countsOf(w.trimmed().toLatin1(), settings.decimals);
            if (!counts)
                return fail(QStringLiteral("not a weight at %1 decimals: %2").arg(settings.decimals).arg(w));
            weights.push_back(*counts);
        }
        QString perHour = p.value(speed);
        // The "/h" may be left out: "300" and "300/h" mean the same.
        perHour.remove(QLatin1String("/h"));
        bool ok = false;
        const double n = perHour.toDouble(&ok);
        if (!ok || n <= 0)
            return fail(QStringLiteral("--line-speed is weighings an hour, e.g. 300/h"));
        segments = carcassScript(weights, n);
    } else {
        QString text = QString::fromLatin1(defaultScript);
        if (p.isSet(script)) {
            QFile file;
            // "-" reads standard input up to its end, so the script has to be complete before
            // playing starts.
            const bool opened = p.value(script) == QLatin1String("-")
                                    ? file.open(stdin, QIODevice::ReadOnly)
                                    : (file.setFileName(p.value(script)), file.open(QIODevice::ReadOnly));
            if (!opened)
                return fail(QStringLiteral("cannot read %1").arg(p.value(script)));
            text = QString::fromUtf8(file.readAll());
        }
        QString error;
        const auto parsed = parseScript(text, settings.decimals, &error);
        if (!parsed)
            return fail(error);
        segments = *parsed;
    }
    // Happens with a script of nothing but comments, or a weight list of nothing but commas.
    // Simulator::tick depends on this check when looping.
    if (segments.empty())
        return fail(QStringLiteral("the script is empty"));

    // Has to exist before the handlers are installed, because onSignal writes into it.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return fail(QStringLiteral("socketpair failed"));
    struct sigaction sa
    {
    };
    // SIGINT and SIGTERM go through the event loop so that exec returns and the Simulator's
    // destructor can remove the link. SIGPIPE is ignored because a write to a connection the
    // station has closed would otherwise end the program; now it is just a failed write.
    sa.sa_handler = onSignal;
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    QSocketNotifier signalNotifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });

    // expand and the timer get the same rate, which is what makes the script's durations come
    // true. Declared after app and the notifier, so it is destroyed before them.
    Simulator sim(settings, expand(segments, frameRate), frameRate, p.isSet(loop));
    say(QStringLiteral("settings %1").arg(stationSettingsHint(settings)));
    // Adds up the outputs asked for: none and more than one are both refused.
    if (int(p.isSet(tcp)) + int(p.isSet(pty)) + int(p.isSet(file)) != 1)
        return fail(QStringLiteral("choose one of --tcp ADDRESS:PORT, --pty and --file PATH"));
    if (p.isSet(file)) {
        if (!sim.serveFile(p.value(file)))
            return 1;
    } else if (p.isSet(tcp)) {
        const QString value = p.value(tcp);
        // The last colon parts address and port, so an IPv6 address keeps its own: "::1:4001" is
        // address ::1, port 4001.
        const qsizetype colon = value.lastIndexOf(QLatin1Char(':'));
        bool ok = false;
        const uint port = value.mid(colon + 1).toUInt(&ok);
        // Takes a numeric address; a host name is not looked up and leaves it null, which the
        // check below refuses.
        const QHostAddress address(value.left(colon));
        if (colon < 0 || !ok || port > 65535 || address.isNull())
            return fail(QStringLiteral("--tcp wants ADDRESS:PORT, e.g. 127.0.0.1:4001"));
        if (!sim.listen(address, quint16(port)))
            return 1;
    } else if (!sim.openPty(p.value(link))) {
        return 1;
    }
    return app.exec();
}
