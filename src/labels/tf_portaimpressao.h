#pragma once

#include "screens/base/single_form5.h"

class QComboBox;
class QGroupBox;
class QToolButton;

// "Porta Impressão": the port the label graphics are sent to, kept in PORT.INI.
class TF_PortaImpressao : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_PortaImpressao(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr; // "Porta"
    QComboBox* ComboBox1 = nullptr;
    QToolButton* b_OK = nullptr;

    void FormShow() override;
    void b_OKClick();

protected:
    void retranslateUi() override;
};
