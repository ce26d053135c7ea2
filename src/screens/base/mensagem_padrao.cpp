/*
 * Shows one message in a modal window that stays open until a button is pressed, and can announce
 * it with a sound. MostraMensagemPadrao() builds the window, sets text, font and sound flag, then
 * runs it; showing it triggers showEvent(), which reaches TocaSomErro() through FormShow(). The
 * buttons end the dialog through done() with a non-zero result, while reject() and closeEvent()
 * hold back other ways out. The sound path is a process-wide setting, with a file beside the
 * binary as the fallback.
 */
#include "screens/base/mensagem_padrao.h"

#include "data/guard.h"
#include "screens/base/dialogs.h"
#include "screens/base/log.h"

#include <QApplication>
#include <QAudioDevice>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaDevices>
#include <QMessageBox>
#include <QPushButton>
#include <QSoundEffect>
#include <QUrl>
#include <QVBoxLayout>
#include <dlfcn.h>

namespace station {

namespace {
QString& soundSetting()
{
    // Built on the first call, so the path can be used even from other static initialisers. It
    // starts empty, which errorSoundFile() takes as "not set".
    static QString path;
    return path;
}

// The folder of the binary that holds this code: the station's library in production.
QString libraryFolder()
{
    Dl_info info{};
    // dladdr() finds the loaded binary containing this function's own address, so a shared library
    // gets its own folder, not that of the program that loaded it. It returns 0 when nothing
    // matches; the program's folder is used then.
    if (dladdr(reinterpret_cast<void*>(&libraryFolder), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QCoreApplication::applicationDirPath();
}
} // namespace

QString errorSoundFile()
{
    if (!soundSetting().isEmpty())
        return soundSetting();
    return libraryFolder() + QStringLiteral("/Erro.wav");
}

void setErrorSoundFile(const QString& path)
{
    // An empty path brings back the file beside the binary.
    soundSetting() = path;
}

} // namespace station

TF_MensagemPadrao::TF_MensagemPadrao(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_MensagemPadrao"));
    // A dialog frame without title-bar buttons, above every other window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFixedSize(710, 295);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    pnlMsg = new QFrame(this);
    pnlMsg->setObjectName(QStringLiteral("pnlMsg"));
    pnlMsg->setFrameShape(QFrame::Panel);
    pnlMsg->setFrameShadow(QFrame::Sunken);
    pnlMsg->setLineWidth(3);
    outer->addWidget(pnlMsg);

    auto* inner = new QVBoxLayout(pnlMsg);
    inner->setContentsMargins(8, 6, 8, 6);
    lblMsg = new QLabel(pnlMsg);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setFixedSize(682, 242);
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setWordWrap(true);
    // Keeps a message containing something like "<b>" as written; by default the label would guess
    // whether to read it as markup.
    lblMsg->setTextFormat(Qt::PlainText);
    QFont f(QStringLiteral("Verdana"));
    f.setBold(true);
    lblMsg->setFont(f);
    QPalette red = lblMsg->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblMsg->setPalette(red);
    inner->addWidget(lblMsg, 0, Qt::AlignHCenter);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnSim = new QPushButton(pnlMsg);
    btnSim->setObjectName(QStringLiteral("btnSim"));
    btnNao = new QPushButton(pnlMsg);
    btnNao->setObjectName(QStringLiteral("btnNao"));
    btnOk = new QPushButton(pnlMsg);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnOk->setMinimumWidth(90);
    buttons->addWidget(btnSim);
    buttons->addWidget(btnNao);
    buttons->addWidget(btnOk);
    buttons->addStretch(1);
    inner->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    // The result is the QMessageBox code, so whoever runs the dialog with these two buttons can
    // compare it with Yes or No.
    connect(btnSim, &QPushButton::clicked, this, [this] { done(QMessageBox::Yes); });
    connect(btnNao, &QPushButton::clicked, this, [this] { done(QMessageBox::No); });
    retranslateUi();
}

void TF_MensagemPadrao::retranslateUi()
{
    setWindowTitle(tr("Mensagem"));
    btnOk->setText(tr("Ok"));
    btnSim->setText(tr("&Sim"));
    btnNao->setText(tr("&Não"));
}

void TF_MensagemPadrao::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TF_MensagemPadrao::reject()
{
    // Only "Ok" closes the message.
}

void TF_MensagemPadrao::closeEvent(QCloseEvent* event)
{
    // QDialog::Rejected is 0 and the three buttons' results are not, so a close request on a
    // visible window with no button pressed is ignored.
    if (result() == QDialog::Rejected && isVisible())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TF_MensagemPadrao::TocaSomErro()
{
    // A failing sound is logged and goes no further, so it cannot keep the message from being
    // shown.
    try {
        const QString file = station::errorSoundFile();
        const bool playable = QFileInfo::exists(file) && !QMediaDevices::audioOutputs().isEmpty();
        if (!playable) {
            QApplication::beep();
            return;
        }
        // Created once and owned by the dialog. play() returns at once, so the object has to
        // outlive this call for the sound to be heard.
        if (!PlayerErro) {
            PlayerErro = new QSoundEffect(this);
            PlayerErro->setObjectName(QStringLiteral("PlayerErro"));
        }
        PlayerErro->setSource(QUrl::fromLocalFile(file));
        PlayerErro->play();
    } catch (const std::exception& e) {
        qCInfo(station::lcScreens).noquote() << "error sound:" << QString::fromUtf8(e.what());
    } catch (...) {
        qCInfo(station::lcScreens) << "error sound failed";
    }
}

void TF_MensagemPadrao::FormShow()
{
    if (DisparaSomErro)
        TocaSomErro();
    // Handles pending events such as painting right away. User input is held back so that no click
    // or key is handled inside the show event.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TF_MensagemPadrao::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    station::guard([this] { FormShow(); });
}

void MostraMensagemPadrao(const QString& Texto, int TamanhoFonte, bool DisparaSomErro)
{
    // One window per message, released when it closes, also after an error.
    auto window = std::make_unique<TF_MensagemPadrao>();
    QFont f = window->lblMsg->font();
    // Zero or a negative size keeps the label's own size, because setPointSize() needs a number
    // above 0.
    f.setPointSize(TamanhoFonte > 0 ? TamanhoFonte : f.pointSize());
    window->lblMsg->setFont(f);
    window->lblMsg->setText(Texto.trimmed());
    // Has to be set before the dialog runs: FormShow() reads it as the window appears.
    window->DisparaSomErro = DisparaSomErro;
    window->btnSim->hide();
    window->btnNao->hide();
    window->btnOk->show();
    dialogs::exec(*window);
}
