#pragma once

#include "devices/device_link.h"
#include "devices/packet_splitter.h"
#include "devices/parametrizacao_periferico.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

class QSerialPort;

namespace station {

// How a barcode reader's line is set up and where its codes end.
struct ConfiguracaoLeitor
{
    SerialSettings serial;
    QByteArray fimCodigo; // the stop string; empty: every chunk read is a code as it came

    bool operator==(const ConfiguracaoLeitor&) const = default;
};

// Where the station's reader ends a code: StringFimLeitor, trimmed.
QByteArray fimCodigoEstacao(const TParametrizacaoPeriferico& p);

// The station's own reader, from its peripheral settings: none when the station has no serial
// reader (TipoLeitor other than "S", no port) or its port cannot be opened right now (missing, or
// held by another program).
std::optional<ConfiguracaoLeitor> configuracaoLeitorEstacao(const TParametrizacaoPeriferico& p);

// A reader on these settings whose codes end with CR LF.
ConfiguracaoLeitor configuracaoLeitorSerial(const SerialSettings& serial);

// The reader settings kept in a settings file of PastaPadrao (PORT_LEITOR.INI by default, the
// reader's section): a missing or unreadable file or value leaves the port's defaults (9600 bit/s,
// 8 data bits, no parity, one stop bit, no flow control).
SerialSettings configuracaoLeitorArquivo(const QString& arquivo = QString());

// A serial barcode reader: its line cut into codes. Each code is handed on trimmed, from the event
// loop (never from inside the port's read handler), so a receiver may show a dialog, close or
// reopen the reader. Null bytes on the line are dropped; blank codes are not handed on.
//
// A reader that fails to open is left closed: no retry and no message (the caller decides what to
// tell). One that drops while open is reconnected by its link.
class LeitorCodigoBarras : public QObject
{
    Q_OBJECT
public:
    explicit LeitorCodigoBarras(QObject* parent = nullptr);

    // Applies to the port at once; takes effect on the line at the next opening.
    void configura(const ConfiguracaoLeitor& configuracao);
    const ConfiguracaoLeitor& configuracao() const { return configuracao_; }

    // Opens the line (closed first when open) and discards whatever it held; true when it opened.
    bool abre();
    // Closes the line; a code under way is dropped. The port's settings are kept in PORT.INI, in
    // the reader's own section (see portas.h).
    void fecha();
    bool aberto() const;
    // Drops what the line received and was not yet handed on, an unfinished code included.
    void limpaBuffers();

    // The port's settings as they are now (those applied and what the port kept of its own).
    SerialSettings portaAtual() const;
    // The station's name of the port ("COM4").
    QString nomePorta() const;

    DeviceLink* link() const { return link_; }
    QSerialPort* porta() const;

signals:
    // One code read, trimmed, never empty.
    void codigoLido(const QString& codigo);

private:
    void recebe(const QByteArray& bytes);

    DeviceLink* link_;
    PacketSplitter divisor_;
    ConfiguracaoLeitor configuracao_;
    // Bumped when the reader closes: codes of a closed reader are not handed on.
    quint64 geracao_ = 0;
};

} // namespace station
