/*
 * Opens, checks and closes the station's communication ports, which are either a serial port or a
 * TCP socket, and keeps serial settings in an INI file. abrePortaComunicacao closes the component
 * first and then picks the serial or the socket path by its Qt type. Closing an open serial port
 * stores its settings, and openSerial reads them back when the station has no parameter row. The
 * configured port name, host and TCP port travel with the Qt object as dynamic properties, so
 * messages and the stored file show what was configured instead of the resolved device.
 * PastaPadrao supplies the folder when the caller names none.
 */
#include "devices/portas.h"

#include "devices/device_link.h"
#include "devices/port_resolver.h"
#include "devices/ports_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTcpSocket>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Dynamic property names under which the configured values are kept on the port or socket itself;
// writers and readers must use the same constants.
constexpr char kPortNameProperty[] = "stationPortName";
constexpr char kHostProperty[] = "stationHost";
constexpr char kTcpPortProperty[] = "stationTcpPort";

// One section per port component, named after it, so that the scale's and the reader's settings
// can share a file.
QString sectionOf(const QSerialPort& port)
{
    const QString name = port.objectName().trimmed();
    return name.isEmpty() ? QStringLiteral("ComPort") : name;
}

QString portaIndisponivel(const QString& porta)
{
    return QCoreApplication::translate("Rotinas", "Porta de Comunicação parametrizada") + QLatin1Char(' ') +
           QLatin1Char('"') + porta + QLatin1Char('"') + QLatin1Char(' ') +
           QCoreApplication::translate("Rotinas", "não existe ou está indisponível.");
}

// An empty folder means PastaPadrao(). The slash is added only when lacking, so callers may pass
// the folder either way.
QString settingsFile(const QString& folder, const QString& fileName)
{
    QString dir = folder.isEmpty() ? PastaPadrao() : folder;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + fileName;
}

// Pairs the text written to the INI file with the QSerialPort value. The tables below serve both
// directions, so a changed text would leave settings already stored under the old one
// unrecognised.
struct Named
{
    const char* text;
    int value;
};

constexpr Named kParities[] = {{"None", QSerialPort::NoParity},
                               {"Even", QSerialPort::EvenParity},
                               {"Odd", QSerialPort::OddParity},
                               {"Mark", QSerialPort::MarkParity},
                               {"Space", QSerialPort::SpaceParity}};
constexpr Named kFlows[] = {{"None", QSerialPort::NoFlowControl},
                            {"Hardware", QSerialPort::HardwareControl},
                            {"Software", QSerialPort::SoftwareControl}};
constexpr Named kStops[] = {
    {"1", QSerialPort::OneStop}, {"1.5", QSerialPort::OneAndHalfStop}, {"2", QSerialPort::TwoStop}};

// Gives an empty text for a value outside the table. valueOf finds no match for an empty text, so
// such a setting leaves the port as it was when loaded.
template <size_t N>
QString nameOf(const Named (&table)[N], int value)
{
    for (const Named& n : table)
        if (n.value == value)
            return QLatin1String(n.text);
    return {};
}

template <size_t N>
std::optional<int> valueOf(const Named (&table)[N], const QString& text)
{
    for (const Named& n : table)
        if (text.compare(QLatin1String(n.text), Qt::CaseInsensitive) == 0)
            return n.value;
    return std::nullopt;
}

// Storing comes first, so the file holds the settings the port was last used with. The early
// return keeps a port that is not open from overwriting them, and clear() needs an open port to
// discard what is still in the buffers.
void closeSerial(QSerialPort& port)
{
    if (!port.isOpen())
        return;
    station::storePortSettings(port, QString(), station::kPortIni);
    port.clear(QSerialPort::AllDirections);
    port.close();
}

void closeSocket(QTcpSocket& socket)
{
    if (socket.state() == QAbstractSocket::UnconnectedState)
        return;
    // Dropped at once: a pending write must not keep the old connection around while it reopens.
    socket.abort();
}

station::ResultadoPorta openSerial(QSerialPort& port, const TParametrizacaoPeriferico& p)
{
    // The parameter row takes precedence; the settings stored at the last close serve only when
    // there is none. Either way they are applied before open(), so the line starts with them.
    if (p.Parametrizado) {
        station::SerialSettings::scale(p).applyTo(port);
    } else {
        station::loadPortSettings(port, QString(), station::kPortIni);
    }
    if (p.PortaComunicacao.isEmpty())
        return {};
    // The probe opens the device and closes it again, so this port must still be closed here;
    // abrePortaComunicacao sees to that.
    if (!PortaSerialExiste(p.PortaComunicacao))
        return {false, portaIndisponivel(p.PortaComunicacao)};
    if (!port.open(QIODevice::ReadWrite)) {
        qCWarning(lcPorts) << "could not open" << p.PortaComunicacao << ":" << port.errorString();
        return {};
    }
    // Drops bytes that were already waiting, so that reading does not begin with old data.
    port.clear(QSerialPort::AllDirections);
    qCInfo(lcPorts) << "opened" << p.PortaComunicacao << "at" << port.baudRate();
    return {true, QString()};
}

station::ResultadoPorta openSocket(QTcpSocket& socket, const TParametrizacaoPeriferico& p)
{
    closeSocket(socket);
    const QString host = p.balancaIP.trimmed();
    const int port = p.balancaIpPorta;
    // Set before any check, so that socketHost and socketPort can name the configured address even
    // when the connection is refused or was never tried.
    socket.setProperty(kHostProperty, host);
    socket.setProperty(kTcpPortProperty, port);

    QString erro;
    if (host.isEmpty())
        erro = QCoreApplication::translate("Rotinas", "Endereço da balança não informado.");
    else if (port < 1 || port > 65535)
        erro = QCoreApplication::translate("Rotinas", "Número de porta fora do intervalo de 1 a 65535.");
    else {
        // The range check above keeps the cast from wrapping: 70000 would otherwise become 4464.
        // connectToHost only starts the connection, so success here means it is under way, not
        // established; verificaConexaoSocket does the waiting. A socket still unconnected at this
        // point has failed at once.
        socket.connectToHost(host, quint16(port));
        if (socket.state() == QAbstractSocket::UnconnectedState)
            erro = socket.errorString();
    }
    if (erro.isEmpty())
        return {true, QString()};
    return {false, QCoreApplication::translate("Rotinas", "Não foi possível abrir a porta de comunicação") +
                       QLatin1Char(' ') + QLatin1Char('"') + host + QLatin1Char(':') + QString::number(port) +
                       QLatin1Char('\r') + erro};
}

} // namespace

namespace station {

// Other counts give nullopt instead of a default, which lets loadPortSettings keep the port's
// present value when the key is missing (read as 0) or out of range.
std::optional<QSerialPort::DataBits> dataBitsFor(int bits)
{
    switch (bits) {
    case 5:
        return QSerialPort::Data5;
    case 6:
        return QSerialPort::Data6;
    case 7:
        return QSerialPort::Data7;
    case 8:
        return QSerialPort::Data8;
    }
    return std::nullopt;
}

// Both 1.0 and 1.5 are exact in binary, so comparing with == is reliable for them. Any other
// number, 0 included, gives two stop bits.
QSerialPort::StopBits stopBitsFor(double bits)
{
    if (bits == 1.0)
        return QSerialPort::OneStop;
    if (bits == 1.5)
        return QSerialPort::OneAndHalfStop;
    return QSerialPort::TwoStop;
}

// Space is also the result for a value outside the enumeration, in line with ParidadeDeTexto,
// which reads unknown texts as space.
QSerialPort::Parity parityFor(TParidadePeriferico paridade)
{
    switch (paridade) {
    case ppNenhum:
        return QSerialPort::NoParity;
    case ppPar:
        return QSerialPort::EvenParity;
    case ppImpar:
        return QSerialPort::OddParity;
    case ppMarca:
        return QSerialPort::MarkParity;
    case ppEspaco:
        break;
    }
    return QSerialPort::SpaceParity;
}

QSerialPort::FlowControl flowControlFor(TControleFluxo fluxo)
{
    switch (fluxo) {
    case cfHardware:
        return QSerialPort::HardwareControl;
    case cfSoftware:
        return QSerialPort::SoftwareControl;
    case cfNenhum:
        break;
    }
    return QSerialPort::NoFlowControl;
}

// Sets the resolved device as the port's location and keeps the name as given in a property. COM3
// without a map entry opens /dev/ttyS2 but is still reported and stored as COM3.
void setStationPortName(QSerialPort& port, const QString& name)
{
    const ResolvedPort r = resolvePort(name);
    // An empty location makes open() fail; a bare name would be taken as one under /dev.
    port.setPortName(isSerialCapable(r.kind) ? r.target : QString());
    port.setProperty(kPortNameProperty, name);
}

QString stationPortName(const QSerialPort& port)
{
    // The test is for a property that was set, not for a non-empty one: an empty configured name
    // is returned as empty, and portName() serves only ports that never went through
    // setStationPortName.
    const QVariant name = port.property(kPortNameProperty);
    return name.isValid() ? name.toString() : port.portName();
}

namespace {

// The label printer's port is the file's first line, "[PORTA] name", which is no INI entry:
// QSettings drops it when it writes the file back.
QByteArray linhaDaImpressora(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Only the first line counts. Trimming removes the line end, so the result can be compared and
    // written back with a plain newline; an empty result means there is no printer line to keep.
    const QByteArray primeira = f.readLine();
    return primeira.startsWith("[PORTA]") ? primeira.trimmed() : QByteArray();
}

bool devolveLinhaDaImpressora(const QString& path, const QByteArray& linha)
{
    // Nothing to do when there was no printer line or when it is still in place, which also
    // prevents a second copy from being put in front.
    if (linha.isEmpty() || linhaDaImpressora(path) == linha)
        return true;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray resto = f.readAll();
    f.close();
    // QSaveFile writes to a temporary file and replaces the old one on commit(), so a failed write
    // leaves the existing settings untouched.
    QSaveFile novo(path);
    if (!novo.open(QIODevice::WriteOnly))
        return false;
    novo.write(linha + "\n" + resto);
    return novo.commit();
}

} // namespace

// Replaces the port's section and leaves the other sections of the file in place. Returns false,
// after a warning in the log, when the settings or the printer's line could not be written.
bool storePortSettings(const QSerialPort& port, const QString& folder, const QString& fileName)
{
    const QString path = settingsFile(folder, fileName);
    // Must be read before QSettings writes, since writing drops this line.
    const QByteArray impressora = linhaDaImpressora(path);
    QSettings ini(path, QSettings::IniFormat);
    ini.remove(sectionOf(port));
    ini.beginGroup(sectionOf(port));
    // The station's name is stored, not the device path, so that a later load resolves it again
    // and follows a changed port map.
    ini.setValue(QStringLiteral("Port"), stationPortName(port));
    ini.setValue(QStringLiteral("BaudRate"), port.baudRate());
    ini.setValue(QStringLiteral("DataBits"), int(port.dataBits()));
    ini.setValue(QStringLiteral("StopBits"), nameOf(kStops, port.stopBits()));
    ini.setValue(QStringLiteral("Parity"), nameOf(kParities, port.parity()));
    ini.setValue(QStringLiteral("FlowControl"), nameOf(kFlows, port.flowControl()));
    ini.endGroup();
    // Forces the write now. If it were left to the destructor, QSettings would rewrite the file
    // after the printer's line had been put back and lose it again.
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        qCWarning(lcPorts) << "could not store the port settings in" << path;
        return false;
    }
    if (!devolveLinhaDaImpressora(path, impressora)) {
        qCWarning(lcPorts) << "could not keep the printer's port in" << path;
        return false;
    }
    return true;
}

// Applies the stored section to the port. A value that is missing or not understood leaves that
// setting unchanged, and true means only that the section had keys, not that each was usable.
// Without a file or section it returns false and the port is not touched.
bool loadPortSettings(QSerialPort& port, const QString& folder, const QString& fileName)
{
    const QString path = settingsFile(folder, fileName);
    if (!QFileInfo::exists(path))
        return false;
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        qCWarning(lcPorts) << "could not read the port settings of" << path;
        return false;
    }
    ini.beginGroup(sectionOf(port));
    if (ini.childKeys().isEmpty())
        return false;
    if (ini.contains(QStringLiteral("Port")))
        setStationPortName(port, ini.value(QStringLiteral("Port")).toString());
    bool ok = false;
    const int speed = ini.value(QStringLiteral("BaudRate")).toInt(&ok);
    if (ok && speed > 0)
        port.setBaudRate(speed);
    if (const auto bits = dataBitsFor(ini.value(QStringLiteral("DataBits")).toInt()))
        port.setDataBits(*bits);
    if (const auto stop = valueOf(kStops, ini.value(QStringLiteral("StopBits")).toString()))
        port.setStopBits(QSerialPort::StopBits(*stop));
    if (const auto parity = valueOf(kParities, ini.value(QStringLiteral("Parity")).toString()))
        port.setParity(QSerialPort::Parity(*parity));
    if (const auto flow = valueOf(kFlows, ini.value(QStringLiteral("FlowControl")).toString()))
        port.setFlowControl(QSerialPort::FlowControl(*flow));
    return true;
}

// The configured host, even while the socket is unconnected; peerName() answers only for sockets
// that openSocket never handled.
QString socketHost(const QTcpSocket& client)
{
    const QVariant host = client.property(kHostProperty);
    return host.isValid() ? host.toString() : client.peerName();
}

int socketPort(const QTcpSocket& client)
{
    const QVariant port = client.property(kTcpPortProperty);
    return port.isValid() ? port.toInt() : int(client.peerPort());
}

} // namespace station

// Returns the default settings folder with a trailing slash, creating it if needed. The user's
// number in the name gives each user a separate folder under the shared temporary directory.
QString PastaPadrao()
{
    // What the folder holds chooses devices (the label printer's port, the scale's serial line):
    // it is the user's alone, as a Windows user's temporary folder is. QDir::tempPath() is always
    // known here ($TMPDIR, else /tmp).
    const QString pasta = QDir::cleanPath(QDir::tempPath()) + QStringLiteral("/KORBANEL-%1/").arg(geteuid());
    // The trailing slash is cut because lstat would follow a link written with one, and the check
    // below has to see the link itself. EEXIST is the normal case from the second call on.
    const QByteArray caminho = QFile::encodeName(pasta.chopped(1));
    if (::mkdir(caminho.constData(), 0700) != 0 && errno != EEXIST)
        qCWarning(lcPorts) << "could not create" << pasta;
    struct stat st
    {
    };
    // The mask covers the group and other permission bits: mode 0700 leaves 0 and passes, 0750
    // leaves 050 and is refused.
    if (::lstat(caminho.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
        (st.st_mode & 077) == 0)
        return pasta;
    // Made by someone else first, a link, or open to others: nothing in it is trusted. This run
    // keeps its settings in a folder of its own.
    static const QString privada = [pasta] {
        qCWarning(lcPorts) << pasta << "is a link, another user's or open to others; not used";
        QByteArray modelo = QFile::encodeName(QDir::cleanPath(QDir::tempPath()) + QStringLiteral("/KORBANEL-XXXXXX"));
        const char* feita = ::mkdtemp(modelo.data());
        return feita ? QFile::decodeName(feita) + QLatin1Char('/') : QString();
    }();
    return privada;
}

// Because the test really opens the line, it also reports false for a port this program itself
// holds open. The probe is closed before returning, leaving the line free for the caller to open.
bool PortaSerialExiste(const QString& porta)
{
    const station::ResolvedPort r = station::resolvePort(porta);
    if (!station::isSerialCapable(r.kind))
        return false;
    // Opening it is the test: it fails for a missing device, for what is not a terminal, and for a
    // line another port holds (its lock file, or the exclusive mode it set).
    QSerialPort probe;
    probe.setPortName(r.target);
    if (!probe.open(QIODevice::ReadWrite)) {
        qCDebug(lcPorts) << "port" << porta << "(" << r.target << ") is not available:" << probe.errorString();
        return false;
    }
    probe.close();
    return true;
}

// Closing first frees the line for the probe in openSerial and drops an earlier connection, so
// calling this again reopens the port. A null component, or one of another type, ends in the
// unknown device message.
station::ResultadoPorta station::abrePortaComunicacao(QObject* componente, const TParametrizacaoPeriferico& parametro)
{
    FechaPortaComunicacao(componente);
    if (auto* serial = qobject_cast<QSerialPort*>(componente))
        return openSerial(*serial, parametro);
    if (auto* socket = qobject_cast<QTcpSocket*>(componente))
        return openSocket(*socket, parametro);
    return {false, QCoreApplication::translate("Rotinas", "Dispositivo desconhecido.") + QLatin1Char('\r') +
                       QCoreApplication::translate("Rotinas", "Entre em contato com o suporte técnico!")};
}

// Does nothing for a null component, another type or a port already closed, so it can be called
// repeatedly.
void FechaPortaComunicacao(QObject* componente)
{
    if (auto* serial = qobject_cast<QSerialPort*>(componente))
        closeSerial(*serial);
    else if (auto* socket = qobject_cast<QTcpSocket*>(componente))
        closeSocket(*socket);
}

void GravaConfiguracaoPorta(const QSerialPort& porta, const QString& pasta, const QString& arquivo)
{
    station::storePortSettings(porta, pasta, arquivo);
}

// Waits briefly for a connection that openSocket has started. It does not start one itself: an
// unconnected socket fails without waiting, and a connected one succeeds at once. The wait blocks
// the calling thread.
station::ResultadoPorta station::verificaConexaoSocket(QTcpSocket& cliente)
{
    for (int i = 0; i < 2 && cliente.state() != QAbstractSocket::ConnectedState; ++i) {
        // A blocking wait on the socket alone: no other event runs meanwhile.
        if (cliente.state() != QAbstractSocket::UnconnectedState)
            cliente.waitForConnected(300);
    }
    if (cliente.state() == QAbstractSocket::ConnectedState)
        return {true, QString()};
    return {false, QCoreApplication::translate("Rotinas", "Porta de Comunicação parametrizada") + QLatin1Char(' ') +
                       QLatin1Char('"') + station::socketHost(cliente) + QLatin1Char(':') +
                       QString::number(station::socketPort(cliente)) + QLatin1Char('"') + QLatin1Char(' ') +
                       QCoreApplication::translate("Rotinas", "não existe ou está indisponível.")};
}

QString station::tituloAdvertenciaPorta()
{
    return QCoreApplication::translate("Rotinas", ".:: Advertência ::.");
}
