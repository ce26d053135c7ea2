/*
 * Checks the message window opened by MostraMensagemPadrao: its look, the ways it may be closed
 * and its error sound. The window is created inside that call, so the tests reach it through the
 * dialog handed to the function they queued beforehand. The sound tests change the shared path of
 * the sound file and end by setting a null string, which brings the default path back.
 */
#include "screen_test_util.h"
#include "screens/base/mensagem_padrao.h"
#include "support/scripted_dialogs.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMediaDevices>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

TEST(MensagemPadrao, ShowsTheTextLargeRedAndCentredAndOnlyOkCloses)
{
    ScriptedDialogs dialogs;
    // A QPointer becomes null when its object is deleted, which lets the test check the release
    // after the window is gone.
    QPointer<TF_MensagemPadrao> seen;
    // The repetition makes the text long enough to strain the label and leaves a blank at its end.
    // The call adds more blanks and a line break, and the label is expected to show the trimmed
    // text.
    const QString text = QStringLiteral("Carcaça fora da faixa de peso da classificação. ").repeated(12);
    dialogs.answerScreen([&](QDialog& d) {
        seen = qobject_cast<TF_MensagemPadrao*>(&d);
        // EXPECT with a manual return is used because ASSERT returns without a value, which a
        // lambda returning an int cannot do.
        EXPECT_NE(seen, nullptr);
        if (!seen)
            return 0;
        TF_MensagemPadrao& m = *seen;
        showActive(m);
        EXPECT_EQ(m.windowTitle(), QStringLiteral("Mensagem"));
        EXPECT_EQ(m.lblMsg->text(), text.trimmed());
        EXPECT_EQ(m.lblMsg->font().pointSize(), 15);
        EXPECT_TRUE(m.lblMsg->font().bold());
        EXPECT_EQ(m.lblMsg->font().family(), QStringLiteral("Verdana"));
        EXPECT_EQ(m.lblMsg->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_TRUE(m.lblMsg->wordWrap());
        EXPECT_EQ(m.lblMsg->alignment(), Qt::AlignCenter);
        EXPECT_EQ(m.lblMsg->size(), QSize(682, 242)) << "a long text stays inside the fixed label";
        EXPECT_TRUE(m.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_FALSE(m.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(m.btnSim->isVisible());
        EXPECT_FALSE(m.btnNao->isVisible());
        EXPECT_TRUE(m.btnOk->isVisible());
        EXPECT_EQ(m.btnOk->text(), QStringLiteral("Ok"));

        // Esc, close() and reject() are tried in turn, because a dialog can be dismissed through
        // each of them; only the button may end it.
        QTest::keyClick(&m, Qt::Key_Escape);
        EXPECT_TRUE(m.isVisible()) << "Esc does not close it";
        m.close();
        EXPECT_TRUE(m.isVisible()) << "the window's close does not close it";
        m.reject();
        EXPECT_TRUE(m.isVisible());
        m.btnOk->click();
        EXPECT_FALSE(m.isVisible());
        return m.result();
    });
    MostraMensagemPadrao(QStringLiteral("  ") + text + QStringLiteral("\n"), 15, false);
    EXPECT_EQ(dialogs.requests().size(), 1);
    // A deletion put off with deleteLater waits for the event loop. No loop runs here, so the
    // pending deletions are carried out by hand before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(seen.isNull()) << "the window is released when it closes";
}

TEST(MensagemPadrao, EnterOnOkCloses)
{
    ScriptedDialogs dialogs;
    dialogs.answerScreen([&](QDialog& d) {
        auto& m = static_cast<TF_MensagemPadrao&>(d);
        showActive(m);
        QTest::keyClick(m.btnOk, Qt::Key_Return);
        EXPECT_FALSE(m.isVisible());
        return m.result();
    });
    MostraMensagemPadrao(QStringLiteral("Lote encerrado."), 20, false);
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST(MensagemPadrao, AMissingSoundFileGivesTheBeepAndNoError)
{
    // Remembers the default path, to compare it with the path after the reset at the end.
    const QString before = station::errorSoundFile();
    EXPECT_EQ(QFileInfo(before).fileName(), QStringLiteral("Erro.wav"));
    EXPECT_EQ(QFileInfo(before).absolutePath(), QCoreApplication::applicationDirPath())
        << "by default beside the binary holding the station";

    station::setErrorSoundFile(QStringLiteral("/nonexistent/Erro.wav"));
    ScriptedDialogs dialogs;
    dialogs.answerScreen([&](QDialog& d) {
        auto& m = static_cast<TF_MensagemPadrao&>(d);
        // Set from the last argument of MostraMensagemPadrao, before the window is shown.
        EXPECT_TRUE(m.DisparaSomErro);
        showActive(m); // plays on show
        // No player is created for a file that does not exist, and showing the window still
        // succeeds.
        EXPECT_EQ(m.PlayerErro, nullptr);
        m.btnOk->click();
        return m.result();
    });
    MostraMensagemPadrao(QStringLiteral("Peso inválido."), 15, true);
    station::setErrorSoundFile(QString());
    EXPECT_EQ(station::errorSoundFile(), before);
}

// A short silent WAV file: 8 kHz, 8 bits, mono, 800 samples.
QByteArray silentWav()
{
    // In unsigned 8-bit samples 128 is the middle level, hence silence. 800 samples at 8000 per
    // second last a tenth of a second.
    QByteArray data(800, char(128));
    auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto le16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus 800 samples is 836. One channel of one byte makes the byte
    // rate equal to the sample rate.
    return "RIFF" + le32(36 + data.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(8000) + le32(8000) +
           le16(1) + le16(8) + "data" + le32(data.size()) + data;
}

TEST(MensagemPadrao, TheSoundFilePlaysOnlyWithAnAudioDevice)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Erro.wav"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(silentWav());
    // Closed so that the bytes are on disk before the player opens the file.
    out.close();
    station::setErrorSoundFile(file);
    TF_MensagemPadrao m;
    m.TocaSomErro();
    // The expectation follows the machine, so the test holds with and without an audio output.
    EXPECT_EQ(m.PlayerErro != nullptr, !QMediaDevices::audioOutputs().isEmpty());
    station::setErrorSoundFile(QString());
}

} // namespace
