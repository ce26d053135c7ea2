/*
 * Lets the operator choose or type the printer port and stores it for later sends. FormShow fills
 * in the stored port, and b_OKClick checks and saves the new one. Callers get no result from the
 * dialog and read the stored value themselves.
 */
#include "labels/tf_portaimpressao.h"

#include "labels/porta_impressao_ini.h"
#include "screens/base/dialogs.h"
#include "screens/base/toolbar.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QToolButton>
#include <QVBoxLayout>

TF_PortaImpressao::TF_PortaImpressao(QWidget* parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_PortaImpressao"));
    b_OK = station::addSpeedButton(ToolBar1, "b_OK", station::Glyph::Ok);
    station::placeBefore(ToolBar1, b_OK, B_Sair);
    onClick(b_OK, [this] { b_OKClick(); });

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* caixa = new QVBoxLayout(GroupBox1);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Editable, so a port that is not in the list can be typed, and FormShow can show a stored one
    // that is not listed.
    ComboBox1->setEditable(true);
    ComboBox1->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("GENERIC"),
                         QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"), QStringLiteral("LPT4"),
                         QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
                         QStringLiteral("COM4")});
    // Adding items to an empty combo box selects the first. Clearing that keeps PRN from being
    // saved by an operator who chose nothing.
    ComboBox1->setCurrentIndex(-1);
    caixa->addWidget(ComboBox1);
    mainLayout()->addWidget(GroupBox1);
    mainLayout()->addStretch(1);

    retranslateUi();
    resize(300, 160);
}

void TF_PortaImpressao::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Porta Impressão"));
    GroupBox1->setTitle(tr("Porta"));
    b_OK->setText(tr("&OK"));
    b_OK->setToolTip(tr("Confirma a Porta de Impressão"));
}

// With no stored port the box is left as it was, which is empty on the first showing.
void TF_PortaImpressao::FormShow()
{
    if (const std::optional<QString> porta = station::lePortaImpressao())
        ComboBox1->setCurrentText(*porta);
}

void TF_PortaImpressao::b_OKClick()
{
    // Spaces around a typed name are dropped, so " LPT1 " is saved as "LPT1". A name made only of
    // spaces counts as empty: the error is shown and the dialog stays open with the stored port
    // unchanged.
    const QString porta = ComboBox1->currentText().trimmed();
    if (porta.isEmpty()) {
        dialogs::error(tr("A porta de impressão não foi selecionada!"));
        return;
    }
    station::gravaPortaImpressao(porta);
    close();
}
