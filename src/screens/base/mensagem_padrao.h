#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QSoundEffect;

// The message the operator at the line must not miss: large red text, one "Ok" button, always on
// top, optionally announced by the error sound. Only "Ok" closes it.
class TF_MensagemPadrao : public QDialog
{
    Q_OBJECT
public:
    explicit TF_MensagemPadrao(QWidget* parent = nullptr);

    QFrame* pnlMsg = nullptr;
    QLabel* lblMsg = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnSim = nullptr;
    QPushButton* btnNao = nullptr;
    QSoundEffect* PlayerErro = nullptr; // created when the sound is played

    bool DisparaSomErro = false;

    // Plays the error sound; without the sound file or an audio device, the system beep.
    void TocaSomErro();

    void reject() override; // Esc and the window's close do not close it

protected:
    void FormShow();
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
};

// Shows the text (trimmed) in a new message window, modally, and returns when the operator has
// pressed "Ok".
void MostraMensagemPadrao(const QString& Texto, int TamanhoFonte, bool DisparaSomErro);

namespace station {
// The error sound file: the setting, or "Erro.wav" beside the station's library.
QString errorSoundFile();
void setErrorSoundFile(const QString& path);
} // namespace station
