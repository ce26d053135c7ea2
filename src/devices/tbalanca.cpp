#include "devices/tbalanca.h"

#include <algorithm>
#include <limits>

using station::Decimal;

namespace {

// Frames assembled from stream text are this long when no length is set.
constexpr qsizetype defaultFrameLength = 25;
// The assembly buffer never keeps more than this of an unfinished frame.
constexpr qsizetype assemblyBufferLimit = 200;

QByteArray withoutCrLf(QByteArrayView s)
{
    QByteArray out;
    out.reserve(s.size());
    for (char c : s)
        if (c != '\r' && c != '\n')
            out += c;
    return out;
}

// count bytes from the 1-based position index; a position before the start counts from the first
// byte, one past the end or a negative count gives an empty text.
QByteArrayView copyBytes(QByteArrayView s, qsizetype index, qsizetype count)
{
    const qsizetype start = index < 1 ? 0 : index - 1;
    if (start >= s.size() || count <= 0)
        return {};
    return s.sliced(start, std::min(count, s.size() - start));
}

void removeFirst(QByteArray& text, char c)
{
    const qsizetype at = text.indexOf(c);
    if (at >= 0)
        text.remove(at, 1);
}

// A field holds digits, blanks and at most one decimal point once the first comma and the first
// point are gone: "1.234,5" and "  1234" pass, "-12.0", "12A4" and "1.2.3.4" do not.
bool onlyDigitsBlanksAndOnePoint(const QByteArray& field)
{
    QByteArray g = field;
    removeFirst(g, '.');
    g.replace(' ', QByteArray());
    return SomenteNumeros(field) == g;
}

void countRepeat(qint32& counter, bool same)
{
    if (!same)
        counter = 0;
    else if (counter < std::numeric_limits<qint32>::max())
        ++counter;
}

// The first byte in [from, to) that is the start code; a code above 255 never matches a byte.
qsizetype indexOfStart(const QByteArray& text, qint32 code, qsizetype from, qsizetype to)
{
    if (code < 0 || code > 255)
        return -1;
    to = std::min(to, text.size());
    for (qsizetype i = std::max<qsizetype>(from, 0); i < to; ++i)
        if (static_cast<quint8>(text[i]) == code)
            return i;
    return -1;
}

qint16 clampToInt16(qsizetype v)
{
    return static_cast<qint16>(
        std::clamp<qsizetype>(v, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

} // namespace

TBalanca::TBalanca() = default;

void TBalanca::processarString(QByteArrayView stringBalanca) noexcept
{
    const Decimal peso = FPeso;
    const bool estavel = FPesoEstavel;
    FStringProcessada = false;
    FSinalNovaPesagem = false;
    try {
        parse(stringBalanca);
    } catch (...) {
        FPeso = peso;
        FPesoEstavel = estavel;
        FStringProcessada = false;
        FSinalNovaPesagem = false;
    }
}

// A frame that cannot be read returns before touching the reading or the repeat counters: garbage
// on the line must never turn a stale weight into a stable one.
void TBalanca::parse(QByteArrayView s)
{
    if (FTamanhoBuffer > 0) {
        if (s.size() < FTamanhoBuffer)
            return;
        s = s.first(FTamanhoBuffer);
    }

    if (FFormaEnvioPeso == 1) {
        const Decimal q = extraiIndicadorPesagem(s);
        if (q != vSeqPesagemAnterior) {
            // A new weighing on the indicator: a stable empty scale, which re-arms the station.
            FPesoAnterior = FPeso;
            FPesoEstavel = true;
            FPeso = Decimal();
            QuantidadeVezesPesoVerificado = 0;
            FStringProcessada = true;
            FSinalNovaPesagem = true;
            vSeqPesagemAnterior = q;
            return;
        }
    }

    if (FProtocoloCapturaPeso == 2) {
        if (!bracketedFrameWellFormed(s))
            return;
        const std::optional<Decimal> x = extraiPesoColchetes(s);
        if (!x)
            return;
        FPeso = *x;
        // Triple check: the same weight in three consecutive answers.
        countRepeat(QuantidadeChecagemPeso, FPeso == FPesoAnteriorChecagem);
        FPesoAnteriorChecagem = FPeso;
        if (QuantidadeChecagemPeso >= 2) {
            FStringProcessada = true;
        } else {
            FPeso = FPesoAnterior;
            FPesoEstavelAnterior = FPesoEstavel;
            FStringProcessada = false;
        }
        return;
    }

    // A field cut short by the frame's end would read a smaller weight than the scale sent.
    if (positionalLayout() && !holdsPositionalFields(s))
        return;
    const std::optional<Decimal> peso = extraiPeso(s);
    if (!peso)
        return;
    FPeso = *peso;
    countRepeat(QuantidadeVezesPesoVerificado, FPeso == FPesoAnterior);

    if (FFormaEnvioPeso == 1)
        FPesoEstavel = true;
    else if (FUtilizaEstabilizacaoBalanca == 1 && extraiCaracterEstabilizacao(s) == FCaracterPesoEstavel)
        FPesoEstavel = true;
    else if (FUtilizaEstabilizacaoBalanca != 0)
        FPesoEstavel = false;
    else
        FPesoEstavel = QuantidadeVezesPesoVerificado >= FQuantidadeVerificacoesPeso;
    if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
        FPesoEstavel = false;
    if (FUtilizaProtocoloPrt1)
        FPesoEstavel = true;

    FPesoAnterior = FPeso;
    FPesoEstavelAnterior = FPesoEstavel;
    FStringProcessada = true;
}

bool TBalanca::positionalLayout() const
{
    return FProtocoloCapturaPeso != 2 && FFormaEnvioPeso != 1;
}

bool TBalanca::holdsPositionalFields(QByteArrayView s) const
{
    if (FTamanhoPeso > 0 && FPosicaoInicioPeso > 0) {
        // The weight counts positions without CR and LF, the status character with them.
        const qsizetype crLf = std::count(s.begin(), s.end(), '\r') + std::count(s.begin(), s.end(), '\n');
        if (s.size() - crLf < qsizetype(FPosicaoInicioPeso) + FTamanhoPeso - 1)
            return false;
    }
    return FUtilizaEstabilizacaoBalanca != 1 || s.size() >= FPosicaoCaracterEstabilizacao;
}

qsizetype TBalanca::framePartRead(qsizetype length) const
{
    if (!positionalLayout() || FTamanhoPeso <= 0 || FPosicaoInicioPeso <= 0)
        return length;
    qsizetype end = qsizetype(FPosicaoInicioPeso) + FTamanhoPeso - 1;
    if (FUtilizaEstabilizacaoBalanca == 1)
        end = std::max<qsizetype>(end, FPosicaoCaracterEstabilizacao);
    return std::min(end, length);
}

std::optional<Decimal> TBalanca::extraiPeso(QByteArrayView s) const
{
    const QByteArray t = withoutCrLf(s);
    QByteArray f = copyBytes(t, FPosicaoInicioPeso, FTamanhoPeso).toByteArray();
    removeFirst(f, ',');
    removeFirst(f, '.');
    if (!onlyDigitsBlanksAndOnePoint(f))
        return std::nullopt;
    const std::optional<Decimal> value = station::parseScaleNumber(f, m_separators);
    if (!value)
        return std::nullopt;
    return divisorCasasDecimais(*value);
}

Decimal TBalanca::extraiIndicadorPesagem(QByteArrayView s)
{
    const QByteArray t = withoutCrLf(s);
    const QByteArrayView r = copyBytes(t, FPosicaoInicioIndicadorPesagem, t.size());
    const qsizetype p = r.indexOf(' ') + 1;
    // The weight field starts right after the indicator's blank, whatever was configured.
    FTamanhoIndicadorPesagem = clampToInt16(p);
    FPosicaoInicioPeso = clampToInt16(qsizetype(FPosicaoInicioIndicadorPesagem) + p);

    QByteArray i = r.first(p).toByteArray();
    removeFirst(i, ',');
    removeFirst(i, '.');
    if (!onlyDigitsBlanksAndOnePoint(i))
        return vSeqPesagemAnterior;
    return station::parseScaleNumber(i, m_separators).value_or(vSeqPesagemAnterior);
}

QByteArray TBalanca::extraiCaracterEstabilizacao(QByteArrayView s) const
{
    // Counted in the frame as received: CR and LF before it shift it.
    if (FPosicaoCaracterEstabilizacao < 1 || FPosicaoCaracterEstabilizacao > s.size())
        return QByteArray();
    return s.sliced(FPosicaoCaracterEstabilizacao - 1, 1).toByteArray();
}

bool TBalanca::bracketedFrameWellFormed(QByteArrayView s) const
{
    // Two glued answers, a second point or a "U" anywhere but in front are not one reading.
    QByteArray t = s.toByteArray();
    removeFirst(t, '[');
    removeFirst(t, ']');
    if (t.contains('[') || t.contains(']'))
        return false;
    removeFirst(t, '.');
    if (t.contains('.'))
        return false;
    const qsizetype u = t.indexOf('U');
    if (u > 0)
        return false;
    if (u == 0)
        t.remove(0, 1);
    return !t.contains('U');
}

std::optional<Decimal> TBalanca::extraiPesoColchetes(QByteArrayView s)
{
    QByteArray t = withoutCrLf(s);
    removeFirst(t, '[');
    removeFirst(t, ']');
    t.replace('.', m_separators.decimal);

    const char first = t.isEmpty() ? '\0' : t.front();
    bool estavel = first == '-' || (first >= '0' && first <= '9');
    if (first == 'U')
        t.remove(0, 1);

    const std::optional<Decimal> x = station::parseScaleNumber(t, m_separators);
    if (!x)
        return std::nullopt;

    countRepeat(QuantidadeVezesPesoVerificado, *x == FPesoAnterior);
    if (FUtilizaEstabilizacaoBalanca == 0 && QuantidadeVezesPesoVerificado < FQuantidadeVerificacoesPeso)
        estavel = false;
    if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
        estavel = false;
    FPesoEstavel = estavel;
    FPesoAnterior = FPeso;
    return x;
}

std::optional<Decimal> TBalanca::divisorCasasDecimais(const Decimal& value) const
{
    return value.shifted(FCasasDecimaisPeso);
}

QByteArray TBalanca::geraStringLeitura(QByteArrayView str) noexcept
{
    try {
        const qsizetype length = FTamanhoBuffer == 0 ? defaultFrameLength : FTamanhoBuffer;
        FStringSerial.append(str.data(), str.size());
        if (length > 0 && FStringSerial.size() < length)
            return QByteArray();

        QByteArray frame;
        if (length > 0) {
            // The start code is a 16-bit character: a code above 255 never matches a byte.
            const qint32 code = static_cast<quint16>(FCaracterInicioString);
            const qsizetype read = framePartRead(length);
            qsizetype a = indexOfStart(FStringSerial, code, 0, FStringSerial.size());
            // A start among the bytes the fields are read from means this frame lost bytes and
            // the next one began inside it: only the next one can be read.
            while (a >= 0) {
                const qsizetype again = indexOfStart(FStringSerial, code, a + 1, a + 1 + read);
                if (again < 0)
                    break;
                a = again;
            }
            if (a >= 0) {
                if (FStringSerial.size() - (a + 1) < length) {
                    FStringSerial.remove(0, a);
                } else {
                    frame = FStringSerial.mid(a + 1, length);
                    FStringSerial.remove(0, a + 1 + length);
                }
            }
        }
        if (FStringSerial.size() > assemblyBufferLimit)
            FStringSerial = FStringSerial.right(assemblyBufferLimit);
        return frame;
    } catch (...) {
        FStringSerial.clear();
        return QByteArray();
    }
}
