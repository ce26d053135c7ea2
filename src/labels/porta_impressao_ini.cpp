/*
 * Reads and writes the label printer's port name as the first line of a small text file that can
 * also hold other sections. Reading takes the start of the file, isolates its first line and
 * accepts it when it carries the section tag and a usable name; anything else yields no port.
 * Writing checks the name by the same rule, reads what the file holds, swaps or adds the first
 * line and replaces the file in one step. No state is kept in memory: each call goes to the file.
 */
#include "labels/porta_impressao_ini.h"

#include "data/errors.h"
#include "devices/portas.h"
#include "labels/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace station {

namespace {

const QByteArray kSecao = QByteArrayLiteral("[PORTA]");

// Cuts at the first LF and drops one CR before it, so files with either line end give the same
// name; text without an LF is all one line.
QByteArray primeiraLinha(const QByteArray& texto)
{
    const qsizetype fim = texto.indexOf('\n');
    QByteArray linha = fim < 0 ? texto : texto.left(fim);
    if (linha.endsWith('\r'))
        linha.chop(1);
    return linha;
}

// Compares seven characters in upper case: "[porta]LPT2" passes, while "[ComPort]" yields
// "[COMPOR" and does not.
bool ehLinhaDaPorta(const QByteArray& linha)
{
    return linha.left(kSecao.size()).toUpper() == kSecao;
}

} // namespace

QString arquivoPortaImpressao()
{
    return QDir(PastaPadrao()).filePath(kPortIni);
}

std::optional<QString> portaDoTexto(const QByteArray& texto)
{
    const QByteArray linha = primeiraLinha(texto);
    // A serial port's section is no printer port, whatever its first seven characters hold.
    if (!ehLinhaDaPorta(linha))
        return std::nullopt;
    const QString porta = QString::fromUtf8(linha.mid(kSecao.size())).trimmed();
    if (porta.isEmpty())
        return std::nullopt;
    // A control character (a lone CR, a NUL, ESC) is no part of any port's name.
    if (std::any_of(porta.cbegin(), porta.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; })) {
        qCWarning(lcPrint).noquote() << "PORT.INI names a port with control characters; ignored";
        return std::nullopt;
    }
    return porta;
}

std::optional<QString> lePortaImpressao(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Only the first line matters, so a bounded read is enough however large the file is.
    return portaDoTexto(f.read(4096));
}

void gravaPortaImpressao(const QString& porta, const QString& arquivo)
{
    const QString nome = porta.trimmed();
    // The same names portaDoTexto would ignore are refused here, so a stored name can be read
    // back; a line break inside it would also split the first line.
    if (nome.isEmpty() ||
        std::any_of(nome.cbegin(), nome.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }))
        throw db::Error(QCoreApplication::translate("TF_PortaImpressao", "Porta inválida! (%1)").arg(porta));
    QByteArray resto;
    QFile atual(arquivo);
    if (atual.open(QIODevice::ReadOnly)) {
        resto = atual.readAll();
        atual.close();
        if (ehLinhaDaPorta(primeiraLinha(resto))) {
            const qsizetype fim = resto.indexOf('\n');
            // Drops only the old port line: "[PORTA] LPT1", CR LF, "[ComPort]" leaves "[ComPort]".
            // When the first line is another section, the text stays whole and moves below the new
            // line.
            resto = fim < 0 ? QByteArray() : resto.mid(fim + 1);
        }
    }
    QByteArray texto = kSecao + ' ' + nome.toUtf8();
    if (!resto.trimmed().isEmpty())
        texto += "\r\n" + resto;
    // Written whole or not at all: a failure never leaves the file half written.
    QSaveFile f(arquivo);
    // The old file is replaced only by commit(); if an earlier step fails, the throw destroys the
    // QSaveFile and its temporary data is discarded.
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit())
        throw db::Error(QCoreApplication::translate("TF_PortaImpressao", "Não foi possível gravar o arquivo %1: %2")
                            .arg(QDir::toNativeSeparators(arquivo), f.errorString()));
}

} // namespace station
