/*
 * Turns the bytes of a serial line into whole badge codes. The link's received signal feeds
 * recebe, which passes the bytes through the splitter and emits one pacote for each finished
 * packet. The splitter keeps an unfinished tail between arrivals, so opening and closing both
 * clear it.
 */
#include "weighing/leitor_cracha.h"

#include "devices/portas.h"
#include "weighing/weighing_log.h"

#include <QSerialPort>

namespace {
const QByteArray kFimPacote = QByteArrayLiteral("\r\n");
} // namespace

LeitorCracha::LeitorCracha(QObject* parent) : QObject(parent), link_(new station::DeviceLink(this))
{
    link_->setObjectName(QStringLiteral("linkLeitorCracha"));
    // The settings file is looked up by this name, so it must stay equal to the one in
    // configuracaoDoArquivo.
    link_->serialPort()->setObjectName(QStringLiteral("ComPortLeitor"));
    divisor_.setStopString(kFimPacote);
    connect(link_, &station::DeviceLink::received, this, [this](const QByteArray& bytes, qint64) { recebe(bytes); });
}

LeitorCracha::~LeitorCracha()
{
    // Closed while divisor_ still exists: the link is a child object and outlives the members, so
    // late bytes must not reach recebe.
    link_->close();
}

void LeitorCracha::abre(const station::SerialSettings& settings)
{
    station::LinkConfig c;
    c.kind = station::LinkConfig::Kind::Serial;
    c.serial = settings;
    link_->configure(c);
    link_->open();
    // The reader's own buffers and any half packet go: only codes scanned from now on count.
    link_->clearInput();
    divisor_.clear();
    if (!link_->isOpen())
        qCInfo(lcWeighing) << "badge reader not open on" << settings.port << ":" << link_->lastError();
}

void LeitorCracha::fecha()
{
    link_->close();
    divisor_.clear();
}

bool LeitorCracha::aberto() const
{
    return link_->isOpen();
}

QSerialPort* LeitorCracha::porta() const
{
    return link_->serialPort();
}

std::optional<station::SerialSettings> LeitorCracha::configuracaoDoArquivo(const QString& pasta)
{
    // Read through a port component of the same name, so the file's section is the reader's.
    QSerialPort leitura;
    leitura.setObjectName(QStringLiteral("ComPortLeitor"));
    if (!station::loadPortSettings(leitura, pasta, station::kPortLeitorIni))
        return std::nullopt;
    station::SerialSettings s;
    s.port = station::stationPortName(leitura);
    s.baudRate = leitura.baudRate();
    s.dataBits = leitura.dataBits();
    s.stopBits = leitura.stopBits();
    s.parity = leitura.parity();
    s.flowControl = leitura.flowControl();
    return s;
}

void LeitorCracha::recebe(const QByteArray& bytes)
{
    // One arrival can finish no packet or several: "12" emits nothing, then "3\r\n45\r\n" emits
    // "123" and "45".
    for (const QByteArray& p : divisor_.add(bytes))
        emit pacote(QString::fromLatin1(p.chopped(kFimPacote.size())));
}
