/*
 * Provides private spool files for label text and sends a finished one to a printer. A new file's
 * name is built from the checked folder and the cleaned box number, and the file is created empty
 * and closed; the caller gets its path to fill. Sending reads the file back, joins its lines,
 * converts them to the printer's code page and passes the bytes to the spooler or to the port
 * writer. The file is not deleted here.
 */
#include "labels/spool.h"

#include "data/errors.h"
#include "labels/log.h"
#include "labels/printer_port.h"
#include "labels/spooler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace station {

QString pastaSpool()
{
    // The user's runtime folder; without one, the user's cache folder under $HOME, where no other user
    // can take the name first; the shared temporary folder only as the last resort.
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !QFileInfo(base).isDir()) {
        const QString home = qEnvironmentVariable("HOME");
        base = QDir::tempPath();
        if (!home.isEmpty() && QFileInfo(home).isDir()) {
            const QString cache = home + QStringLiteral("/.cache");
            // Mode 0700 applies only when the folder is created here; an existing one is taken as
            // it is. If neither holds, base stays at the temporary folder set above.
            if (::mkdir(QFile::encodeName(cache).constData(), 0700) == 0 || errno == EEXIST)
                base = cache;
        }
    }
    const QString pasta = base + QStringLiteral("/VEGRA-%1").arg(geteuid());
    const QByteArray path = QFile::encodeName(pasta);
    // An existing name is accepted at this point because the check below decides whether it may be
    // used.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        throw db::Error(
            QCoreApplication::translate("Etiquetas", "Não foi possível criar a pasta de impressão %1.").arg(pasta));
    struct stat st
    {
    };
    // lstat looks at the name itself, so a link fails the directory test instead of being
    // followed. The mask 077 covers group and others: mode 0750 leaves 050 and is refused, 0700
    // leaves 0.
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
        (st.st_mode & 077) != 0) {
        qCWarning(lcPrint) << "spool folder" << pasta << "is a link, foreign or open to others; refused";
        throw db::Error(QCoreApplication::translate(
                            "Etiquetas", "A pasta de impressão %1 não é segura: ela deve ser do usuário e só dele.")
                            .arg(pasta));
    }
    return pasta;
}

// Only ASCII letters and digits pass, so "12/3 A" becomes "12_3_A" and no separator can lead out
// of the folder. Different numbers may give the same name; exclusive creation keeps their files
// apart.
QString nomeArquivoSeguro(const QString& numeroCaixa)
{
    QString out;
    for (const QChar c : numeroCaixa.trimmed().left(64)) {
        const bool ok =
            (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
        out += ok ? c : QLatin1Char('_');
    }
    return out;
}

namespace {

// False means only that the name is taken, which lets the caller try another; other failures
// throw, since a new name would not help.
bool criaExclusivo(const QString& caminho)
{
    // O_EXCL makes the existence check and the creation one step, so two processes cannot both get
    // the same name.
    const int fd =
        ::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        throw db::Error(
            QCoreApplication::translate("Etiquetas", "Não foi possível criar o arquivo de impressão \"%1\"!")
                .arg(caminho));
    }
    ::close(fd);
    return true;
}

} // namespace

QString criaArquivoSpool(const QString& numeroCaixa, const Relogio& relogio)
{
    const QString base = pastaSpool() + QStringLiteral("/etiqueta_") + nomeArquivoSeguro(numeroCaixa);
    if (criaExclusivo(base))
        return base;
    // The time changes once a second: files left in the same second keep colliding.
    for (int tentativa = 0; tentativa < 11; ++tentativa) {
        // The clock is asked again on each try, so a second that passes meanwhile gives a new
        // name.
        const QString nome = base + relogio().toString(QStringLiteral("ddMMyy_HH_mm_ss"));
        if (criaExclusivo(nome))
            return nome;
    }
    qCWarning(lcPrint) << "spool file" << base << "and its timestamped names are all taken";
    throw db::Error(AbandonoImpressao::texto());
}

} // namespace station

void EnviaArquivoPorta(const QString& arquivo, const QString& porta)
{
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo))
        return;
    QFile file(arquivo);
    QString conteudo;
    if (!file.open(QIODevice::ReadOnly))
        throw db::Error(QCoreApplication::translate("Etiquetas", "Problemas ao acessar o arquivo de impressão \"%1\"!")
                            .arg(arquivo));
    while (!file.atEnd()) {
        QByteArray linha = file.readLine();
        if (linha.isEmpty() && file.error() != QFileDevice::NoError)
            throw db::Error(
                QCoreApplication::translate("Etiquetas", "Problemas ao acessar o arquivo de impressão \"%1\"!")
                    .arg(arquivo));
        // Strips the whole run of line ends: "ABC", CR LF, "DEF" is sent as "ABCDEF" with a single
        // CR LF after it.
        while (linha.endsWith('\n') || linha.endsWith('\r'))
            linha.chop(1);
        conteudo += QString::fromUtf8(linha);
    }
    // A file holding nothing but line ends also stops here, so no bare CR LF reaches the printer.
    if (conteudo.isEmpty())
        return;
    const QByteArray bytes = station::paraCp1252(conteudo) + "\r\n";
    if (porta.trimmed().toUpper() == QLatin1String("GENERIC")) {
        station::imprimeRawSpooler(station::EscolhaImpressora::Contendo, QStringLiteral("Generic"), bytes);
        return;
    }
    // The port writer's own text goes to the log only; the caller sees the one connection message
    // whichever step failed.
    try {
        station::escrevePortaImpressora(porta, bytes);
    } catch (const std::exception& e) {
        qCWarning(lcPrint) << "spool file to" << porta << "failed:" << e.what();
        throw db::Error(station::mensagemConexaoPorta(porta));
    }
}
