#pragma once

#include "devices/parametrizacao_periferico.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <optional>

class QTcpSocket;
class QTimer;

Q_DECLARE_LOGGING_CATEGORY(lcLink) // "station.link"

namespace station {

// How a serial line is set up. Every serial device of the station (scale, reader) is configured
// through this one struct, so parity and flow control have one mapping.
struct SerialSettings
{
    QString port; // the station's name for it: COM3, or a device path (see port_resolver.h)
    std::optional<qint32> baudRate;
    std::optional<QSerialPort::DataBits> dataBits;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    std::optional<QSerialPort::FlowControl> flowControl; // unset: the port keeps its own

    // The scale's and the barcode reader's fields of the peripheral settings. A speed outside the
    // device's list leaves the port's own.
    static SerialSettings scale(const TParametrizacaoPeriferico& p);
    static SerialSettings reader(const TParametrizacaoPeriferico& p);

    // Points the port at the device and applies every setting.
    void applyTo(QSerialPort& port) const;

    bool operator==(const SerialSettings&) const = default;
};

// The scale row's parity and flow-control names ("Nenhum", "Par", "Ímpar", "Marca", anything else
// space; "Nenhum", "Hardware", "Software", anything else: the port keeps its own). Exact match.
QSerialPort::Parity parityFromName(const QString& name);
std::optional<QSerialPort::FlowControl> flowControlFromName(const QString& name);

struct LinkConfig
{
    enum class Kind
    {
        None, // no device: opening does nothing
        Serial,
        Tcp,
    };
    Kind kind = Kind::None;
    SerialSettings serial;
    QString host;
    int tcpPort = 0;
    // A TCP connection that is not made in this time counts as lost.
    int connectTimeoutMs = 3000;
    // Wait before reconnecting a lost link; doubled on each failure up to the maximum. Some
    // serial-to-network converters take one connection at a time: the old one needs time to go.
    int reconnectDelayMs = 500;
    int maxReconnectDelayMs = 5000;

    bool operator==(const LinkConfig&) const = default;
};

enum class LinkState
{
    Closed,     // not wanted open
    Connecting, // a TCP connection is under way
    Open,       // bytes may flow
    Lost,       // wanted open but not: a reconnection is scheduled
};

// One device on a serial line or a TCP connection: owns the port or socket, applies the settings,
// keeps the connection state, reconnects a lost link by itself and reports each lost connection
// once. Received bytes are handed on from the event loop, never from inside the port's own read
// handler, so whatever a receiver does (move the focus, reconnect, close the link, show a dialog)
// cannot pull the port out from under the code that is reading it.
//
// User-interface thread only; nothing here waits or runs a nested event loop.
class DeviceLink : public QObject
{
    Q_OBJECT
public:
    explicit DeviceLink(QObject* parent = nullptr);
    ~DeviceLink() override;

    // A new configuration closes a link that pointed elsewhere; the next open() uses it.
    void configure(const LinkConfig& config);
    const LinkConfig& config() const { return m_config; }

    // Connects unless already open or connecting. A lost link waiting for its retry connects now.
    void open();
    // Closed and no reconnection; bytes not yet handed on are dropped.
    void close();
    // Drops what was received and not yet read (serial: the driver's buffers too).
    void clearInput();
    qint64 write(const QByteArray& bytes);

    LinkState state() const { return m_state; }
    bool isOpen() const { return m_state == LinkState::Open; }
    // "COM3" or "host:port", for messages.
    QString target() const;
    QString lastError() const { return m_lastError; }
    // Monotonic milliseconds (see now()) of the last bytes received; 0 before any.
    qint64 lastReceivedAt() const { return m_lastReceivedAt; }

    // The components, for their names and settings. The link decides when they open and close.
    QSerialPort* serialPort() const { return m_serial; }
    QTcpSocket* socket() const { return m_socket; }

    // The clock readings carry: monotonic milliseconds, shared by every link of the process.
    static qint64 now();

signals:
    // Bytes as they came, with the time they were read.
    void received(const QByteArray& bytes, qint64 receivedAt);
    void stateChanged(station::LinkState state);
    // Once per lost connection (a first connection that fails included): the operator's message.
    void lost(const QString& message);
    // Bytes flow again after a loss.
    void restored();

private:
    void setState(LinkState state);
    void connectNow();
    void openSerial();
    void openTcp();
    void shutDown();
    void fail(const QString& error);
    void scheduleReconnect();
    void onReadyRead(QIODevice* device);
    void deliver(quint64 generation);

    LinkConfig m_config;
    LinkState m_state = LinkState::Closed;
    QSerialPort* m_serial;
    QTcpSocket* m_socket;
    QTimer* m_reconnectTimer;
    QTimer* m_connectTimer;
    int m_delayMs = 0;
    bool m_lossReported = false;
    QString m_lastError;
    qint64 m_lastReceivedAt = 0;
    QByteArray m_pending;
    qint64 m_pendingAt = 0;
    bool m_deliveryScheduled = false;
    // Bumped at every close and reconnect, so that bytes of an old connection are never handed on.
    quint64 m_generation = 0;
};

// How old the last good scale frame may be for a weight to be taken or accepted: the settings
// file's [Balanca] LeituraValidaMs (see installation_settings.h), else 2000 ms.
int limiteLeituraBalancaMs();

} // namespace station

Q_DECLARE_METATYPE(station::LinkState)
