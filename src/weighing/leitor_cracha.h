#pragma once

#include "devices/device_link.h"
#include "devices/packet_splitter.h"

#include <QObject>
#include <QString>
#include <optional>

class QSerialPort;

// The rendering screen's badge reader: one serial line cut into packets ended by CR LF, each
// handed on as one scanned code. It stands alone so that the station's shared reader class can
// take its place without the screen noticing.
class LeitorCracha : public QObject
{
    Q_OBJECT
public:
    explicit LeitorCracha(QObject* parent = nullptr);
    ~LeitorCracha() override;

    // Opens the reader on these settings and clears what it held. A port that does not exist or
    // does not open stays closed without a word: rendering goes on by typing the badge.
    void abre(const station::SerialSettings& settings);
    void fecha();
    bool aberto() const;
    // The port component, named ComPortLeitor (its settings file section).
    QSerialPort* porta() const;

    // The reader settings kept in "PORT_LEITOR.INI" of the station's folder (empty folder) or of
    // `pasta`; nothing when the file or its section is missing.
    static std::optional<station::SerialSettings> configuracaoDoArquivo(const QString& pasta = {});

signals:
    // One packet, as text without its CR LF (not trimmed).
    void pacote(const QString& texto);

private:
    void recebe(const QByteArray& bytes);

    station::DeviceLink* link_;
    station::PacketSplitter divisor_;
};
