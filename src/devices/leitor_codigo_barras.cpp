#include "devices/leitor_codigo_barras.h"

#include "devices/portas.h"
#include "devices/ports_log.h"

#include <QPointer>
#include <QSerialPort>

namespace station {

namespace {

// The reader's section in the port settings files: never the scale's ([ComPort]).
const QString kSecaoLeitor = QStringLiteral("ComPortLeitor");

SerialSettings settingsOf(const QSerialPort& porta)
{
    SerialSettings s;
    s.port = stationPortName(porta);
    s.baudRate = porta.baudRate();
    s.dataBits = porta.dataBits();
    s.stopBits = porta.stopBits();
    s.parity = porta.parity();
    s.flowControl = porta.flowControl();
    return s;
}

} // namespace

QByteArray fimCodigoEstacao(const TParametrizacaoPeriferico& p)
{
    return p.StringFimLeitor.trimmed().toLatin1();
}

std::optional<ConfiguracaoLeitor> configuracaoLeitorEstacao(const TParametrizacaoPeriferico& p)
{
    if (p.PortaComunicacaoLeitor.isEmpty() || p.TipoLeitor != QLatin1String("S"))
        return std::nullopt;
    if (!PortaSerialExiste(p.PortaComunicacaoLeitor))
        return std::nullopt;
    return ConfiguracaoLeitor{SerialSettings::reader(p), fimCodigoEstacao(p)};
}

ConfiguracaoLeitor configuracaoLeitorSerial(const SerialSettings& serial)
{
    return ConfiguracaoLeitor{serial, QByteArrayLiteral("\r\n")};
}

SerialSettings configuracaoLeitorArquivo(const QString& arquivo)
{
    QSerialPort porta;
    porta.setObjectName(kSecaoLeitor);
    loadPortSettings(porta, QString(), arquivo.isEmpty() ? kPortLeitorIni : arquivo);
    return settingsOf(porta);
}

LeitorCodigoBarras::LeitorCodigoBarras(QObject* parent) : QObject(parent), link_(new DeviceLink(this))
{
    link_->setObjectName(QStringLiteral("linkLeitor"));
    // Its settings are stored under this name when the line closes.
    link_->serialPort()->setObjectName(kSecaoLeitor);
    connect(link_, &DeviceLink::received, this, [this](const QByteArray& bytes, qint64) { recebe(bytes); });
}

QSerialPort* LeitorCodigoBarras::porta() const
{
    return link_->serialPort();
}

void LeitorCodigoBarras::configura(const ConfiguracaoLeitor& configuracao)
{
    configuracao_ = configuracao;
    LinkConfig c;
    c.kind = LinkConfig::Kind::Serial;
    c.serial = configuracao.serial;
    link_->configure(c);
    divisor_.setStopString(configuracao.fimCodigo);
}

bool LeitorCodigoBarras::abre()
{
    link_->open();
    if (!link_->isOpen()) {
        qCInfo(lcPorts) << "barcode reader" << nomePorta() << "not opened:" << link_->lastError();
        // Left closed: the link would otherwise keep retrying a port that was never there.
        link_->close();
        return false;
    }
    limpaBuffers();
    return true;
}

void LeitorCodigoBarras::fecha()
{
    ++geracao_;
    link_->close();
    divisor_.clear();
}

bool LeitorCodigoBarras::aberto() const
{
    return link_->isOpen();
}

void LeitorCodigoBarras::limpaBuffers()
{
    link_->clearInput();
    divisor_.clear();
}

SerialSettings LeitorCodigoBarras::portaAtual() const
{
    return settingsOf(*link_->serialPort());
}

QString LeitorCodigoBarras::nomePorta() const
{
    return stationPortName(*link_->serialPort());
}

void LeitorCodigoBarras::recebe(const QByteArray& bytes)
{
    QByteArray dados = bytes;
    dados.removeIf([](char c) { return c == '\0'; });
    if (dados.isEmpty())
        return;
    const std::vector<QByteArray> codigos = divisor_.add(dados);
    const QPointer<LeitorCodigoBarras> vivo(this);
    const quint64 geracao = geracao_;
    // Codes already cut from what was read are handed on even when a receiver clears the buffers;
    // once it closes the reader (or destroys it), the rest go with the line.
    for (const QByteArray& bruto : codigos) {
        const QString codigo = QString::fromLatin1(bruto).trimmed();
        if (codigo.isEmpty())
            continue;
        qCDebug(lcPorts) << "barcode reader" << nomePorta() << "read" << codigo;
        emit codigoLido(codigo);
        if (!vivo || geracao_ != geracao)
            return;
    }
}

} // namespace station
