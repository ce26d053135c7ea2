/*
 * Builds a form of combo boxes for a serial line and reads the choices back as settings. The
 * constructor fills each list and selects the current value, storing the real number or enum as
 * item data behind the visible text. settings() turns that data back into typed values on top of
 * the copy kept in original_. Nothing is written to the caller's settings; the dialog only offers
 * the result.
 */
#include "screens/base/serial_port_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSerialPortInfo>
#include <QVBoxLayout>

namespace station {

namespace {

// The parent owns the box; the name lets it be found with findChild.
QComboBox* combo(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// Selects the item holding value, adding it when the list lacks it (a setting read from a file).
void seleciona(QComboBox* c, const QVariant& value, const QString& text)
{
    // findData() gives -1 for a value not in the list. With speeds 9600 and 19200 and a configured
    // 4800, an item "4800" is added at index 2 and selected, so opening and accepting the dialog
    // does not change the speed.
    int i = c->findData(value);
    if (i < 0) {
        c->addItem(text, value);
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}

} // namespace

SerialPortDialog::SerialPortDialog(const SerialSettings& settings, const QList<qint32>& speeds, QWidget* parent)
    : QDialog(parent), original_(settings)
{
    setObjectName(QStringLiteral("SerialPortDialog"));
    setWindowTitle(tr("Configuração da Porta Serial"));
    auto* form = new QFormLayout;

    porta_ = combo(this, "cbPorta");
    // Editable, so a port that is not present at the moment can still be typed or kept. The
    // configured name is set as text below, whether or not the list contains it.
    porta_->setEditable(true);
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        porta_->addItem(info.portName());
    porta_->setCurrentText(settings.port);
    form->addRow(tr("Porta:"), porta_);

    velocidade_ = combo(this, "cbVelocidade");
    for (qint32 v : speeds)
        velocidade_->addItem(QString::number(v), v);
    // Without a configured speed, the first one offered stays selected, because a combo box
    // selects the first item added to it.
    if (settings.baudRate)
        seleciona(velocidade_, *settings.baudRate, QString::number(*settings.baudRate));
    form->addRow(tr("Velocidade (bits por segundo):"), velocidade_);

    bitsDados_ = combo(this, "cbBitsDados");
    for (int b : {5, 6, 7, 8})
        bitsDados_->addItem(QString::number(b), b);
    // An unset value is shown as 8 bits. Enums are stored as int so that findData() compares plain
    // numbers.
    seleciona(bitsDados_, int(settings.dataBits.value_or(QSerialPort::Data8)),
              QString::number(int(settings.dataBits.value_or(QSerialPort::Data8))));
    form->addRow(tr("Bits de dados:"), bitsDados_);

    paridade_ = combo(this, "cbParidade");
    paridade_->addItem(tr("Nenhuma"), int(QSerialPort::NoParity));
    paridade_->addItem(tr("Par"), int(QSerialPort::EvenParity));
    paridade_->addItem(tr("Ímpar"), int(QSerialPort::OddParity));
    paridade_->addItem(tr("Marca"), int(QSerialPort::MarkParity));
    paridade_->addItem(tr("Espaço"), int(QSerialPort::SpaceParity));
    // Selected by value, not by position, so the items can be reordered without changing what is
    // stored.
    paridade_->setCurrentIndex(paridade_->findData(int(settings.parity)));
    form->addRow(tr("Paridade:"), paridade_);

    bitsParada_ = combo(this, "cbBitsParada");
    bitsParada_->addItem(QStringLiteral("1"), int(QSerialPort::OneStop));
    bitsParada_->addItem(QStringLiteral("1,5"), int(QSerialPort::OneAndHalfStop));
    bitsParada_->addItem(QStringLiteral("2"), int(QSerialPort::TwoStop));
    bitsParada_->setCurrentIndex(bitsParada_->findData(int(settings.stopBits)));
    form->addRow(tr("Bits de parada:"), bitsParada_);

    controleFluxo_ = combo(this, "cbControleFluxo");
    controleFluxo_->addItem(tr("Nenhum"), int(QSerialPort::NoFlowControl));
    controleFluxo_->addItem(tr("Hardware"), int(QSerialPort::HardwareControl));
    controleFluxo_->addItem(tr("Software"), int(QSerialPort::SoftwareControl));
    // An unset flow control is shown as none.
    controleFluxo_->setCurrentIndex(
        controleFluxo_->findData(int(settings.flowControl.value_or(QSerialPort::NoFlowControl))));
    form->addRow(tr("Controle de fluxo:"), controleFluxo_);

    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->setObjectName(QStringLiteral("botoes"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(botoes);
}

// Starts from the original so that any field without a control here passes through unchanged. Data
// bits and flow control come back set even if they were unset before, as the defaults shown count
// as the choice.
SerialSettings SerialPortDialog::settings() const
{
    SerialSettings s = original_;
    s.port = porta_->currentText().trimmed();
    // With no speeds offered and none configured nothing is selected, and the original speed is
    // kept.
    if (velocidade_->currentIndex() >= 0)
        s.baudRate = velocidade_->currentData().toInt();
    s.dataBits = QSerialPort::DataBits(bitsDados_->currentData().toInt());
    s.parity = QSerialPort::Parity(paridade_->currentData().toInt());
    s.stopBits = QSerialPort::StopBits(bitsParada_->currentData().toInt());
    s.flowControl = QSerialPort::FlowControl(controleFluxo_->currentData().toInt());
    return s;
}

} // namespace station
