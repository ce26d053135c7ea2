// Sound feedback of the weighing screen: a tone when a weight is accepted, a buzz when it is
// refused. A station without the files or without speakers beeps instead.
#include "data/installation_settings.h"
#include "screens/base/mensagem_padrao.h"
#include "weighing/tf_pesagemabatedetalhe.h"
#include "weighing/core/weighing_log.h"

#include <QApplication>
#include <QAudioDevice>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSettings>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace {

// The file of a sound: the key of the settings file's [Sons] section (a relative name is taken
// from the settings file's folder), else the default name beside the station's library.
QString arquivoSom(const char* chave, const char* padrao)
{
    const QString ini = station::installationSettingsPath();
    if (QFileInfo::exists(ini)) {
        QSettings settings(ini, QSettings::IniFormat);
        const QString valor = settings.value(QStringLiteral("Sons/") + QLatin1String(chave)).toString().trimmed();
        if (!valor.isEmpty())
            return QFileInfo(ini).absoluteDir().absoluteFilePath(valor);
    }
    return QFileInfo(station::errorSoundFile()).absoluteDir().absoluteFilePath(QLatin1String(padrao));
}

bool temSaidaDeAudio()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

bool habilitado(const QSoundEffect* player)
{
    return player && player->property("enabled").toBool() && player->status() != QSoundEffect::Error;
}

// Plays the player when it can, else runs the beep; nothing here may fail a weighing.
void toca(QSoundEffect* player, void (*beep)())
{
    try {
        if (habilitado(player) && temSaidaDeAudio()) {
            player->play();
            return;
        }
        beep();
    } catch (const std::exception& e) {
        qCInfo(lcWeighing).noquote() << "sound:" << QString::fromUtf8(e.what());
    } catch (...) {
        qCInfo(lcWeighing) << "sound failed";
    }
}

void beepOk()
{
    QApplication::beep();
}

// Two beeps, so that a refusal does not sound like an acceptance.
void beepErro()
{
    QApplication::beep();
    QTimer::singleShot(180, qApp, [] { QApplication::beep(); });
}

} // namespace

void TF_PesagemAbateDetalhe::configuraSons()
{
    const std::pair<QSoundEffect*, QString> players[] = {{PlayerOK, arquivoSom("Ok", "ok.wav")},
                                                         {PlayerErro, arquivoSom("Erro", "erro.wav")}};
    for (const auto& [player, arquivo] : players) {
        // A station without the file (or without speakers) works silently.
        const bool existe = QFileInfo::exists(arquivo);
        player->setProperty("enabled", existe && temSaidaDeAudio());
        if (existe) {
            player->setSource(QUrl::fromLocalFile(arquivo));
            if (player->status() == QSoundEffect::Error)
                player->setProperty("enabled", false);
        } else {
            qCInfo(lcWeighing).noquote() << "sound file" << arquivo << "not found; the station beeps instead";
        }
    }
}

void TF_PesagemAbateDetalhe::SomOK()
{
    toca(PlayerOK, beepOk);
}

void TF_PesagemAbateDetalhe::SomErro()
{
    toca(PlayerErro, beepErro);
}
