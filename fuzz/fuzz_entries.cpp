#include "fuzz_entries.h"

#include "devices/arredonda_peso.h"
#include "devices/packet_splitter.h"
#include "devices/scale_models.h"
#include "devices/tbalanca.h"

#include <algorithm>
#include <vector>

using station::Decimal;

namespace fuzzing {

namespace {

class Input
{
public:
    Input(const uint8_t* data, size_t size) : m_data(reinterpret_cast<const char*>(data)), m_size(size) {}

    bool empty() const { return m_size == 0; }
    uint8_t byte()
    {
        if (m_size == 0)
            return 0;
        --m_size;
        return static_cast<uint8_t>(*m_data++);
    }
    int8_t signedByte() { return static_cast<int8_t>(byte()); }
    QByteArrayView take(size_t count)
    {
        count = std::min(count, m_size);
        const QByteArrayView v(m_data, qsizetype(count));
        m_data += count;
        m_size -= count;
        return v;
    }
    QByteArrayView rest() { return take(m_size); }

private:
    const char* m_data;
    size_t m_size;
};

std::string text(QByteArrayView bytes)
{
    return std::string(bytes.data(), size_t(bytes.size()));
}

// The interval rounding always lands on the interval's grid, whatever the weight.
std::string checkInterval(const Decimal& peso, int decimais, int intervalo)
{
    const Decimal result = ArredondaPeso(decimais, intervalo, peso);
    const bool handled = (intervalo == 1 || intervalo == 2) || (intervalo == 5 && decimais >= 1 && decimais <= 3);
    if (!handled)
        return result == peso ? std::string() : "ArredondaPeso changed a weight it does not handle";
    const std::optional<Decimal> f = Decimal::fromInt(intervalo).shifted(decimais);
    if (!f)
        return {};
    const std::optional<Decimal> rest = station::mod(result, *f);
    if (rest && !rest->isZero())
        return "ArredondaPeso(" + std::to_string(decimais) + ", " + std::to_string(intervalo) + ", " +
               text(peso.toText()) + ") = " + text(result.toText()) + " is off the interval";
    return {};
}

} // namespace

std::string processarString(const uint8_t* data, size_t size)
{
    Input in(data, size);
    TBalanca b;
    const uint8_t flags = in.byte();
    const bool bracketed = flags & 1;
    b.setProtocoloCapturaPeso(bracketed ? 2 : (flags & 0x80 ? -1 : 0));
    b.setFormaEnvioPeso(flags & 2 ? 1 : 0);
    b.setUtilizaProtocoloPrt1(flags & 4);
    const int utiliza[] = {0, 1, 2, -1};
    b.setUtilizaEstabilizacaoBalanca(qint16(utiliza[in.byte() % 4]));
    b.setQuantidadeVerificacoesPeso(in.byte() % 6);
    b.setPosicaoCaracterEstabilizacao(in.signedByte());
    const uint8_t stableChar = in.byte();
    b.setCaracterPesoEstavel(stableChar ? QByteArray(1, char(stableChar)) : QByteArray());
    b.setPosicaoInicioPeso(in.signedByte());
    b.setTamanhoPeso(in.signedByte());
    b.setCasasDecimaisPeso(qint16(in.signedByte() % 25));
    const int8_t bufferLength = in.signedByte();
    if (flags & 8)
        b.setTamanhoBuffer(bufferLength);
    b.setPosicaoInicioIndicadorPesagem(in.signedByte());
    const int decimais = in.signedByte() % 5;
    const int intervalo = in.byte() % 7;
    // Fed only the frames that were read: in the positional layout, frames that were not must leave
    // no trace, so both end every frame in the same state.
    TBalanca shadow = b;

    while (!in.empty()) {
        const QByteArrayView frame = in.take(in.byte());
        const Decimal before = b.Peso();
        const bool stableBefore = b.PesoEstavel();
        b.processarString(frame);
        if (!bracketed && b.StringProcessada()) {
            shadow.processarString(frame);
            if (!shadow.StringProcessada() || shadow.Peso() != b.Peso() || shadow.PesoEstavel() != b.PesoEstavel())
                return "a frame that was not read changed a later reading: " + text(frame);
        }

        if (!b.StringProcessada()) {
            if (b.Peso() != before)
                return "a frame not processed changed the weight: " + text(frame);
            if (!bracketed && b.PesoEstavel() != stableBefore)
                return "a frame not processed changed the stability: " + text(frame);
            continue;
        }
        const Decimal peso = b.Peso();
        if (station::parseScaleNumber(peso.toText()) != peso)
            return "weight text does not read back: " + text(peso.toText());
        if (!bracketed) {
            if (peso.isNegative())
                return "the positional layout gave a negative weight: " + text(frame);
            // Stability without a way to be stable: only the sequence indicator's empty-scale signal.
            const bool sequenceSignal = b.FormaEnvioPeso() == 1 && peso.isZero();
            const bool neverStable = !b.UtilizaProtocoloPrt1() &&
                                     ((b.UtilizaEstabilizacaoBalanca() == 0 && b.QuantidadeVerificacoesPeso() == 0) ||
                                      (b.UtilizaEstabilizacaoBalanca() != 0 && b.UtilizaEstabilizacaoBalanca() != 1 &&
                                       b.FormaEnvioPeso() != 1));
            if (neverStable && b.PesoEstavel() && !sequenceSignal)
                return "stable although the settings never make a reading stable: " + text(frame);
        }
        const std::string broken = checkInterval(peso, decimais, intervalo);
        if (!broken.empty())
            return broken;
    }
    return {};
}

std::string geraStringLeitura(const uint8_t* data, size_t size)
{
    Input in(data, size);
    TBalanca b;
    const int8_t length = in.signedByte();
    b.setTamanhoBuffer(length);
    const uint8_t high = in.byte();
    b.setCaracterInicioString(qint32(in.byte()) | (high == 0xFF ? 0x100 : 0));
    const qsizetype expected = length == 0 ? 25 : length;

    while (!in.empty()) {
        const QByteArrayView chunk = in.take(in.byte());
        const QByteArray frame = b.geraStringLeitura(chunk);
        if (!frame.isEmpty() && frame.size() != expected)
            return "frame of " + std::to_string(frame.size()) + " bytes, expected " + std::to_string(expected);
        if (b.StringSerial().size() > std::max<qsizetype>(200, expected - 1))
            return "assembly buffer grew to " + std::to_string(b.StringSerial().size());
    }
    return {};
}

std::string packetSplitter(const uint8_t* data, size_t size)
{
    Input in(data, size);
    const uint8_t lengths = in.byte();
    const QByteArray start = in.take(lengths & 3).toByteArray();
    const QByteArray stop = in.take((lengths >> 2) & 3).toByteArray();
    const qsizetype limit = in.byte() % 64;
    uint32_t chunking = in.byte() | 1u;
    const QByteArrayView stream = in.rest();

    station::PacketSplitter whole(start, stop, limit);
    const std::vector<QByteArray> expected = whole.add(stream);

    station::PacketSplitter pieces(start, stop, limit);
    std::vector<QByteArray> got;
    for (qsizetype at = 0; at < stream.size();) {
        chunking = chunking * 1103515245u + 12345u;
        const qsizetype n = std::min<qsizetype>(1 + (chunking >> 16) % 9, stream.size() - at);
        for (QByteArray& p : pieces.add(stream.sliced(at, n)))
            got.push_back(std::move(p));
        at += n;
        if (limit > 0 && pieces.buffered().size() > limit + std::max(start.size(), stop.size()))
            return "held " + std::to_string(pieces.buffered().size()) + " bytes over a limit of " +
                   std::to_string(limit);
    }
    if (start.isEmpty() && stop.isEmpty())
        return {}; // every read is a packet as it came: nothing to compare
    if (got != expected)
        return "the packets depend on how the stream was read";

    qsizetype from = 0;
    for (const QByteArray& p : expected) {
        if (!p.startsWith(start) || !p.endsWith(stop) || p.size() < start.size() + stop.size() || p.isEmpty())
            return "packet without its start or stop string: " + text(p);
        if (limit > 0 && p.size() > limit)
            return "packet longer than the limit";
        const qsizetype at = stream.toByteArray().indexOf(p, from);
        if (at < 0)
            return "packet not in the stream in order: " + text(p);
        from = at + p.size();
    }
    return {};
}

std::string scaleModels(const uint8_t* data, size_t size)
{
    Input in(data, size);
    const uint8_t s = in.byte();
    const uint8_t e = in.byte();
    const int decimais = in.signedByte() % 8;
    const QByteArrayView linha = in.rest();

    const std::optional<QByteArray> quadro = ExtraiUltimoQuadro(linha, char(s), char(e));
    if (quadro) {
        if (quadro->contains(char(e)))
            return "frame holds its stop byte";
        const QByteArray framed = char(s) + *quadro + char(e);
        if (!linha.toByteArray().contains(framed))
            return "frame not in the text between a start and a stop byte";
    }
    const qsizetype first = linha.indexOf(char(s));
    const bool found = first >= 0 && linha.indexOf(char(e)) > first;
    for (const auto& frame :
         {station::extraiQuadroLider(linha, s, e, decimais), station::extraiQuadroToledo(linha, s, e, decimais)}) {
        if (frame.has_value() != found)
            return "frame found where the start does not precede the stop, or the reverse";
        if (!frame)
            continue;
        if (frame->status.size() > 1)
            return "status of more than one byte";
        const QByteArray& w = frame->weightText;
        if (!w.isEmpty() && (uchar(w.front()) <= ' ' || uchar(w.back()) <= ' '))
            return "weight text not trimmed";
        if (frame->weight && station::parseScaleNumber(frame->weight->toText()) != frame->weight)
            return "weight does not read back";
    }
    return {};
}

} // namespace fuzzing
