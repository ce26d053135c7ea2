/*
 * Turns a text script or a list of weights into timed scale readings, and readings into the bytes
 * a scale of the chosen layout would send. A script goes through parseScript (or carcassScript) to
 * segments, expand turns the segments into ticks at the frame rate, and makeFrame writes a tick's
 * reading with the FrameSettings in force. Weights travel as whole counts of the last decimal, so
 * parsing, ramps and frames must all use the same number of decimals. The functions keep no state
 * between calls: the caller holds the sequence number and the current reading. The reverse
 * direction is covered by parseDisplayFrame, and escaped and unescaped move raw bytes in and out
 * of readable text.
 */
#include "frames.h"

#include "devices/scale_number.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <cmath>

namespace scalesim {

// Case does not matter, and "trutest" is a second name for the bracketed layout. An unknown name
// gives nullopt, which leaves the message to the caller.
std::optional<Layout> layoutFromName(const QString& name)
{
    const QString n = name.toLower();
    if (n == QLatin1String("positional"))
        return Layout::Positional;
    if (n == QLatin1String("sequence"))
        return Layout::Sequence;
    if (n == QLatin1String("bracketed") || n == QLatin1String("trutest"))
        return Layout::Bracketed;
    if (n == QLatin1String("lider"))
        return Layout::Lider;
    if (n == QLatin1String("toledo"))
        return Layout::Toledo;
    return std::nullopt;
}

// Starts from the initial values in FrameSettings and changes what differs, so a new initial value
// there reaches every layout that does not override it here.
FrameSettings defaultSettings(Layout layout)
{
    FrameSettings s;
    s.layout = layout;
    switch (layout) {
    // The initial values of FrameSettings are the positional layout.
    case Layout::Positional:
        break;
    case Layout::Sequence:
        s.start.clear();
        s.stop.clear();
        s.crlf = true;
        // Six bytes hold a weight with its point written out: 2455 counts at one decimal become
        // "0245.5".
        s.weightLength = 6;
        s.decimalPoint = true;
        break;
    case Layout::Bracketed:
        s.start.clear();
        s.stop.clear();
        s.crlf = true;
        break;
    case Layout::Lider:
        s.blankPad = true;
        break;
    case Layout::Toledo:
        // The Toledo frame ends in a bare CR, which takes the place of the ETX; crlf stays off, so
        // no line feed follows.
        s.stop = QByteArray(1, '\r');
        s.stableChar = '0';
        s.unstableChar = '8';
        break;
    }
    return s;
}

// Works on the digits as text, so no rounding can creep in. The sign is set aside first and put
// back last, which keeps it out of the zero padding.
QByteArray weightText(qint64 counts, int decimals)
{
    const bool negative = counts < 0;
    QByteArray digits = QByteArray::number(negative ? -counts : counts);
    if (decimals > 0) {
        // At least one digit must stand before the point: 5 counts at two decimals are padded to
        // "005" and become "0.05".
        if (digits.size() <= decimals)
            digits.prepend(QByteArray(decimals - digits.size() + 1, '0'));
        digits.insert(digits.size() - decimals, '.');
    }
    return negative ? '-' + digits : digits;
}

// Shifts the decimal point right by the number of decimals and accepts the result if nothing is
// left behind it: "245.5" at one decimal gives 2455. "245.55" at one decimal still has a fraction,
// so it is refused rather than rounded.
std::optional<qint64> countsOf(QByteArrayView text, int decimals)
{
    const std::optional<station::Decimal> value = station::parseScaleNumber(text);
    if (!value)
        return std::nullopt;
    const std::optional<station::Decimal> counts = value->shifted(-decimals);
    if (!counts || counts->scale() != 0)
        return std::nullopt;
    return counts->mantissa();
}

namespace {

// The weight written into a field of `width` bytes, right-aligned; a weight that does not fit
// fills the field with "-" (overload), which no station reads as a weight.
QByteArray fieldText(const FrameSettings& s, qint64 counts, int width)
{
    QByteArray text;
    // With implied decimals the counts are written bare, so 245.5 appears as 2455 and the reader
    // has to know where the point belongs.
    if (s.decimalPoint) {
        text = weightText(counts, s.decimals);
    } else {
        text = QByteArray::number(counts < 0 ? -counts : counts);
        if (counts < 0)
            text.prepend('-');
    }
    // Cutting the text would show a plausible but wrong weight, hence the dashes. The field keeps
    // its width either way, so the bytes after it do not move.
    if (text.size() > width)
        return QByteArray(width, '-');
    const char pad = s.blankPad ? ' ' : '0';
    // With zero padding the sign has to lead the zeros: -2455 in seven bytes is "-002455", not
    // "00-2455". With blanks the sign stays next to the digits.
    if (pad == '0' && text.startsWith('-'))
        return '-' + QByteArray(width - text.size(), '0') + text.mid(1);
    return QByteArray(width - text.size(), pad) + text;
}

// The common tail of all layouts: the stop character if there is one, then CR LF if asked for. The
// frame comes in by value because it is extended here.
QByteArray finish(const FrameSettings& s, QByteArray frame)
{
    frame += s.stop;
    if (s.crlf)
        frame += "\r\n";
    return frame;
}

// Writes text over the frame from a 1-based position, lengthening the frame with blanks when the
// text reaches past its end. Position 0 or less writes nothing.
void put(QByteArray& frame, int position, QByteArrayView text)
{
    const qsizetype at = position - 1;
    if (at < 0)
        return;
    if (frame.size() < at + text.size())
        frame.resize(at + text.size(), ' ');
    std::copy(text.begin(), text.end(), frame.begin() + at);
}

} // namespace

// The default positional frame of 2455 stable counts is 0x02, "E", "0002455", 0x03: status at
// position 2, weight at 3 to 9. sequence matters to the sequence layout alone.
QByteArray makeFrame(const FrameSettings& s, const Reading& r, int sequence)
{
    const char status = r.stable ? s.stableChar : s.unstableChar;
    switch (s.layout) {
    case Layout::Positional: {
        QByteArray frame = s.start;
        // The start character is already in the frame and takes position 1. Writing the weight
        // first leaves a blank where the status goes, and should the two fields overlap, the
        // status wins.
        put(frame, s.weightPosition, fieldText(s, r.counts, s.weightLength));
        if (s.statusPosition > 0)
            put(frame, s.statusPosition, QByteArray(1, status));
        // frameLength can lengthen the frame but does not cut it: fields that reach further keep
        // all their bytes.
        const qsizetype wanted = s.start.size() + s.frameLength;
        if (frame.size() < wanted)
            frame.resize(wanted, ' ');
        return finish(s, frame);
    }
    case Layout::Sequence: {
        // The indicator is zero-padded to its length, so weighing 1 at the defaults is sent as
        // "0001 0245.5". A number with more digits than that makes the frame longer.
        QByteArray indicator = QByteArray::number(sequence);
        if (indicator.size() < s.indicatorLength)
            indicator.prepend(QByteArray(s.indicatorLength - indicator.size(), '0'));
        return finish(s, s.start + indicator + ' ' + fieldText(s, r.counts, s.weightLength));
    }
    // No field width applies here: the weight takes the bytes it needs, so there is no padding and
    // no overload mark. 2455 counts in motion give "[U245.5]".
    case Layout::Bracketed:
        return finish(s, s.start + '[' + (r.stable ? QByteArray() : QByteArray("U")) +
                             weightText(r.counts, s.decimals) + ']');
    case Layout::Lider: {
        // Works on a copy, so the point is written whatever the caller's decimalPoint says. It
        // turns into a comma afterwards, which keeps the width: "  245,5" and then the status
        // character.
        FrameSettings lider = s;
        lider.decimalPoint = true;
        QByteArray text = fieldText(lider, r.counts, s.weightLength);
        text.replace('.', ',');
        return finish(s, s.start + text + status);
    }
    case Layout::Toledo: {
        // The fields of this frame are fixed, so the caller's decimalPoint, blankPad and
        // weightLength are overridden. Stable 2455 counts give "100", "002455" and six zeros of
        // tare; more than six characters of weight show as dashes.
        FrameSettings toledo = s;
        toledo.decimalPoint = false;
        toledo.blankPad = false;
        // Status words A, B, C, six weight digits, six tare digits.
        return finish(s, s.start + '1' + status + '0' + fieldText(toledo, r.counts, 6) + "000000");
    }
    }
    return QByteArray();
}

// Built from the same settings as the frames, so options changed on the command line show up in
// the hint. A change to a layout in makeFrame needs the matching change here.
QString stationSettingsHint(const FrameSettings& s)
{
    // Gives the character code as a number, 0 for no character. The cast through unsigned char
    // keeps codes from 128 up positive.
    const auto code = [](const QByteArray& b) { return b.isEmpty() ? 0 : int(static_cast<unsigned char>(b[0])); };
    switch (s.layout) {
    case Layout::Positional:
        return QStringLiteral("serial: POSICOES_ESTAB=%1 CARACTER_ESTAB=%2 POSICOES_PESO=%3 TAMANHO_STRING=%4 "
                              "NUMERO_DECIMAIS=%5 UTILIZA_ESTABILIZACAO_BALANCA=1 INICIO_STRING=%6 FIM_STRING=%7 "
                              "(over TCP the positions count from the byte after the start character)")
            .arg(s.statusPosition)
            .arg(QLatin1Char(s.stableChar))
            .arg(s.weightPosition)
            .arg(s.weightLength)
            .arg(s.decimals)
            .arg(code(s.start))
            .arg(code(s.stop));
    case Layout::Sequence:
        return QStringLiteral("FORMA_ENVIO_PESO=1 POSICAO_INICIO_SEQ_PESAGEM=%1 TAMANHO_STRING=%2 NUMERO_DECIMAIS=%3")
            .arg(s.start.size() + 1)
            .arg(s.weightLength)
            .arg(s.decimals);
    case Layout::Bracketed:
        return QStringLiteral("PROTOCOLO_CAPTURA_PESO=2 UTILIZA_ESTABILIZACAO_BALANCA=1 (answers {RW} polls)");
    case Layout::Lider:
        // The weight text already carries its comma, so there are no implied decimals to announce.
        return QStringLiteral("BALANCA=LIDER INICIO_STRING=%1 FIM_STRING=%2 CARACTER_ESTAB=%3 NUMERO_DECIMAIS=0")
            .arg(code(s.start))
            .arg(code(s.stop))
            .arg(QLatin1Char(s.stableChar));
    case Layout::Toledo:
        return QStringLiteral("BALANCA=TOLEDO INICIO_STRING=%1 FIM_STRING=%2 CARACTER_ESTAB=%3 NUMERO_DECIMAIS=%4")
            .arg(code(s.start))
            .arg(code(s.stop))
            .arg(QLatin1Char(s.stableChar))
            .arg(s.decimals);
    }
    return QString();
}

namespace {

// Reads a number with its unit, which is required: "0.5s" gives 500, "500ms" gives 500, a bare
// "500" is refused. There is no sign in the pattern, so a duration cannot be negative.
std::optional<int> durationMs(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^([0-9]+(?:\\.[0-9]+)?)(ms|s)$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const double value = m.captured(1).toDouble();
    const double ms = m.captured(2) == QLatin1String("s") ? value * 1000 : value;
    // One day is the longest duration; the limit also keeps the result well inside an int.
    if (ms > 24.0 * 3600 * 1000)
        return std::nullopt;
    return int(std::lround(ms));
}

} // namespace

// Reads line by line and stops at the first bad one, with its 1-based number in *error; the
// segments read so far are dropped. error may be null. A text of blank lines and comments gives an
// empty list, not an error.
std::optional<std::vector<Segment>> parseScript(const QString& text, int decimals, QString* error)
{
    std::vector<Segment> script;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        const auto fail = [&](const QString& why) {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(n + 1).arg(why);
            return std::nullopt;
        };
        // Handled before comments are cut, so a "#" inside raw bytes is sent. Trimming drops
        // blanks at the end of the line; a blank that belongs to the bytes can be written \x20.
        if (line.trimmed().startsWith(QLatin1String("raw "))) {
            Segment s;
            s.kind = Segment::Kind::Raw;
            s.raw = unescaped(line.trimmed().mid(4));
            script.push_back(s);
            continue;
        }
        const qsizetype hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            line.truncate(hash);
        const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (w.isEmpty())
            continue;
        // Weights become counts here, so a script weight with more decimals than the scale shows
        // is refused as a bad argument.
        const auto weight = [&](const QString& t) { return countsOf(t.toLatin1(), decimals); };
        // Sets out on a known word; on an unknown one it returns false and leaves out alone.
        const auto flag = [](const QString& t, bool& out) {
            if (t == QLatin1String("stable"))
                out = true;
            else if (t == QLatin1String("unstable"))
                out = false;
            else
                return false;
            return true;
        };
        Segment s;
        // The word count is part of the match, so a known command with missing or extra words ends
        // in the last branch with the whole line in the message.
        if (w[0] == QLatin1String("empty") && w.size() == 2) {
            s.kind = Segment::Kind::Empty;
            s.stable = true;
            const auto d = durationMs(w[1]);
            if (!d)
                return fail(QStringLiteral("bad duration"));
            s.durationMs = *d;
        } else if (w[0] == QLatin1String("ramp") && (w.size() == 4 || w.size() == 5)) {
            s.kind = Segment::Kind::Ramp;
            const auto a = weight(w[1]);
            const auto b = weight(w[2]);
            const auto d = durationMs(w[3]);
            if (!a || !b || !d)
                return fail(QStringLiteral("ramp FROM TO DURATION [stable|unstable]"));
            s.from = *a;
            s.to = *b;
            s.durationMs = *d;
            if (w.size() == 5 && !flag(w[4], s.stable))
                return fail(QStringLiteral("stable or unstable"));
        } else if (w[0] == QLatin1String("hold") && (w.size() == 3 || w.size() == 4)) {
            s.kind = Segment::Kind::Hold;
            s.stable = true;
            const auto a = weight(w[1]);
            const auto d = durationMs(w[2]);
            if (!a || !d)
                return fail(QStringLiteral("hold WEIGHT DURATION [stable|unstable]"));
            s.from = s.to = *a;
            s.durationMs = *d;
            if (w.size() == 4 && !flag(w[3], s.stable))
                return fail(QStringLiteral("stable or unstable"));
        } else if (w[0] == QLatin1String("leave") && w.size() <= 2) {
            // from stays unset, because expand starts a leave at whatever weight the segment
            // before it ended on.
            s.kind = Segment::Kind::Leave;
            const auto d = w.size() == 2 ? durationMs(w[1]) : std::optional<int>(500);
            if (!d)
                return fail(QStringLiteral("bad duration"));
            s.durationMs = *d;
        } else {
            return fail(QStringLiteral("unknown command or wrong arguments: %1").arg(line.trimmed()));
        }
        script.push_back(s);
    }
    return script;
}

// Splits the time of one weighing into 20% empty, 15% arriving, 50% stable and 15% leaving. At 300
// an hour the period is 12000 ms, which makes 2400, 1800, 6000 and 1800 ms. A speed of zero or
// less falls back to those same 12000 ms.
std::vector<Segment> carcassScript(const std::vector<qint64>& weights, double perHour)
{
    const int period = perHour > 0 ? int(std::lround(3600.0 * 1000 / perHour)) : 12000;
    std::vector<Segment> script;
    for (qint64 w : weights) {
        Segment empty{Segment::Kind::Empty, 0, 0, period * 20 / 100, true, {}};
        Segment arrive{Segment::Kind::Ramp, 0, w, period * 15 / 100, false, {}};
        Segment hold{Segment::Kind::Hold, w, w, period * 50 / 100, true, {}};
        Segment leave{Segment::Kind::Leave, w, 0, period * 15 / 100, false, {}};
        script.insert(script.end(), {empty, arrive, hold, leave});
    }
    return script;
}

// Walks the segments in order and carries the last weight along in current, so that a leave can
// start from it. rate must be the rate at which the ticks are played, or the durations come out
// stretched or shortened.
std::vector<Tick> expand(const std::vector<Segment>& script, double rate)
{
    std::vector<Tick> ticks;
    qint64 current = 0;
    for (const Segment& s : script) {
        if (s.kind == Segment::Kind::Raw) {
            // A raw tick lasts one frame. Its reading is a filler, and current is left as it was,
            // so a leave after raw bytes still starts from the weight before them.
            ticks.push_back(Tick{{current, false}, false, s.raw});
            continue;
        }
        // 500 ms at 10 frames a second are 5 frames. A segment shorter than half a frame rounds to
        // 0 and is raised to one, so it still shows.
        const int frames = std::max(1, int(std::lround(s.durationMs * rate / 1000.0)));
        const qint64 from = s.kind == Segment::Kind::Leave ? current : s.from;
        const qint64 to = s.kind == Segment::Kind::Leave ? 0 : s.to;
        for (int i = 0; i < frames; ++i) {
            Tick t;
            if (s.kind == Segment::Kind::Ramp || s.kind == Segment::Kind::Leave) {
                // Linear from `from` towards `to`, reaching it on the last frame.
                const double f = double(i + 1) / frames;
                // Each step is computed from the start rather than added to the last one, so
                // rounding does not pile up: 0 to 2455 in 5 frames gives 491, 982, 1473, 1964,
                // 2455.
                t.reading.counts = from + qint64(std::llround(double(to - from) * f));
                t.reading.stable = s.stable;
            } else {
                t.reading.counts = s.kind == Segment::Kind::Empty ? 0 : s.from;
                t.reading.stable = s.stable;
            }
            // A weighing is counted once, on the first frame of a stable hold. Two stable holds in
            // a row count as two weighings; an empty scale, though stable, counts as none.
            t.newWeighing = i == 0 && s.kind == Segment::Kind::Hold && s.stable;
            ticks.push_back(t);
        }
        if (s.kind == Segment::Kind::Leave)
            ticks.push_back(Tick{{0, true}, false, std::nullopt});
        current = ticks.back().reading.counts;
    }
    return ticks;
}

// The backslash itself is doubled and other codes get two hex digits, so unescaped turns the
// result back into the same bytes.
QString escaped(QByteArrayView bytes)
{
    QString out;
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r')
            out += QLatin1String("\\r");
        else if (c == '\n')
            out += QLatin1String("\\n");
        else if (c == '\\')
            out += QLatin1String("\\\\");
        else if (u >= 0x20 && u < 0x7f)
            out += QLatin1Char(c);
        else
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return out;
}

// A backslash that ends the text is kept as it is, and an unknown escape gives its character
// without the backslash.
QByteArray unescaped(const QString& text)
{
    const QByteArray in = text.toLatin1();
    QByteArray out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] != '\\' || i + 1 >= in.size()) {
            out += in[i];
            continue;
        }
        const char e = in[++i];
        if (e == 'r')
            out += '\r';
        else if (e == 'n')
            out += '\n';
        else if (e == 't')
            out += '\t';
        else if (e == 'x' && i + 2 < in.size() && std::isxdigit(static_cast<unsigned char>(in[i + 1])) &&
                 std::isxdigit(static_cast<unsigned char>(in[i + 2]))) {
            out += char(in.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            out += e;
        }
    }
    return out;
}

// Reads from the end, where the widths are fixed: "2", then eight digits of lot. What remains must
// be two words, the weight and the tare. " 245.5   0.0000001232" gives 245.5, 0.0 and lot
// 00000123. Anything else gives nullopt, which the caller shows as plain bytes.
std::optional<DisplayFrame> parseDisplayFrame(QByteArrayView body)
{
    // weight and tare right-aligned in 6 (or longer when they do not fit), the lot in 8 digits, "2".
    if (body.size() < 9 + 1 || body.back() != '2')
        return std::nullopt;
    const QByteArrayView lot = body.sliced(body.size() - 9, 8);
    if (SomenteNumeros(lot).size() != 8)
        return std::nullopt;
    const QList<QByteArray> parts = body.first(body.size() - 9).toByteArray().simplified().split(' ');
    if (parts.size() != 2)
        return std::nullopt;
    return DisplayFrame{parts[0], parts[1], lot.toByteArray()};
}

} // namespace scalesim
