/*
 * Keeps a serial port or TCP socket connected and passes on what it receives. open() and the
 * reconnect timer both start an attempt through connectNow(); failures go through fail(), which
 * shuts the device down and schedules a retry after a growing delay. Received bytes gather in
 * m_pending until a queued deliver() emits them together. m_generation changes whenever input is
 * discarded, so a delivery queued earlier is recognised and dropped. A loss is announced once, and
 * restored() waits for bytes to arrive, not merely for the connection to open.
 */
#include "devices/device_link.h"

#include "data/installation_settings.h"
#include "devices/port_resolver.h"
#include "devices/portas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

Q_LOGGING_CATEGORY(lcLink, "station.link")

namespace station {

namespace {

// What is received while a receiver is busy is kept up to this much; older bytes are stale by then.
constexpr qsizetype kPendingLimit = 64 * 1024;

// A speed outside the table gives nullopt, and applyTo() then leaves the port's baud rate as it
// was.
template <std::size_t N>
std::optional<qint32> speedIn(const std::array<qint32, N>& speeds, qint32 speed)
{
    if (std::find(speeds.begin(), speeds.end(), speed) == speeds.end())
        return std::nullopt;
    return speed;
}

} // namespace

SerialSettings SerialSettings::scale(const TParametrizacaoPeriferico& p)
{
    SerialSettings s;
    s.port = p.PortaComunicacao;
    s.baudRate = speedIn(kScaleSpeeds, p.BitsSegundos);
    s.dataBits = dataBitsFor(p.BitsDados);
    s.stopBits = stopBitsFor(p.BitsParada);
    s.parity = parityFor(p.Paridade);
    s.flowControl = flowControlFor(p.ControleFluxo);
    return s;
}

// The same mapping as for the scale, but from the reader's own fields and checked against its own
// table of speeds.
SerialSettings SerialSettings::reader(const TParametrizacaoPeriferico& p)
{
    SerialSettings s;
    s.port = p.PortaComunicacaoLeitor;
    s.baudRate = speedIn(kReaderSpeeds, p.BitsSegundosLeitor);
    s.dataBits = dataBitsFor(p.BitsDadosLeitor);
    s.stopBits = stopBitsFor(p.BitsParadaLeitor);
    s.parity = parityFor(p.ParidadeLeitor);
    s.flowControl = flowControlFor(p.ControleFluxoLeitor);
    return s;
}

void SerialSettings::applyTo(QSerialPort& port) const
{
    setStationPortName(port, this->port);
    if (baudRate)
        port.setBaudRate(*baudRate);
    if (dataBits)
        port.setDataBits(*dataBits);
    port.setStopBits(stopBits);
    port.setParity(parity);
    if (flowControl)
        port.setFlowControl(*flowControl);
}

// A name that matches none of the others, an empty one included, ends up as space parity. The
// accented name goes through fromUtf8 because its first letter takes two bytes, which Latin-1
// would read as two characters.
QSerialPort::Parity parityFromName(const QString& name)
{
    if (name == QLatin1String("Nenhum"))
        return QSerialPort::NoParity;
    if (name == QLatin1String("Par"))
        return QSerialPort::EvenParity;
    if (name == QString::fromUtf8("Ímpar"))
        return QSerialPort::OddParity;
    if (name == QLatin1String("Marca"))
        return QSerialPort::MarkParity;
    return QSerialPort::SpaceParity;
}

// Unlike parity, an unknown name gives nullopt, which lets the port keep its current flow control.
std::optional<QSerialPort::FlowControl> flowControlFromName(const QString& name)
{
    if (name == QLatin1String("Nenhum"))
        return QSerialPort::NoFlowControl;
    if (name == QLatin1String("Hardware"))
        return QSerialPort::HardwareControl;
    if (name == QLatin1String("Software"))
        return QSerialPort::SoftwareControl;
    return std::nullopt;
}

DeviceLink::DeviceLink(QObject* parent)
    : QObject(parent), m_serial(new QSerialPort(this)), m_socket(new QTcpSocket(this)),
      m_reconnectTimer(new QTimer(this)), m_connectTimer(new QTimer(this))
{
    // Lets LinkState travel as an argument of queued signals, as between threads.
    qRegisterMetaType<station::LinkState>();
    m_reconnectTimer->setSingleShot(true);
    m_connectTimer->setSingleShot(true);
    connect(m_reconnectTimer, &QTimer::timeout, this, [this] {
        if (m_state == LinkState::Lost)
            connectNow();
    });
    connect(m_connectTimer, &QTimer::timeout, this, [this] {
        if (m_state == LinkState::Connecting)
            fail(tr("Tempo esgotado ao conectar."));
    });

    connect(m_serial, &QSerialPort::readyRead, this, [this] { onReadyRead(m_serial); });
    // Errors raised while opening pass through without effect, since the state is then Connecting;
    // openSerial() fails the link from the result of open() instead.
    connect(m_serial, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        qCDebug(lcLink) << target() << "serial error" << e << m_serial->errorString();
        // A line that goes away (converter unplugged, pty closed) reports a resource or read error.
        if (m_config.kind == LinkConfig::Kind::Serial && m_state == LinkState::Open &&
            (e == QSerialPort::ResourceError || e == QSerialPort::PermissionError ||
             e == QSerialPort::DeviceNotFoundError || e == QSerialPort::ReadError))
            fail(m_serial->errorString());
    });

    connect(m_socket, &QTcpSocket::readyRead, this, [this] { onReadyRead(m_socket); });
    connect(m_socket, &QTcpSocket::connected, this, [this] {
        // A signal that arrives after the attempt was given up, or after a change to serial, must
        // not mark the link open.
        if (m_config.kind != LinkConfig::Kind::Tcp || m_state != LinkState::Connecting)
            return;
        m_connectTimer->stop();
        qCInfo(lcLink) << "connected to" << target();
        setState(LinkState::Open);
    });
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (m_config.kind == LinkConfig::Kind::Tcp && (m_state == LinkState::Connecting || m_state == LinkState::Open))
            fail(m_socket->errorString());
    });
    // A close by the other side raises errorOccurred as well. Whichever comes first moves the link
    // out of Open, so the second one does nothing.
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        if (m_config.kind == LinkConfig::Kind::Tcp && m_state == LinkState::Open)
            fail(tr("A conexão foi encerrada pelo equipamento."));
    });
}

DeviceLink::~DeviceLink()
{
    // The components go with the link; no signal of theirs may reach a half-destroyed link.
    m_serial->disconnect(this);
    m_socket->disconnect(this);
    if (m_serial->isOpen())
        m_serial->close();
    m_socket->abort();
}

// Milliseconds on a steady clock started by the first call and shared by the links, so receipt
// times can be compared with each other; it is not the time of day.
qint64 DeviceLink::now()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    // From an origin far enough back that any age subtracted from it stays positive: 0 and below
    // mean "nothing received".
    constexpr qint64 origem = 1'000'000'000'000;
    return clock.elapsed() + origem;
}

QString DeviceLink::target() const
{
    switch (m_config.kind) {
    case LinkConfig::Kind::Serial:
        return m_config.serial.port;
    case LinkConfig::Kind::Tcp:
        return m_config.host + QLatin1Char(':') + QString::number(m_config.tcpPort);
    case LinkConfig::Kind::None:
        break;
    }
    return QString();
}

// An equal configuration leaves the link undisturbed. A different one closes it and does not
// reopen it: the caller has to call open() afterwards.
void DeviceLink::configure(const LinkConfig& config)
{
    if (config == m_config)
        return;
    const bool wasWanted = m_state != LinkState::Closed;
    // Closing comes before the new settings, so the old line's settings are stored and the new
    // ones are not applied to a port still in use.
    close();
    m_config = config;
    if (m_config.kind == LinkConfig::Kind::Serial)
        m_config.serial.applyTo(*m_serial);
    if (wasWanted)
        qCInfo(lcLink) << "link reconfigured to" << target();
}

// On a lost link this tries again at once, without waiting for the timer, and starts the delays
// over.
void DeviceLink::open()
{
    if (m_state == LinkState::Open || m_state == LinkState::Connecting)
        return;
    if (m_config.kind == LinkConfig::Kind::None)
        return;
    m_delayMs = m_config.reconnectDelayMs;
    connectNow();
}

void DeviceLink::close()
{
    m_reconnectTimer->stop();
    m_connectTimer->stop();
    shutDown();
    // The next failure after a reopening is then announced again, not treated as a repeat.
    m_lossReported = false;
    m_lastError.clear();
    setState(LinkState::Closed);
}

void DeviceLink::shutDown()
{
    // A deliver() already queued now carries an old generation and returns early without touching
    // the flag. The flag is therefore cleared here; left set, it would keep later bytes from being
    // scheduled.
    ++m_generation;
    m_pending.clear();
    m_deliveryScheduled = false;
    if (m_serial->isOpen()) {
        // The settings are kept for the next opening, as the port's own dialog would.
        storePortSettings(*m_serial, QString(), kPortIni);
        m_serial->clear(QSerialPort::AllDirections);
        m_serial->close();
    }
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
}

// Discards what has been received but not yet delivered while the link stays open, so that a
// caller can wait for fresh bytes. On a serial port, output not yet sent is dropped too.
void DeviceLink::clearInput()
{
    ++m_generation;
    m_pending.clear();
    m_deliveryScheduled = false;
    if (m_serial->isOpen()) {
        m_serial->clear(QSerialPort::AllDirections);
        m_serial->readAll();
    }
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->readAll();
}

// Returns -1 unless the link is open. Otherwise the count is what the device accepted into its
// buffer; the sending itself happens later, from the event loop.
qint64 DeviceLink::write(const QByteArray& bytes)
{
    if (m_state != LinkState::Open)
        return -1;
    if (m_config.kind == LinkConfig::Kind::Serial)
        return m_serial->write(bytes);
    return m_socket->write(bytes);
}

void DeviceLink::connectNow()
{
    m_reconnectTimer->stop();
    shutDown();
    // Has to precede the attempt: fail() ignores a link that is Lost or Closed, so an attempt
    // failing in one of those states would schedule no retry.
    setState(LinkState::Connecting);
    if (m_config.kind == LinkConfig::Kind::Serial)
        openSerial();
    else if (m_config.kind == LinkConfig::Kind::Tcp)
        openTcp();
}

void DeviceLink::openSerial()
{
    // Applied on each attempt, so the port's name and settings are set anew at every retry.
    m_config.serial.applyTo(*m_serial);
    if (m_config.serial.port.isEmpty()) {
        fail(tr("Porta não informada."));
        return;
    }
    if (m_serial->portName().isEmpty()) {
        fail(tr("Não é uma porta serial."));
        return;
    }
    // Exclusive: another program (or another port of ours) holding the line makes this fail.
    if (!m_serial->open(QIODevice::ReadWrite)) {
        fail(m_serial->errorString());
        return;
    }
    // Drops what the line had buffered before the link counts as open.
    m_serial->clear(QSerialPort::AllDirections);
    qCInfo(lcLink) << "opened" << target() << "at" << m_serial->baudRate();
    setState(LinkState::Open);
}

void DeviceLink::openTcp()
{
    const QString host = m_config.host.trimmed();
    if (host.isEmpty()) {
        fail(tr("Endereço da balança não informado."));
        return;
    }
    if (m_config.tcpPort < 1 || m_config.tcpPort > 65535) {
        fail(tr("Número de porta fora do intervalo de 1 a 65535."));
        return;
    }
    // connectToHost() returns at once; the connected signal, an error or this timer settles the
    // attempt. A limit of zero or less becomes 1 ms.
    m_connectTimer->start(std::max(1, m_config.connectTimeoutMs));
    m_socket->connectToHost(host, quint16(m_config.tcpPort));
}

void DeviceLink::fail(const QString& error)
{
    // Closing a dead port reports errors of its own: they must not fail the link again.
    if (m_state == LinkState::Lost || m_state == LinkState::Closed)
        return;
    m_connectTimer->stop();
    m_lastError = error;
    const bool wasOpen = m_state == LinkState::Open;
    // Lost is set before the shutdown so that signals raised by closing the device find the guard
    // above and return.
    setState(LinkState::Lost);
    shutDown();
    // Failed retries in the same outage go to the debug log only; the flag is cleared by close()
    // or by the first bytes delivered.
    if (!m_lossReported) {
        m_lossReported = true;
        const QString quem = QLatin1Char('"') + target() + QLatin1Char('"');
        const QString mensagem = wasOpen ? tr("Comunicação interrompida com %1. Reconectando...").arg(quem)
                                         : tr("Porta de Comunicação parametrizada") + QLatin1Char(' ') + quem +
                                               QLatin1Char(' ') + tr("não existe ou está indisponível.");
        qCWarning(lcLink) << target() << "lost:" << error;
        emit lost(mensagem);
    } else {
        qCDebug(lcLink) << target() << "still unavailable:" << error;
    }
    scheduleReconnect();
}

void DeviceLink::scheduleReconnect()
{
    // A slot run by the signals in fail() may have closed or reopened the link, and then no retry
    // is due.
    if (m_state != LinkState::Lost)
        return;
    // Each wait doubles up to the maximum: with a first delay of 1000 ms and a maximum of 5000 ms,
    // the waits are 1000, 2000, 4000, 5000 and 5000.
    const int delay = std::max(1, m_delayMs);
    m_delayMs = std::min(std::max(delay * 2, 1), std::max(m_config.maxReconnectDelayMs, 1));
    m_reconnectTimer->start(delay);
}

void DeviceLink::setState(LinkState state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void DeviceLink::onReadyRead(QIODevice* device)
{
    if (m_state != LinkState::Open) {
        device->readAll();
        return;
    }
    m_pending += device->readAll();
    // Keeps the newest bytes: of 70,000 pending, the first 4,464 go and the last 65,536 stay.
    if (m_pending.size() > kPendingLimit)
        m_pending = m_pending.right(kPendingLimit);
    // Taken on arrival, not on delivery, so a busy receiver still learns the true age of the
    // latest bytes.
    m_pendingAt = now();
    // One delivery is queued at a time; bytes that come before it runs simply join it.
    if (m_deliveryScheduled || m_pending.isEmpty())
        return;
    m_deliveryScheduled = true;
    const quint64 generation = m_generation;
    QMetaObject::invokeMethod(
        this, [this, generation] { deliver(generation); }, Qt::QueuedConnection);
}

void DeviceLink::deliver(quint64 generation)
{
    // The flag is left alone here because it may already belong to a newer delivery.
    if (generation != m_generation)
        return;
    // Cleared before the signals, so bytes that arrive while a slot runs its own event loop get a
    // delivery of their own.
    m_deliveryScheduled = false;
    if (m_pending.isEmpty() || m_state != LinkState::Open)
        return;
    // The buffer is emptied before emitting, so a slot that clears input or lets more bytes in
    // does not disturb this batch.
    const QByteArray bytes = std::exchange(m_pending, QByteArray());
    m_lastReceivedAt = m_pendingAt;
    // The delay starts over only once bytes arrive; a device that accepts connections but stays
    // silent keeps the longer waits.
    m_delayMs = m_config.reconnectDelayMs;
    if (m_lossReported) {
        m_lossReported = false;
        m_lastError.clear();
        qCInfo(lcLink) << target() << "restored";
        emit restored();
    }
    emit received(bytes, m_lastReceivedAt);
}

// Reads the limit from the installation settings on each call. A missing file, a missing key, text
// that is not a number, zero or a negative value gives 2000 ms.
int limiteLeituraBalancaMs()
{
    constexpr int padrao = 2000;
    const QString path = installationSettingsPath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return padrao;
    const QSettings ini(path, QSettings::IniFormat);
    bool ok = false;
    const int ms = ini.value(QStringLiteral("Balanca/LeituraValidaMs")).toInt(&ok);
    return ok && ms > 0 ? ms : padrao;
}

} // namespace station
