#pragma once

#include "devices/parametrizacao_periferico.h"

#include <QSerialPort>
#include <QString>
#include <array>
#include <optional>

class QObject;
class QTcpSocket;

// The routines that open and close the station's device ports from its peripheral settings, and
// the port settings files. User-interface thread only. A failure comes back with the warning the
// operator must see (the calling screen shows it) or is ignored (and logged); none is raised.
//
// Port settings files ("PORT.INI", "PORT_PESAGEM.INI", "PORT_LEITOR.INI") live in PastaPadrao():
// the working folder of a host is no place for them. Each port component keeps its own section,
// named after its objectName ([ComPort] when it has none), so the scale's and the reader's settings
// can share a file:
//
//   [ComPortLeitor]
//   Port=COM3            the name as the station knows it (COM3, or a device path)
//   BaudRate=9600
//   DataBits=8           5 to 8
//   StopBits=1           1, 1.5 or 2
//   Parity=None          None, Even, Odd, Mark or Space
//   FlowControl=None     None, Hardware or Software
//
// The label printer's port file (a bare "[PORTA] name" line) has another layout: it must not be one
// of these files.

namespace station {

inline const QString kPortIni = QStringLiteral("PORT.INI");
inline const QString kPortPesagemIni = QStringLiteral("PORT_PESAGEM.INI");
inline const QString kPortLeitorIni = QStringLiteral("PORT_LEITOR.INI");

// The speeds a scale port accepts; any other value leaves the port's speed as it was.
inline constexpr std::array<qint32, 15> kScaleSpeeds = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                                        19200, 38400, 56000, 57600, 115200, 128000, 256000};
// The speeds a barcode reader port accepts.
inline constexpr std::array<qint32, 6> kReaderSpeeds = {2400, 4800, 9600, 14400, 19200, 38400};

// 5 to 8; nothing for any other value (the port keeps its own).
std::optional<QSerialPort::DataBits> dataBitsFor(int bits);
// 1 → one, 1.5 → one and a half, anything else → two.
QSerialPort::StopBits stopBitsFor(double bits);
QSerialPort::Parity parityFor(TParidadePeriferico paridade);
QSerialPort::FlowControl flowControlFor(TControleFluxo fluxo);

// Points a serial port at the device a station port name resolves to (see port_resolver.h) and
// remembers the name, so that the settings files keep "COM3" rather than the device. A name that
// is no serial line leaves the port pointing at nothing, so that opening it fails.
void setStationPortName(QSerialPort& port, const QString& name);
QString stationPortName(const QSerialPort& port);

// Stores / loads a port's settings in its section of a settings file (folder empty = PastaPadrao).
// Loading a missing file or section changes nothing and returns false; a value that cannot be read
// keeps the port's.
bool storePortSettings(const QSerialPort& port, const QString& folder, const QString& fileName);
bool loadPortSettings(QSerialPort& port, const QString& folder, const QString& fileName);

// The host and port abrePortaComunicacao last aimed a TCP client at (for the connection warning).
QString socketHost(const QTcpSocket& client);
int socketPort(const QTcpSocket& client);

// Whether a port opened (or connected) and, when it did not, the warning for the operator; empty
// when there is nothing to tell (the failure was only logged).
struct ResultadoPorta
{
    bool ok = false;
    QString aviso;
};
// The title of those warnings.
QString tituloAdvertenciaPorta();

// Opens a port component from the settings: a QSerialPort from the scale fields (whichever port it
// is), a QTcpSocket on balancaIP:balancaIpPorta. The component is closed first. For a serial port,
// ok when it opened; for a TCP client, ok when the connection is under way (it completes
// asynchronously: verificaConexaoSocket waits for it). Any other component is an unknown device.
ResultadoPorta abrePortaComunicacao(QObject* componente, const TParametrizacaoPeriferico& parametro);

// Gives a TCP client up to twice 300 ms to connect; the warning names host and port when it is not
// connected.
ResultadoPorta verificaConexaoSocket(QTcpSocket& cliente);

} // namespace station

// The station's folder for its own files: the system's temporary folder followed by "KORBANEL/"
// ($TMPDIR/KORBANEL/, else /tmp/KORBANEL/), created when missing. Ends with a '/'.
QString PastaPadrao();

// Whether the port (a station port name) can be opened for exclusive reading and writing right now:
// false when it does not exist, is no serial line, or another program (or another port of ours)
// holds it. The port is closed again.
bool PortaSerialExiste(const QString& porta);

// Closes a port component: an open serial port stores its settings in PORT.INI of PastaPadrao,
// has its buffers cleared and is closed (even when storing fails); an active TCP client is closed.
void FechaPortaComunicacao(QObject* componente);

// Stores a serial port's settings in a file of the folder (empty = PastaPadrao). Errors are ignored.
void GravaConfiguracaoPorta(const QSerialPort& porta, const QString& pasta, const QString& arquivo);
