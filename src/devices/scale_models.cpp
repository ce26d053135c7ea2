#include "devices/scale_models.h"

namespace {

std::optional<char> byteOfCode(int code)
{
    if (code < 0 || code > 255)
        return std::nullopt;
    return static_cast<char>(static_cast<unsigned char>(code));
}

// Leading and trailing blanks and control bytes go, as the station's trim does.
QByteArrayView trimmedText(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return text.sliced(begin, end - begin);
}

// The first start byte stands before the first stop byte (so both are there).
bool frameFound(QByteArrayView linha, char s, char e)
{
    const qsizetype first = linha.indexOf(s);
    const qsizetype end = linha.indexOf(e);
    return first >= 0 && end > first;
}

// Start, status words A B C, six weight digits, six tare digits: the stop stands 16 bytes after the start.
constexpr qsizetype toledoStopOffset = 16;

// The indicator may follow the stop with a checksum byte that brings the 7-bit sum of the frame to 0.
bool toledoChecksumHolds(QByteArrayView frame, char checksum)
{
    unsigned sum = static_cast<unsigned char>(checksum);
    for (char c : frame)
        sum += static_cast<unsigned char>(c);
    return (sum & 0x7F) == 0;
}

std::optional<station::Decimal> readWeight(QByteArrayView text, int decimais, station::ScaleSeparators separators)
{
    const std::optional<station::Decimal> value = station::parseScaleNumber(text, separators);
    if (!value)
        return std::nullopt;
    return value->shifted(decimais);
}

} // namespace

std::optional<QByteArray> ExtraiUltimoQuadro(QByteArrayView text, char inicio, char fim)
{
    std::optional<QByteArray> last;
    while (true) {
        const qsizetype s = text.indexOf(inicio);
        if (s < 0)
            break;
        const qsizetype e = text.indexOf(fim);
        if (e >= 0 && e < s) {
            text = text.sliced(e + 1);
            continue;
        }
        const qsizetype close = text.indexOf(fim, s + 1);
        if (close < 0)
            break;
        last = text.sliced(s + 1, close - s - 1).toByteArray();
        text = text.sliced(close + 1);
    }
    return last;
}

namespace station {

std::optional<ModelFrame> extraiQuadroLider(QByteArrayView linha, int inicioString, int fimString, int decimais,
                                            ScaleSeparators separators)
{
    const std::optional<char> s = byteOfCode(inicioString);
    const std::optional<char> e = byteOfCode(fimString);
    if (!s || !e || !frameFound(linha, *s, *e))
        return std::nullopt;
    const std::optional<QByteArray> quadro = ExtraiUltimoQuadro(linha, *s, *e);
    if (!quadro)
        return std::nullopt;

    ModelFrame frame;
    if (quadro->isEmpty())
        return frame;
    // The frame ends in its status character; the weight is what comes before its first occurrence.
    const char status = quadro->back();
    frame.status = QByteArray(1, status);
    QByteArray text = quadro->left(quadro->indexOf(status));
    text.replace(',', '.');
    frame.weightText = trimmedText(text).toByteArray();
    frame.weight = readWeight(frame.weightText, decimais, separators);
    return frame;
}

std::optional<ModelFrame> extraiQuadroToledo(QByteArrayView linha, int inicioString, int fimString, int decimais,
                                             ScaleSeparators separators)
{
    const std::optional<char> s = byteOfCode(inicioString);
    const std::optional<char> e = byteOfCode(fimString);
    if (!s || !e || !frameFound(linha, *s, *e))
        return std::nullopt;

    // A frame of another length lost or gained bytes: its digits are not where the weight stands.
    const qsizetype at = linha.indexOf(*s);
    const qsizetype stop = at + toledoStopOffset;
    if (linha.indexOf(*e, at + 1) != stop)
        return std::nullopt;
    if (stop + 1 < linha.size()) {
        const char next = linha[stop + 1];
        if (next != *s && next != '\n' && !toledoChecksumHolds(linha.sliced(at, toledoStopOffset + 1), next))
            return std::nullopt;
    }

    // Status word B two bytes after the start, six weight digits from the fourth.
    ModelFrame frame;
    frame.status = QByteArray(1, linha[at + 2]);
    frame.weightText = trimmedText(linha.sliced(at + 4, 6)).toByteArray();
    frame.weight = readWeight(frame.weightText, decimais, separators);
    return frame;
}

} // namespace station
