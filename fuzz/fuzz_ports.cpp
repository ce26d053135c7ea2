/*
 * Feeds raw bytes to the port name resolver, the PORT.INI reader and writer, and the judge of HTTP
 * answers, and returns the first rule broken or an empty text. The rules are about form and
 * consistency: the same input gives the same result twice, and a port survives being written and
 * read again. The three checks are independent of one another.
 */
#include "fuzz_entries.h"

#include "devices/port_resolver.h"
#include "integrations/fmx_ecotrace.h"
#include "integrations/http_sincrono.h"
#include "labels/porta_impressao_ini.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace fuzzing {

std::string portNames(const uint8_t* data, size_t size)
{
    // No map file: the rules alone decide, and nothing on the machine is read but /dev/usb.
    qputenv("STATION_PORTS", "/nonexistent/ports.map");
    // Invalid UTF-8 turns into replacement characters, so any bytes make a name.
    const QString nome = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const station::ResolvedPort r = station::resolvePort(nome);
    // "\\.\NAME" and "NAME:" are NAME: a name that is only those marks is empty too.
    const bool temNome = std::any_of(nome.cbegin(), nome.cend(), [](QChar c) { return c.isLetterOrNumber(); });
    // Checked one way only: a name such as "---" may resolve to a port or to none.
    if (r.kind == station::PortKind::None && temNome)
        return "a name with letters or digits resolves to no port";
    const station::ResolvedPort outra = station::resolvePort(nome);
    if (outra.kind != r.kind || outra.target != r.target || outra.name != r.name)
        return "the same name resolved twice differently";
    if ((r.kind == station::PortKind::Serial || r.kind == station::PortKind::Queue) &&
        (r.target.contains(QChar(0)) || r.target.contains(QLatin1Char('\n'))))
        return "a serial device or queue name holds a NUL or a line end";
    return {};
}

std::string portaIni(const uint8_t* data, size_t size)
{
    const QByteArray texto(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QString> porta = station::portaDoTexto(texto);
    // A text without a port is a valid outcome and leaves nothing to check.
    if (!porta)
        return {};
    if (porta->isEmpty() || *porta != porta->trimmed())
        return "a port read is empty or has outer blanks";
    if (porta->contains(QLatin1Char('\n')) || porta->contains(QLatin1Char('\r')))
        return "a port read holds a line end";
    // Written back into the same file, it reads back the same, and what followed its line stays.
    QTemporaryDir pasta;
    // Lies in a temporary folder that is removed with its contents when pasta goes out of scope,
    // on every return.
    const QString arquivo = pasta.filePath(QStringLiteral("PORT.INI"));
    QFile f(arquivo);
    // Failing to create the file says nothing about the code under test, so it is not reported.
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(texto);
    // Closing writes out buffered bytes, so the calls below, which open the file by name, find the
    // full text.
    f.close();
    try {
        station::gravaPortaImpressao(*porta, arquivo);
    } catch (const std::exception&) {
        return "a port read could not be written back";
    }
    // Both sides are optional and porta has a value here, so finding no port at all counts as a
    // difference too.
    if (station::lePortaImpressao(arquivo) != porta)
        return "a port written back reads back differently";
    return {};
}

std::string respostaHttp(const uint8_t* data, size_t size)
{
    if (size < 3)
        return {};
    integracoes::RespostaHttp r;
    r.transporteOk = (data[0] & 1) != 0;
    // Two bytes, high one first, reduced to 0 to 999: 0x04 0xB0 is 1200 and gives 200. Without
    // transport the status is 0.
    r.status = r.transporteOk ? (data[1] << 8 | data[2]) % 1000 : 0;
    r.corpo = QByteArray(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));
    // An empty body leaves the error text empty, and the judgement must still supply a failure
    // text.
    if (!r.transporteOk)
        r.erro = QString::fromUtf8(r.corpo.left(40));
    const integracoes::JulgamentoResposta j = integracoes::julgaResposta(r);
    if (j.sucesso && !(r.transporteOk && r.status >= 200 && r.status < 300))
        return "success without a 2xx answer";
    if (j.sucesso && !j.respondeu)
        return "success without the service's own answer";
    if (!j.sucesso && j.textoFalha.isEmpty())
        return "a failure without its text";
    // Judged again from the same unchanged answer, so a difference would come from state kept
    // between calls.
    const integracoes::JulgamentoResposta outra = integracoes::julgaResposta(r);
    if (outra.sucesso != j.sucesso || outra.textoFalha != j.textoFalha)
        return "the same answer judged twice differently";
    return {};
}

} // namespace fuzzing
