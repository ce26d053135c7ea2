/*
 * Decodes raw fuzz bytes into settings and input for the scale-reading code, runs it and returns
 * the text of the first broken rule, or an empty text. Input hands out the bytes in order: the
 * settings come first, and what remains becomes frames, chunks or one stream. With no expected
 * output at hand, the checks compare runs that must agree, such as a stream read whole and in
 * pieces, or look a result up in the bytes that were fed. State lives in local objects, so one
 * input leaves nothing here for the next.
 */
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

// Cursor over the fuzz bytes, which it does not own. Reads past the end give zeros or shorter
// views instead of failing, so an input of any length decodes into a complete run.
class Input
{
public:
    Input(const uint8_t* data, size_t size) : m_data(reinterpret_cast<const char*>(data)), m_size(size) {}

    bool empty() const { return m_size == 0; }
    // Gives 0 once the input is used up, so settings a short input does not reach take the value
    // that 0 decodes to.
    uint8_t byte()
    {
        if (m_size == 0)
            return 0;
        --m_size;
        return static_cast<uint8_t>(*m_data++);
    }
    int8_t signedByte() { return static_cast<int8_t>(byte()); }
    // Cut to what is left: asking for 200 bytes with 7 remaining gives 7. The view points into the
    // caller's data and must not outlive it.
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
    // Intervals 1 and 2 count as handled at any number of decimals, 5 only with 1 to 3. With
    // interval 5 and 0 decimals the weight must therefore come back unchanged.
    const bool handled = (intervalo == 1 || intervalo == 2) || (intervalo == 5 && decimais >= 1 && decimais <= 3);
    if (!handled)
        return result == peso ? std::string() : "ArredondaPeso changed a weight it does not handle";
    const std::optional<Decimal> f = Decimal::fromInt(intervalo).shifted(decimais);
    // Without a step there is no grid to measure against, so the check passes.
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
    // Bit 0 wins over bit 7: 0x81 gives protocol 2, 0x80 gives -1, and a byte with neither gives
    // 0.
    b.setProtocoloCapturaPeso(bracketed ? 2 : (flags & 0x80 ? -1 : 0));
    b.setFormaEnvioPeso(flags & 2 ? 1 : 0);
    b.setUtilizaProtocoloPrt1(flags & 4);
    // Two bits of the next byte pick one of these, so -1 comes up as often as the other settings.
    const int utiliza[] = {0, 1, 2, -1};
    b.setUtilizaEstabilizacaoBalanca(qint16(utiliza[in.byte() % 4]));
    b.setQuantidadeVerificacoesPeso(in.byte() % 6);
    b.setPosicaoCaracterEstabilizacao(in.signedByte());
    const uint8_t stableChar = in.byte();
    // A zero byte stands for no stable character at all, not for a NUL character.
    b.setCaracterPesoEstavel(stableChar ? QByteArray(1, char(stableChar)) : QByteArray());
    b.setPosicaoInicioPeso(in.signedByte());
    b.setTamanhoPeso(in.signedByte());
    // The remainder keeps its sign, so the decimals run from -24 to 24: a byte of -128 gives -3.
    b.setCasasDecimaisPeso(qint16(in.signedByte() % 25));
    // Read even when bit 3 is clear, so that the flag does not shift the meaning of the bytes
    // after it.
    const int8_t bufferLength = in.signedByte();
    if (flags & 8)
        b.setTamanhoBuffer(bufferLength);
    b.setPosicaoInicioIndicadorPesagem(in.signedByte());
    // Gives -4 to 4, and the interval below 0 to 6, so checkInterval meets both pairs that
    // ArredondaPeso handles and pairs it must leave alone.
    const int decimais = in.signedByte() % 5;
    const int intervalo = in.byte() % 7;
    // Fed only the frames that were read: in the positional layout, frames that were not must leave
    // no trace, so both end every frame in the same state.
    TBalanca shadow = b;

    // Each round uses up at least the length byte, so the loop ends. A length of 0 feeds an empty
    // frame.
    while (!in.empty()) {
        const QByteArrayView frame = in.take(in.byte());
        const Decimal before = b.Peso();
        const bool stableBefore = b.PesoEstavel();
        // Copied before the frame is read, so that the longer frame below starts from the same
        // state, earlier readings included.
        const TBalanca previous = b;
        b.processarString(frame);
        // The signal is allowed only when all four hold: the frame was processed, the sending form
        // is 1, the weight is zero and the reading is stable.
        if (b.SinalNovaPesagem() &&
            (!b.StringProcessada() || b.FormaEnvioPeso() != 1 || !b.Peso().isZero() || !b.PesoEstavel()))
            return "new-weighing signal that is not a stable zero of the sequence indicator: " + text(frame);
        // Whole fields read the same whatever follows them; a field cut short by the frame's end does not.
        if (!bracketed && b.FormaEnvioPeso() != 1 && b.PosicaoInicioPeso() > 0 && b.TamanhoPeso() > 0 &&
            b.StringProcessada()) {
            // Replays the frame with one more '0' on a copy, which leaves b untouched for the
            // frames to come.
            TBalanca longer = previous;
            longer.processarString(frame.toByteArray() + '0');
            if (!longer.StringProcessada() || longer.Peso() != b.Peso() || longer.PesoEstavel() != b.PesoEstavel())
                return "the reading changes when the frame goes on: " + text(frame);
        }
        // The shadow skips what b did not process. If A and C are read but B between them is not,
        // b has seen A, B, C and the shadow A, C; a difference at C can then come only from B.
        if (!bracketed && b.StringProcessada()) {
            shadow.processarString(frame);
            if (!shadow.StringProcessada() || shadow.Peso() != b.Peso() || shadow.PesoEstavel() != b.PesoEstavel())
                return "a frame that was not read changed a later reading: " + text(frame);
        }

        if (!b.StringProcessada()) {
            if (b.Peso() != before)
                return "a frame not processed changed the weight: " + text(frame);
            // Stability after an unread frame is compared in the positional layout only; the
            // weight above is held to the rule in both layouts.
            if (!bracketed && b.PesoEstavel() != stableBefore)
                return "a frame not processed changed the stability: " + text(frame);
            // The checks below judge a weight taken from this frame, and here there is none.
            continue;
        }
        const Decimal peso = b.Peso();
        if (station::parseScaleNumber(peso.toText()) != peso)
            return "weight text does not read back: " + text(peso.toText());
        if (!bracketed) {
            if (peso.isNegative())
                return "the positional layout gave a negative weight: " + text(frame);
            // Stability without a way to be stable: only the sequence indicator's empty-scale signal.
            const bool sequenceSignal = b.SinalNovaPesagem();
            // Without PRT1, a reading has no way to be stable with setting 0 and no verifications
            // asked for, or with a setting other than 0 and 1 unless the sending form is 1.
            // Setting 2 with form 0 is such a case; setting 0 with 3 verifications is not.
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
    // The second byte gives 0 to 255, and a first byte of 0xFF adds 256, so 0xFF 0x02 makes 258.
    // The checks below look for char(code), its low byte, which is 2 here.
    const qint32 code = qint32(in.byte()) | (high == 0xFF ? 0x100 : 0);
    b.setCaracterInicioString(code);
    const uint8_t layout = in.byte();
    b.setProtocoloCapturaPeso(layout & 1 ? 2 : 0);
    b.setFormaEnvioPeso(layout & 2 ? 1 : 0);
    b.setPosicaoInicioPeso(in.signedByte());
    b.setTamanhoPeso(in.signedByte());
    const int utiliza[] = {0, 1, 2, -1};
    b.setUtilizaEstabilizacaoBalanca(qint16(utiliza[in.byte() % 4]));
    b.setPosicaoCaracterEstabilizacao(in.signedByte());
    // Length 0 stands for frames of 25 bytes. A negative length makes this negative, so any frame
    // that comes out fails the size check.
    const qsizetype expected = length == 0 ? 25 : length;

    // Where the layout reads the frame: no start byte may stand there.
    qsizetype read = expected;
    if (!(layout & 3) && b.PosicaoInicioPeso() > 0 && b.TamanhoPeso() > 0) {
        // Positions count from 1: a weight at 2 with size 6 ends at byte 7. A stability character
        // at 9 moves the end to 9. The cap at expected keeps it within the frame, as first() below
        // requires.
        read = qsizetype(b.PosicaoInicioPeso()) + b.TamanhoPeso() - 1;
        if (b.UtilizaEstabilizacaoBalanca() == 1)
            read = std::max<qsizetype>(read, b.PosicaoCaracterEstabilizacao());
        read = std::min(read, expected);
    }

    QByteArray fed; // since the last clear
    while (!in.empty()) {
        const uint8_t n = in.byte();
        if (n == 0xFF) {
            b.LimpaStringSerial();
            // Must be emptied together with the assembly buffer; otherwise a frame wrongly joined
            // from bytes on both sides of the clear could still be found in it.
            fed.clear();
            if (!b.StringSerial().isEmpty())
                return "assembly buffer not empty after a clear";
            continue;
        }
        const QByteArrayView chunk = in.take(n);
        fed += chunk.toByteArray();
        // The first call hands over the chunk, the later ones an empty view, which draws out
        // frames still waiting in the buffer until none is left.
        for (QByteArray frame = b.geraStringLeitura(chunk); !frame.isEmpty(); frame = b.geraStringLeitura({})) {
            if (frame.size() != expected)
                return "frame of " + std::to_string(frame.size()) + " bytes, expected " + std::to_string(expected);
            if (frame.first(std::max<qsizetype>(read, 0)).contains(char(code)))
                return "frame holds a start byte where its fields are read: " + text(frame);
            // Finding the start byte and the frame side by side shows that no byte in between was
            // dropped, added or moved.
            if (!fed.contains(char(code) + frame))
                return "frame that does not follow a start byte in the stream: " + text(frame);
        }
        // Measured after all complete frames were drawn out. A length byte allows at most 127, so
        // the bound here is 200.
        if (b.StringSerial().size() > std::max<qsizetype>(200, expected - 1))
            return "assembly buffer grew to " + std::to_string(b.StringSerial().size());
    }
    return {};
}

std::string streamReadings(const uint8_t* data, size_t size)
{
    Input in(data, size);
    const int digits = 1 + in.byte() % 9;
    const int decimais = in.byte() % 4;
    // Holds at least the status byte and the digits, plus up to 39 bytes more. With 6 digits that
    // is 7 to 46, so a window may reach past the stop into blanks or the next frame.
    const int window = digits + 1 + in.byte() % 40;
    const uint8_t flags = in.byte();
    const bool byStatus = flags & 1;
    // One byte lost a frame at most, its start included, and blanks may follow its stop; else any
    // bytes of a frame but its start may be lost, and nothing follows the stop.
    const bool oneLossEach = flags & 2;
    uint32_t chunking = in.byte() | 1u;

    TBalanca b;
    b.setCaracterInicioString(2);
    b.setTamanhoBuffer(qint16(window));
    // The start byte is not part of a frame, so the status is at position 1 and the digits begin
    // at 2.
    b.setPosicaoCaracterEstabilizacao(1);
    b.setCaracterPesoEstavel("E");
    b.setPosicaoInicioPeso(2);
    b.setTamanhoPeso(qint16(digits));
    b.setCasasDecimaisPeso(qint16(decimais));
    b.setUtilizaEstabilizacaoBalanca(byStatus ? 1 : 0);
    b.setQuantidadeVerificacoesPeso(1);

    struct Sent
    {
        Decimal peso;
        bool estavel;
    };
    std::vector<Sent> sent;
    QByteArray stream;
    while (!in.empty()) {
        const bool estavel = in.byte() & 1;
        QByteArray frame = "\x02" + QByteArray(1, estavel ? 'E' : 'I');
        qint64 counts = 0;
        for (int i = 0; i < digits; ++i) {
            const int d = in.byte() % 10;
            frame += char('0' + d);
            // Builds the weight as a whole number: digits 0, 1, 2, 5 give 125, sent with 2
            // decimals as fromParts(125, 2). Nine digits at most fit easily in 64 bits.
            counts = counts * 10 + d;
        }
        frame += '\x03';
        const uint8_t loss = in.byte();
        if (oneLossEach) {
            frame += QByteArray(loss >> 4, ' ');
            const uint8_t at = in.byte();
            // The high bit says whether a byte is lost, the other seven say which: 0x83 on a
            // 10-byte frame removes index 3. Index 0, the start byte, can go too.
            if (at & 0x80)
                frame.remove((at & 0x7F) % frame.size(), 1);
        } else {
            // Takes out up to 3 bytes. The index begins at 1, which spares the start byte, and the
            // size test keeps the remainder from dividing by zero.
            for (int n = loss % 4; n > 0 && frame.size() > 1; --n)
                frame.remove(1 + in.byte() % (frame.size() - 1), 1);
        }
        // Records what the scale meant to send, whatever the damage done to the frame above.
        sent.push_back({*Decimal::fromParts(counts, decimais), estavel});
        stream += frame;
    }

    // The readings are sent frames, in the order they were sent.
    size_t next = 0;
    for (qsizetype at = 0; at < stream.size();) {
        // The chunk sizes come from a generator seeded by the input, so a failing input splits its
        // stream the same way when run again.
        chunking = chunking * 1103515245u + 12345u;
        const qsizetype n = std::min<qsizetype>(1 + (chunking >> 16) % 16, stream.size() - at);
        for (QByteArray f = b.geraStringLeitura(QByteArrayView(stream).sliced(at, n)); !f.isEmpty();
             f = b.geraStringLeitura({})) {
            b.processarString(f);
            if (!b.StringProcessada())
                continue;
            // Passes over sent frames that gave no reading and never goes back. With 1.25, 3.40
            // and 7.00 sent, reading 3.40 skips the first, and a later 1.25 is an error. Stability
            // counts only when the status byte decides it.
            while (next < sent.size() &&
                   !(sent[next].peso == b.Peso() && (!byStatus || sent[next].estavel == b.PesoEstavel())))
                ++next;
            if (next == sent.size())
                return "read " + text(b.Peso().toText()) + (b.PesoEstavel() ? " stable" : " unstable") +
                       ", which the scale did not send there: " + text(f);
            // One sent frame accounts for one reading, so reading it twice needs a second equal
            // frame.
            ++next;
        }
        at += n;
    }
    return {};
}

std::string packetSplitter(const uint8_t* data, size_t size)
{
    Input in(data, size);
    // Two bits for each length, 0 to 3 bytes: 0x06 gives a start string of 2 bytes and a stop
    // string of 1.
    const uint8_t lengths = in.byte();
    const QByteArray start = in.take(lengths & 3).toByteArray();
    const QByteArray stop = in.take((lengths >> 2) & 3).toByteArray();
    const qsizetype limit = in.byte() % 64;
    uint32_t chunking = in.byte() | 1u;
    const QByteArrayView stream = in.rest();

    // Reads the stream in a single call; its packets are what the piecewise run must reproduce.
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
        // Checked after each piece. A limit of 10 with a 3-byte start and a 1-byte stop allows 13
        // bytes held; limit 0 is not checked.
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
        // Start and stop may not share bytes: with start "AB" and stop "B", the packet "AB" begins
        // and ends rightly but is one byte short of the 3 needed.
        if (!p.startsWith(start) || !p.endsWith(stop) || p.size() < start.size() + stop.size() || p.isEmpty())
            return "packet without its start or stop string: " + text(p);
        if (limit > 0 && p.size() > limit)
            return "packet longer than the limit";
        const qsizetype at = stream.toByteArray().indexOf(p, from);
        if (at < 0)
            return "packet not in the stream in order: " + text(p);
        // Searching on from the packet's end makes the packets follow one another in the stream
        // without overlap.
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
    // Compares the first start with the first stop in the text. A stop ahead of the start means
    // not found, even if another stop follows, and so do equal start and stop codes.
    const bool found = first >= 0 && linha.indexOf(char(e)) > first;
    const auto lider = station::extraiQuadroLider(linha, s, e, decimais);
    const auto toledo = station::extraiQuadroToledo(linha, s, e, decimais);
    if (lider.has_value() != found)
        return "frame found where the start does not precede the stop, or the reverse";
    if (toledo && !found)
        return "Toledo frame found where the start does not precede the stop";
    if (toledo) {
        // A frame that lost a byte, or whose checksum is off, is none.
        const QByteArray whole = linha.toByteArray();
        // Drops each of the 15 bytes between start and stop in turn; a frame one byte short must
        // not be read.
        for (qsizetype at = first + 1; at < first + 16; ++at)
            if (station::extraiQuadroToledo(QByteArray(whole).remove(at, 1), s, e, decimais))
                return "Toledo frame read with byte " + std::to_string(at - first) + " lost";
        // Start at first, 15 bytes, stop at first + 16, then the checksum.
        const qsizetype sum = first + 17;
        // A checksum equal to the start code or a line end, before or after the change, is left
        // out of this test.
        if (sum < whole.size() && whole[sum] != char(s) && whole[sum] != '\n') {
            QByteArray changed = whole;
            changed[sum] = char(changed[sum] + 1);
            if (changed[sum] != char(s) && changed[sum] != '\n' && station::extraiQuadroToledo(changed, s, e, decimais))
                return "Toledo frame read with its checksum changed";
        }
    }
    // Start, 15 bytes, stop and its checksum, made of this text: always a frame, with these digits.
    if (s != e && linha.size() >= 15) {
        QByteArray body = linha.first(15).toByteArray();
        // The two codes can take at most two of the three digits, so one is free: with '0' and '1'
        // as codes the filler is '2'.
        const char filler = '0' != char(s) && '0' != char(e) ? '0' : '1' != char(s) && '1' != char(e) ? '1' : '2';
        for (char& c : body)
            if (c == char(s) || c == char(e))
                c = filler;
        const QByteArray made = char(s) + body + char(e);
        unsigned total = 0;
        for (char c : made)
            total += uchar(c);
        // The checksum brings the sum to a multiple of 128: a total of 421 gives 91, and 421 + 91
        // = 512.
        const auto got = station::extraiQuadroToledo(made + char(-total & 0x7F), s, e, decimais);
        if (!got)
            return "well-formed Toledo frame not read: " + text(made);
        // The weight digits are the six bytes at index 3 to 8 of the body; the text read must be
        // an unbroken part of them.
        if (!QByteArrayView(body).sliced(3, 6).contains(got->weightText))
            return "Toledo weight not from the weight digits: " + text(made);
    }
    for (const auto& frame : {lider, toledo}) {
        if (!frame)
            continue;
        if (frame->status.size() > 1)
            return "status of more than one byte";
        const QByteArray& w = frame->weightText;
        // Compared as unsigned, since bytes from 0x80 up would be negative in a signed char and
        // pass for blanks.
        if (!w.isEmpty() && (uchar(w.front()) <= ' ' || uchar(w.back()) <= ' '))
            return "weight text not trimmed";
        if (frame->weight && station::parseScaleNumber(frame->weight->toText()) != frame->weight)
            return "weight does not read back";
    }
    return {};
}

} // namespace fuzzing
