// The weighing screen's two sounds: where the files are found, and a station without them (or
// without speakers) that still weighs.
#include "lots/tf_pesagemabate.h"
#include "screens/base/mensagem_padrao.h"
#include "support/weighing_fixture.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QDir>
#include <QFile>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>

namespace {

const QString kFonte = QStringLiteral(STATION_SOURCE_DIR "/resources/sounds/");

struct Wav
{
    bool pcm = false;
    int canais = 0;
    int bits = 0;
    double segundos = 0;
};

// The header of a RIFF/WAVE file (the fmt chunk and the size of the data chunk).
Wav leWav(const QString& arquivo)
{
    // Every early return hands back this default value, so a missing or foreign file shows up as
    // pcm false and 0 seconds and fails the caller's checks.
    Wav w;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return w;
    const QByteArray b = f.readAll();
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return w;
    int taxaBytes = 0;
    // Chunks start at byte 12, after "RIFF", the size and "WAVE". Each has a 4-byte id and a
    // little-endian 4-byte size, so at least 8 bytes must remain to read one.
    for (qsizetype p = 12; p + 8 <= b.size();) {
        const QByteArray id = b.mid(p, 4);
        const quint32 tamanho = qFromLittleEndian<quint32>(b.constData() + p + 4);
        // The 24 bytes are the 8 of the chunk header and the 16 of the basic fmt body; the last
        // field read here, the sample width at offset 22, ends exactly there.
        if (id == "fmt " && p + 24 <= b.size()) {
            w.pcm = qFromLittleEndian<quint16>(b.constData() + p + 8) == 1;
            w.canais = qFromLittleEndian<quint16>(b.constData() + p + 10);
            taxaBytes = int(qFromLittleEndian<quint32>(b.constData() + p + 16));
            w.bits = qFromLittleEndian<quint16>(b.constData() + p + 22);
        } else if (id == "data" && taxaBytes > 0) {
            // Duration is data bytes over bytes per second: 44100 bytes at 88200 per second last
            // 0.5 s. The fmt chunk must come first, or the rate is still 0 and the duration stays
            // 0.
            w.segundos = double(tamanho) / taxaBytes;
        }
        // RIFF pads a chunk of odd size with one byte that its size leaves out: size 5 moves on by
        // 8 + 5 + 1 = 14.
        p += 8 + tamanho + (tamanho & 1);
    }
    return w;
}

} // namespace

class SoundTest : public WeighingTest
{
protected:
    void SetUp() override
    {
        WeighingTest::SetUp();
        // A fatal failure in the base SetUp leaves just that function, so it has to be tested here
        // before going on.
        if (HasFatalFailure())
            return;
        // The old value is kept before it is overwritten, so that TearDown can tell a variable
        // that was unset from one set to empty text.
        if (qEnvironmentVariableIsSet("STATION_SETTINGS"))
            anterior_ = qgetenv("STATION_SETTINGS");
        qputenv("STATION_SETTINGS", path(QStringLiteral("pesagemabate.ini")).toLocal8Bit());
    }

    void TearDown() override
    {
        WeighingTest::TearDown();
        // This path is set without any screen object and would otherwise carry over into the next
        // test.
        station::setErrorSoundFile(QString());
        if (anterior_)
            qputenv("STATION_SETTINGS", *anterior_);
        else
            qunsetenv("STATION_SETTINGS");
    }

    void escreveIni(const QByteArray& texto)
    {
        QFile f(path(QStringLiteral("pesagemabate.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
    }

    // QFile::copy refuses to overwrite, so the destination must not exist yet; its folder is
    // created when needed.
    void copiaSom(const QString& nome, const QString& destino)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(destino).absolutePath()));
        ASSERT_TRUE(QFile::copy(kFonte + nome, destino)) << destino.toStdString();
    }

private:
    std::optional<QByteArray> anterior_;
};

TEST_F(SoundTest, ShippedSoundsAreShortPcmWaves)
{
    for (const char* nome : {"ok.wav", "erro.wav"}) {
        SCOPED_TRACE(nome);
        const Wav w = leWav(kFonte + QLatin1String(nome));
        EXPECT_TRUE(w.pcm);
        EXPECT_EQ(w.canais, 1);
        EXPECT_EQ(w.bits, 16);
        // A header that could not be read gives 0 seconds and fails here too.
        EXPECT_GT(w.segundos, 0.1);
        EXPECT_LT(w.segundos, 1.0);
    }
}

TEST_F(SoundTest, WithoutSettingsTheSoundsBesideTheLibraryAreUsed)
{
    escreveIni("[Database]\n");
    // The library's folder is where the standard message's error sound is.
    station::setErrorSoundFile(path(QStringLiteral("lib/Erro.wav")));
    // The helper's assertions leave just the helper; this wrapper ends the test as well, instead
    // of letting it go on without the sound.
    ASSERT_NO_FATAL_FAILURE(copiaSom(QStringLiteral("ok.wav"), path(QStringLiteral("lib/ok.wav"))));
    ASSERT_NO_FATAL_FAILURE(copiaSom(QStringLiteral("erro.wav"), path(QStringLiteral("lib/erro.wav"))));
    TF_PesagemAbateDetalhe& tela = showScreen();
    EXPECT_EQ(tela.PlayerOK->source(), QUrl::fromLocalFile(path(QStringLiteral("lib/ok.wav"))));
    EXPECT_EQ(tela.PlayerErro->source(), QUrl::fromLocalFile(path(QStringLiteral("lib/erro.wav"))));
    tela.SomOK();
    tela.SomErro();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SoundTest, SettingsNameTheFilesAndAMissingOneBeepsWithoutFailing)
{
    // A relative name is taken from the settings file's folder.
    ASSERT_NO_FATAL_FAILURE(copiaSom(QStringLiteral("ok.wav"), path(QStringLiteral("sons/aceito.wav"))));
    // Ok is relative and exists, while Erro is an absolute path to a file that was never created,
    // so one screen shows both outcomes.
    escreveIni("[Sons]\nOk=sons/aceito.wav\nErro=" + path(QStringLiteral("sons/nao-existe.wav")).toUtf8() + "\n");
    TF_PesagemAbateDetalhe& tela = showScreen();
    EXPECT_EQ(tela.PlayerOK->source(), QUrl::fromLocalFile(path(QStringLiteral("sons/aceito.wav"))));
    // A missing file leaves the player without a source and disabled, and SomErro must then
    // neither play nor report an error.
    EXPECT_TRUE(tela.PlayerErro->source().isEmpty());
    EXPECT_FALSE(tela.PlayerErro->property("enabled").toBool());

    tela.SomErro();
    tela.SomOK();
    EXPECT_FALSE(tela.PlayerErro->isPlaying());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dialogsScript->requests().size(), 0);
}
