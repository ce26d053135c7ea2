#include "labels/printer_port.h"

#include "data/errors.h"
#include "data/installation_settings.h"
#include "devices/port_resolver.h"
#include "labels/log.h"
#include "labels/spooler.h"
#include "labels/vez_porta.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace station {

namespace {

std::atomic<int> g_tempoLimite{5000};

ErroAberturaPorta erroAbertura(const QString& porta, const QString& porque)
{
    qCWarning(lcPrint).noquote() << "printer port" << porta << "not opened:" << porque;
    return ErroAberturaPorta(
        QCoreApplication::translate("Etiquetas", "Problemas ao abrir a porta %1 da impressora !").arg(porta));
}

db::Error erroEnvio(const QString& porta, const QString& porque)
{
    qCWarning(lcPrint).noquote() << "printer port" << porta << "did not take the data:" << porque;
    return db::Error(QCoreApplication::translate("Etiquetas", "Problemas ao enviar dados para a impressora !"));
}

QString errnoText(int e)
{
    return QString::fromLocal8Bit(std::strerror(e));
}

// Closes the port; a serial line with data still queued is flushed first, so that close() does not
// wait for a printer that takes nothing.
class Descritor
{
public:
    explicit Descritor(int fd) : fd_(fd) {}
    ~Descritor()
    {
        if (fd_ >= 0) {
            if (isatty(fd_))
                tcflush(fd_, TCOFLUSH);
            ::close(fd_);
        }
    }
    int fd() const { return fd_; }
    // Normal close; false when it fails.
    bool fecha()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 || errno == EINTR;
    }

private:
    int fd_;
};

// open() that waits, up to the deadline, for a FIFO's reader to come (a printer program starting).
// The wait blocks the caller as the write's time-out does; no event loop runs in it, so no device or
// timer event can run inside a weighing step meanwhile.
int abre(const QString& caminho, int flags, const QDeadlineTimer& prazo)
{
    const QByteArray path = QFile::encodeName(caminho);
    for (;;) {
        const int fd = ::open(path.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != ENXIO || prazo.hasExpired())
            return fd;
        QThread::msleep(50);
    }
}

void escreveComPrazo(int fd, const QByteArray& bytes, const QString& porta, const QDeadlineTimer& prazo)
{
    qsizetype feito = 0;
    while (feito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + feito, size_t(bytes.size() - feito));
        if (n > 0) {
            feito += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            throw erroEnvio(porta, errnoText(errno));
        const qint64 resta = prazo.remainingTime();
        if (resta == 0)
            throw erroEnvio(porta, QStringLiteral("timed out after %1 ms with %2 of %3 bytes written")
                                       .arg(tempoLimiteImpressora())
                                       .arg(feito)
                                       .arg(bytes.size()));
        pollfd p{fd, POLLOUT, 0};
        const int r = ::poll(&p, 1, int(resta));
        if (r < 0 && errno != EINTR)
            throw erroEnvio(porta, errnoText(errno));
        if (r > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) && !(p.revents & POLLOUT))
            throw erroEnvio(porta, QStringLiteral("the device hung up"));
    }
}

bool dentroDe(const QString& caminho, const QString& pasta)
{
    const QString base = QFileInfo(pasta).canonicalFilePath();
    const QString dir = QFileInfo(QFileInfo(caminho).absolutePath()).canonicalFilePath();
    return !base.isEmpty() && !dir.isEmpty() && (dir == base || dir.startsWith(base + QLatin1Char('/')));
}

bool ehDispositivo(const QString& caminho)
{
    return caminho.startsWith(QLatin1String("/dev/"));
}

// A port name from the database or a screen, not from the installation's map: no control
// character or NUL (a C path would end there), no ".." (the kernel resolves it after a link, the
// folder check before), and a device only of the kinds printers and serial lines are.
bool caminhoAceito(const QString& caminho)
{
    for (const QChar c : caminho)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    if (caminho.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return false;
    if (!ehDispositivo(caminho))
        return true;
    static const char* const conhecidos[] = {"/dev/tty", "/dev/lp", "/dev/usb/lp", "/dev/serial/", "/dev/pts/"};
    return std::any_of(std::begin(conhecidos), std::end(conhecidos),
                       [&caminho](const char* p) { return caminho.startsWith(QLatin1String(p)); });
}

void escreveArquivoOuDispositivo(const QString& porta, const ResolvedPort& r, const QByteArray& bytes)
{
    QString caminho = r.target;
    if (!r.mapped && !caminhoAceito(caminho))
        throw erroAbertura(porta, QStringLiteral("%1 is not a printer port this station writes to").arg(caminho));
    int flags = O_WRONLY;
    if (ehDispositivo(caminho)) {
        // A device is opened as it is: never created, never truncated.
    } else {
        if (QDir::isRelativePath(caminho))
            caminho = QDir(pastaEtiquetas()).absoluteFilePath(caminho);
        // Mapped names are the installation's own choice; anything else stays in the label folder.
        if (!r.mapped && !dentroDe(caminho, pastaEtiquetas()))
            throw erroAbertura(porta,
                               QStringLiteral("%1 is outside the label folder %2").arg(caminho, pastaEtiquetas()));
        flags |= O_CREAT | O_APPEND | O_NOFOLLOW;
    }
    const QDeadlineTimer prazo(tempoLimiteImpressora());
    Descritor fd(abre(caminho, flags, prazo));
    if (fd.fd() < 0)
        throw erroAbertura(porta, caminho + QStringLiteral(": ") + errnoText(errno));
    struct stat st
    {
    };
    if (fstat(fd.fd(), &st) != 0)
        throw erroAbertura(porta, errnoText(errno));
    const bool aceito = S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode) || (S_ISREG(st.st_mode) && !ehDispositivo(caminho));
    if (!aceito)
        throw erroAbertura(porta, caminho + QStringLiteral(" is neither a character device, a FIFO nor a file"));
    if (r.kind == PortKind::Serial || isatty(fd.fd())) {
        termios t{};
        if (tcgetattr(fd.fd(), &t) == 0) {
            cfmakeraw(&t);
            tcsetattr(fd.fd(), TCSANOW, &t);
        }
    }
    escreveComPrazo(fd.fd(), bytes, porta, prazo);
    if (!fd.fecha())
        throw db::Error(QCoreApplication::translate("Etiquetas", "Problemas ao fechar a conexão com a impressora !"));
    qCDebug(lcPrint) << "printer port" << porta << "->" << caminho << bytes.size() << "bytes";
}

} // namespace

QString pastaEtiquetas()
{
    const QString named = qEnvironmentVariable("STATION_LABEL_FOLDER");
    if (!named.isEmpty())
        return QDir(named).absolutePath();
    return QFileInfo(installationSettingsPath()).absolutePath() + QStringLiteral("/etiquetas");
}

int tempoLimiteImpressora()
{
    return g_tempoLimite.load();
}

void setTempoLimiteImpressora(int ms)
{
    g_tempoLimite.store(ms);
}

QString mensagemConexaoPorta(const QString& porta)
{
    return QCoreApplication::translate("Etiquetas", "Problemas ao abrir conexão com a porta %1 da impressora !")
        .arg(porta);
}

void escrevePortaImpressora(const QString& porta, const QByteArray& bytes)
{
    // One writer at a time on a printer: after those who asked before, unless this thread already
    // holds the port's turn (a background label sending its parts).
    std::optional<VezPorta> vez;
    if (!VezPorta::comVez(porta)) {
        vez.emplace(porta);
        vez->aguarda(false);
    }
    // Exactly TSPRN or PRN is the default printer; other spellings are file names.
    if (porta == QLatin1String("TSPRN") || porta == QLatin1String("PRN")) {
        imprimeRawSpooler(EscolhaImpressora::Padrao, {}, bytes);
        return;
    }
    ResolvedPort r = resolvePort(porta);
    if (r.kind == PortKind::Queue && r.target.isEmpty() && !r.mapped) {
        r.kind = PortKind::Device;
        r.target = porta.trimmed();
    }
    switch (r.kind) {
    case PortKind::Queue:
        if (r.target.isEmpty())
            imprimeRawSpooler(EscolhaImpressora::Padrao, {}, bytes);
        else
            imprimeRawSpooler(EscolhaImpressora::Nome, r.target, bytes);
        return;
    case PortKind::Serial:
    case PortKind::Device:
        escreveArquivoOuDispositivo(porta, r, bytes);
        return;
    case PortKind::None:
    case PortKind::Invalid:
        break;
    }
    throw erroAbertura(porta, QStringLiteral("not a port name of this machine"));
}

QByteArray paraCp1252(const QString& texto)
{
    // 0x80..0x9F of Windows-1252; the rest of its range is Latin-1.
    static const char16_t altos[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
    };
    QByteArray out;
    out.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (altos[i] != 0 && altos[i] == u)
                b = char(0x80 + i);
        out.append(b);
    }
    return out;
}

} // namespace station

void EnviaEtiquetaPorta(const QString& texto, const QString& porta)
{
    if (texto.trimmed().isEmpty())
        return;
    if (porta.trimmed().toUpper() == QLatin1String("GENERIC")) {
        EnviaEtiquetaSpooler(QStringLiteral("Generic"), texto);
        return;
    }
    try {
        station::escrevePortaImpressora(porta, texto.toUtf8() + "\r\n");
    } catch (const std::exception& e) {
        qCWarning(lcPrint) << "label to" << porta << "failed:" << e.what();
        throw db::Error(station::mensagemConexaoPorta(porta));
    }
}

void EnviaEtiquetaSpooler(const QString& nomeImpressora, const QString& texto)
{
    station::imprimeRawSpooler(station::EscolhaImpressora::Contendo, nomeImpressora, texto.toUtf8());
}
