#pragma once

#include "screens/base/single_form5.h"

#include <QString>

class Graxaria;
namespace station {
class LeitorCodigoBarras;
}
class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace db {
class Query;
}

// "Graxaria": an animal sent to rendering, identified by the slaughter badge hung on it. The badge
// comes from the serial badge reader, or is typed with "<F2> Manual"; "<F9> &Grava" stores the
// rendering carcass for its slaughter record (through the weighing screen's rendering step).
class TF_PesagemAbateDetalheGraxaria : public TF_Single_Form5
{
    Q_OBJECT
public:
    TF_PesagemAbateDetalheGraxaria(Graxaria& graxaria, QWidget* parent = nullptr);
    ~TF_PesagemAbateDetalheGraxaria() override;

    QLabel* Label1 = nullptr; // "Crachá Identificador"
    QLineEdit* EditCracha = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "<F2> Manual"
    QToolButton* B_Grava = nullptr; // "<F9> &Grava"; B_Sair is "<F12> &Sair"

    db::Query* Q_Registro = nullptr;
    db::Query* Q_ParametroLeitor = nullptr;

    // One packet of the badge reader: trimmed, and taken only while the badge edit has the focus.
    void ComDataPacket1Packet(const QString& Str);
    // The slaughter record of the badge into Q_Registro; false (after the message) without one.
    bool LocalizaRegistro(const QString& cracha);
    void B_GravaClick();
    void CheckBox1Click();

    // The reader's port, for its name and settings (null before the screen is shown).
    station::LeitorCodigoBarras* leitor() const { return leitor_; }

protected:
    void FormShow() override;
    bool FormKeyPress(QKeyEvent* event) override;
    void retranslateUi() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void configuraLeitor();
    void mostraModoManual(bool manual);

    Graxaria& graxaria_;
    station::LeitorCodigoBarras* leitor_ = nullptr;
    bool tratandoPacote_ = false;
};
