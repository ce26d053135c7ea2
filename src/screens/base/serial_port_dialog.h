#pragma once

#include "devices/device_link.h"

#include <QDialog>
#include <QList>

class QComboBox;

namespace station {

// The setup of a serial line: port, speed, data bits, parity, stop bits and flow control, as a
// station's scale or reader port is set up by hand. It edits a copy of the settings; the caller
// takes them (settings()) when the dialog is accepted. Shown through dialogs::exec.
class SerialPortDialog : public QDialog
{
    Q_OBJECT
public:
    SerialPortDialog(const SerialSettings& settings, const QList<qint32>& speeds, QWidget* parent = nullptr);

    SerialSettings settings() const;

private:
    QComboBox* porta_;
    QComboBox* velocidade_;
    QComboBox* bitsDados_;
    QComboBox* paridade_;
    QComboBox* bitsParada_;
    QComboBox* controleFluxo_;
    SerialSettings original_;
};

} // namespace station
