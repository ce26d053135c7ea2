#include "devices/arquivo_balanca.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace station {

namespace {

// The scale file's texts, under a context of their own.
struct ArquivoBalanca
{
    Q_DECLARE_TR_FUNCTIONS(ArquivoBalanca)
};

// The most a scale file holds: a line or two. Anything longer is not one.
constexpr qint64 kTamanhoMaximo = 4096;

} // namespace

std::optional<Decimal> pesoDaLinhaArquivo(QByteArrayView linha)
{
    if (linha.size() < 9)
        return std::nullopt;
    qint64 decimos = 0;
    int digitos = 0;
    for (const char c : linha.sliced(3, 6)) {
        if (c == ' ')
            continue;
        if (c < '0' || c > '9')
            return std::nullopt;
        decimos = decimos * 10 + (c - '0');
        ++digitos;
    }
    if (digitos == 0)
        return std::nullopt;
    return Decimal::fromParts(decimos, 1);
}

LeituraArquivo leArquivoBalanca(const QString& caminho)
{
    LeituraArquivo r;
    const QFileInfo info(caminho);
    if (info.isSymLink()) {
        r.estado = LeituraArquivo::Estado::Erro;
        r.erro =
            ArquivoBalanca::tr("O arquivo da balança \"%1\" é um atalho para outro lugar e não é lido.").arg(caminho);
        return r;
    }
    if (!info.exists())
        return r;
    if (!info.isFile()) {
        r.estado = LeituraArquivo::Estado::Erro;
        r.erro = ArquivoBalanca::tr("O arquivo da balança \"%1\" não é um arquivo (é uma pasta ou um dispositivo).")
                     .arg(caminho);
        return r;
    }
    // Taken away first: what the writer writes from now on goes to a new file.
    const QString tomado = caminho + QStringLiteral(".lendo");
    QFile::remove(tomado);
    if (!QFile::rename(caminho, tomado))
        return r; // the writer has it open or removed it meanwhile: next time
    // Opened without following a link and without waiting: what was checked by name may have been
    // swapped meanwhile (a FIFO would block the screen thread); only a regular file is read.
    QByteArray conteudo;
    const int fd = ::open(QFile::encodeName(tomado).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    bool regular = false;
    if (fd >= 0) {
        struct stat st
        {
        };
        regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        if (regular) {
            conteudo.resize(kTamanhoMaximo + 1);
            qint64 lidos = 0;
            while (lidos < conteudo.size()) {
                const ssize_t n = ::read(fd, conteudo.data() + lidos, size_t(conteudo.size() - lidos));
                if (n <= 0)
                    break;
                lidos += n;
            }
            conteudo.truncate(lidos);
        }
        ::close(fd);
    }
    QFile::remove(tomado);
    if (fd >= 0 && !regular) {
        r.estado = LeituraArquivo::Estado::Erro;
        r.erro = ArquivoBalanca::tr("O arquivo da balança \"%1\" não é um arquivo (é uma pasta ou um dispositivo).")
                     .arg(caminho);
        return r;
    }
    r.estado = LeituraArquivo::Estado::Invalida;
    if (conteudo.size() > kTamanhoMaximo)
        return r;
    const qsizetype fim = conteudo.indexOf('\n');
    QByteArray linha = fim < 0 ? conteudo : conteudo.left(fim);
    if (linha.endsWith('\r'))
        linha.chop(1);
    r.peso = pesoDaLinhaArquivo(linha);
    if (r.peso)
        r.estado = LeituraArquivo::Estado::Lida;
    return r;
}

std::optional<Decimal> ParLeituras::adiciona(const Decimal& leitura)
{
    static const Decimal tolerancia = *Decimal::fromParts(2, 1);
    std::optional<Decimal> tomada;
    if (m_anterior) {
        const std::optional<Decimal> diferenca = subtract(leitura, *m_anterior);
        if (diferenca) {
            const Decimal d = diferenca->isNegative() ? *subtract(Decimal(), *diferenca) : *diferenca;
            if (d <= tolerancia)
                tomada = leitura;
        }
    }
    if (tomada)
        m_anterior.reset();
    else
        m_anterior = leitura;
    return tomada;
}

} // namespace station
