/*
 * Reads the first label of a ZPL format and returns its picture with the warnings met on the way.
 * The parser cuts the input into commands; some change settings that last for the label, others
 * fill in one pending field. When that field ends, it is laid out as an outline in label dots and
 * added to a list of marks. Painting comes last, because the label size may be set anywhere in the
 * format and later marks must cover or invert earlier ones. Limits on time, fields, text and
 * painted area bound the work, and what they leave out is reported as a warning.
 */
#include "labels/zpl_preview.h"

#include "labels/zpl_barcodes.h"
#include "labels/zpl_text.h"

#include <QPainter>
#include <QSet>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace station {

namespace {

using namespace zpl;

// Far beyond any label; keeps every sum of coordinates well inside int.
constexpr int maxCoordinate = 32000;
// Counts distinct texts: after 100 of them one closing notice is added, so the list holds at most
// 101 entries.
constexpr int maxWarnings = 100;
// The fields' boxes, cut to the image, may cover it this many times over; a real label covers it
// about once. Painting is what costs on a large image (a reversed field reads and writes each dot).
constexpr qint64 maxCovers = 32;

// Works on ASCII letters alone, whatever the locale, so other bytes of a command name or parameter
// pass unchanged.
char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// Returns a narrower view of the same bytes, so the result lives no longer than the caller's data.
QByteArrayView trimmed(QByteArrayView p)
{
    while (!p.isEmpty() && (p.front() == ' ' || p.front() == '\t'))
        p = p.sliced(1);
    while (!p.isEmpty() && (p.back() == ' ' || p.back() == '\t'))
        p.chop(1);
    return p;
}

// Leading digits, as the printer reads a number; none gives the default.
int number(QByteArrayView p, int fallback, int lo, int hi)
{
    p = trimmed(p);
    bool negative = false;
    if (!p.isEmpty() && (p.front() == '-' || p.front() == '+')) {
        negative = p.front() == '-';
        p = p.sliced(1);
    }
    // The value saturates at 1,000,000,000 on each digit, so a long run of digits cannot overflow
    // before the clamp brings it into lo to hi.
    long long v = 0;
    qsizetype i = 0;
    for (; i < p.size() && p[i] >= '0' && p[i] <= '9'; ++i)
        v = std::min<long long>(v * 10 + (p[i] - '0'), 1'000'000'000);
    // Without a digit the fallback is returned as it is, not clamped. So "12x" reads as 12, "-5"
    // with a lower bound of 0 gives 0, and "-" or "x" gives the fallback.
    if (i == 0)
        return fallback;
    return int(std::clamp<long long>(negative ? -v : v, lo, hi));
}

// Reads an unsigned decimal up to the first byte that does not fit. A scale of 0 means the point
// has not been met: "2.5x" takes 2, sets scale to 0.1 at the point, adds 5 * 0.1 and stops at x
// with 2.5. A sign stops it at once and gives the fallback.
double decimal(QByteArrayView p, double fallback, double lo, double hi)
{
    p = trimmed(p);
    double v = 0;
    double scale = 0;
    bool any = false;
    for (char c : p) {
        if (c >= '0' && c <= '9') {
            any = true;
            if (scale == 0) {
                v = std::min(v * 10 + (c - '0'), 1e9);
            } else {
                v += (c - '0') * scale;
                scale /= 10;
            }
        } else if (c == '.' && scale == 0) {
            scale = 0.1;
        } else {
            break;
        }
    }
    return any ? std::clamp(v, lo, hi) : fallback;
}

char letter(QByteArrayView p, char fallback)
{
    p = trimmed(p);
    return p.isEmpty() ? fallback : upper(p.front());
}

// Only the first letter counts, in either case; an empty parameter turns into '?', which is
// neither Y nor N and so leads to the fallback.
bool yes(QByteArrayView p, bool fallback)
{
    const char c = letter(p, '?');
    return c == 'Y' ? true : c == 'N' ? false : fallback;
}

char orientation(QByteArrayView p, char fallback)
{
    const char c = letter(p, fallback);
    return c == 'N' || c == 'R' || c == 'I' || c == 'B' ? c : fallback;
}

// A command name as a person reads it in a warning, whatever bytes it is made of.
QString shown(QByteArrayView bytes)
{
    QString s;
    for (char c : bytes) {
        // The unsigned cast keeps bytes from 0x80 up out of the negative range, so they print as
        // two hex digits: byte 0x1b reads \x1b.
        const auto u = uchar(c);
        s += u >= 0x20 && u < 0x7f ? QString(QChar(u)) : QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return s;
}

// The y axis points down, so positive angles turn clockwise. An N, or another letter, leaves the
// transform as identity.
QTransform rotation(char o)
{
    QTransform t;
    switch (o) {
    case 'R':
        t.rotate(90);
        break;
    case 'I':
        t.rotate(180);
        break;
    case 'B':
        t.rotate(270);
        break;
    default:
        break;
    }
    return t;
}

// Settings of ^FB in dots. The indent applies from the second line on, and lines is the number of
// distinct rows, not a limit on the lines of text that are printed.
struct Block
{
    int width = 0;
    int lines = 1;
    int spacing = 0;
    char justify = 'L';
    int indent = 0;
};

enum class FieldKind
{
    Text,
    Barcode,
    Box,
    Circle,
    Diagonal,
};

// What the commands have gathered for the field not yet drawn. An empty optional means the field
// did not set that value; for font and orientation the label's default is looked up when the field
// is drawn, not when it begins.
struct Field
{
    QPoint origin;
    bool typeset = false;
    std::optional<FontSpec> font;
    std::optional<char> fontOrientation;
    std::optional<Block> block;
    bool reverse = false;
    std::optional<char> hexIndicator;
    QByteArray data;
    bool hasData = false;
    FieldKind kind = FieldKind::Text;
    QByteArray command; // the bar code or graphic command
    QByteArray params;

    // An origin, font or block alone does not make a field, so those are dropped silently at ^FS.
    // An empty ^FD does count, because hasData is set whatever the length.
    bool started() const { return hasData || kind != FieldKind::Text; }
};

enum class Ink
{
    Black,
    White,
    Invert,
};

// A finished outline in label dots, already rotated and placed. The order of the marks is the
// painting order, which white and inverted ink depend on.
struct Mark
{
    QPainterPath path;
    Ink ink;
};

struct BarDefaults
{
    int module = 2;
    double ratio = 3.0;
    int height = 10;
};

// One local drawing of a field: its outlines from (0, 0), the box they fill before rotation, and
// where its ^FT origin sits (the text baseline, the bottom of the bars).
struct Shape
{
    QPainterPath path;
    QSizeF size;
    qreal baseline = 0;
};

// Holds the parser settings, the pending field and the marks of a single label. Nothing resets
// this state, so an instance is good for one call of run().
class Renderer
{
public:
    Renderer(int dpi, QSizeF labelMm, QDeadlineTimer deadline) : m_dpi(dpi), m_labelMm(labelMm), m_deadline(deadline)
    {
    }

    ZplPreview run(const QByteArray& zpl);

private:
    void warn(const QString& text);
    bool pastDeadline();
    void command(const QByteArray& name, QByteArrayView params, bool tilde);
    void startField(QByteArrayView params, bool typeset);
    void setFont(QByteArrayView params);
    void flush();

    QList<QByteArrayView> split(QByteArrayView params) const;
    QByteArray fieldBytes(const Field& f) const;
    QString fieldText(const Field& f) const;

    void drawText(const Field& f);
    void drawBarcode(const Field& f);
    void drawGraphic(const Field& f);
    void add(const Field& f, const Shape& shape, char o, Ink ink);

    QImage paint();

    int m_dpi;
    QSizeF m_labelMm;
    QDeadlineTimer m_deadline;
    // Set once when time runs out and not cleared again; parsing, flushing and painting all look
    // at it through pastDeadline().
    bool m_cutShort = false;
    int m_fields = 0;
    QStringList m_warnings;
    QSet<QString> m_warned;

    // These three may be changed by the format itself, so parsing code compares with the members
    // and not with literal characters.
    char m_caret = '^';
    char m_tilde = '~';
    char m_delimiter = ',';
    bool m_started = false;
    bool m_done = false;
    bool m_drewText = false;

    // Added to a field's origin when ^FO or ^FT is read, so a later ^LH does not move a field that
    // already has its place.
    QPoint m_home;
    FontSpec m_defaultFont;
    char m_defaultOrientation = 'N';
    BarDefaults m_bar;
    // Consulted when the text is drawn, so the character set in force at the end of the field
    // decides how its bytes are read.
    bool m_utf8 = false;
    // Zero here and in the label length means not set; paint() then works the size out from the
    // millimetres.
    int m_printWidth = 0;
    int m_labelLength = 0;

    Field m_field;
    std::vector<Mark> m_marks;
};

// Repeated texts are dropped, so calls inside loops need no guard of their own. The set grows to
// maxWarnings + 1 with the closing notice, and from then on everything is ignored.
void Renderer::warn(const QString& text)
{
    if (m_warned.contains(text) || m_warned.size() > maxWarnings)
        return;
    m_warned.insert(text);
    m_warnings << (m_warned.size() > maxWarnings ? QStringLiteral("more warnings left out") : text);
}

// The first call after expiry records the cut and warns; later calls answer true without asking
// the timer again.
bool Renderer::pastDeadline()
{
    if (!m_cutShort && m_deadline.hasExpired()) {
        m_cutShort = true;
        warn(QStringLiteral("preview cut short: it took too long; what follows is not shown"));
    }
    return m_cutShort;
}

QList<QByteArrayView> Renderer::split(QByteArrayView params) const
{
    QList<QByteArrayView> parts;
    qsizetype start = 0;
    // The loop runs one step past the end so that the last part is closed as well. "30,,20" gives
    // "30", an empty part and "20", which keeps later parameters at their positions; empty input
    // gives one empty part. The parts are views into the input.
    for (qsizetype i = 0; i <= params.size(); ++i) {
        if (i == params.size() || params[i] == m_delimiter) {
            parts << params.sliced(start, i - start);
            start = i + 1;
        }
    }
    return parts;
}

ZplPreview Renderer::run(const QByteArray& zpl)
{
    // The printer ignores line breaks anywhere in a format.
    QByteArray in = zpl;
    // Removing the breaks first lets a command name or a number continue on the next line, and
    // takes them out of field data too.
    in.removeIf([](char c) { return c == '\r' || c == '\n'; });

    qsizetype stray = 0;
    qsizetype i = 0;
    const qsizetype n = in.size();
    while (i < n && !m_done) {
        const char c = in[i];
        // Stray bytes are counted and reported in one warning after the loop; spaces and tabs
        // between commands are not counted.
        if (c != m_caret && c != m_tilde) {
            if (c != ' ' && c != '\t')
                ++stray;
            ++i;
            continue;
        }
        // Tested before a command is read, so the one under way is completed and the loop stops
        // between two commands.
        if (pastDeadline())
            break;
        const bool tilde = c == m_tilde;
        ++i;
        QByteArray name;
        if (!tilde && i < n && upper(in[i]) == 'A') {
            // ^A takes its font name straight after it: ^A0N,30,20.
            name = "A";
            ++i;
        } else if (i + 1 < n) {
            // Both letters are put in upper case, so ^fo and ^FO reach the same branch.
            name = QByteArray(1, upper(in[i])) + upper(in[i + 1]);
            i += 2;
        } else {
            warn(QStringLiteral("the input ends inside a command"));
            break;
        }
        // Field data may hold the tilde; every other command ends at the next ^ or ~, but for those
        // that change these characters, whose one parameter may be either.
        const bool data = !tilde && (name == "FD" || name == "FV" || name == "FX");
        // For "^FDa~b^FS" the data runs up to the caret and keeps the tilde, while "^PW800~JA"
        // ends its parameters at the tilde.
        qsizetype end = i;
        if (name == "CC" || name == "CT" || name == "CD")
            end = std::min(i + 1, n);
        else
            while (end < n && in[end] != m_caret && (data || in[end] != m_tilde))
                ++end;
        // The parameters are a view into the local copy, which stays unchanged during the loop;
        // what a field must keep is copied in command().
        command(name, QByteArrayView(in).sliced(i, end - i), tilde);
        i = end;
    }
    if (stray > 0)
        warn(QStringLiteral("%1 bytes outside any command ignored").arg(stray));
    if (m_cutShort) {
        // the end of the format was never read
    } else if (!m_done) {
        if (m_field.started())
            warn(QStringLiteral("the last field has no ^FS"));
        // The pending field is still drawn when the input stops without ^XZ, so an incomplete
        // format shows what it had.
        flush();
        warn(QStringLiteral("the label has no ^XZ"));
    } else if (in.toUpper().indexOf(QByteArray(1, upper(m_caret)) + "XA", i) >= 0) {
        // The search begins just after the ^XZ that ended the loop and uses the caret in force by
        // then, so a caret changed within the label is taken into account.
        warn(QStringLiteral("more than one label: only the first is shown"));
    }
    if (m_drewText && !fontProblem().isEmpty())
        warn(fontProblem());
    // Painting may add warnings of its own.
    QImage image = paint();
    return {std::move(image), m_warnings};
}

// Carries out one command by changing a setting or the pending field; drawing happens only through
// flush(). Control character changes are handled before the tilde test, so ~CC works like ^CC
// while other tilde commands are skipped with a warning.
void Renderer::command(const QByteArray& name, QByteArrayView params, bool tilde)
{
    if (name != "XA" && !m_started && !tilde) {
        warn(QStringLiteral("commands before ^XA"));
        // Marking the label as started keeps the commands that follow from passing through here
        // again; the format is still read as if ^XA had been there.
        m_started = true;
    }
    // Field data is taken whole (commas and all): no need to split it.
    const bool data = name == "FD" || name == "FV" || name == "FX";
    const QList<QByteArrayView> p = data ? QList<QByteArrayView>() : split(params);
    // A parameter left out at the end reads as an empty view, for which the reading helpers give
    // their default.
    const auto at = [&p](int k) { return k < p.size() ? p[k] : QByteArrayView(); };

    // Control characters: a format may switch them (the same command as ^ or ~).
    if (name == "CC" || name == "CT" || name == "CD") {
        const QByteArrayView v = trimmed(params);
        // Without a character the old one stays, and because of the trimming a space or tab cannot
        // become a control character.
        if (v.isEmpty())
            return;
        (name == "CC" ? m_caret : name == "CT" ? m_tilde : m_delimiter) = v.front();
        return;
    }
    if (tilde) {
        warn(QStringLiteral("~%1 skipped").arg(shown(name)));
        return;
    }
    if (name == "XA") {
        m_started = true;
    } else if (name == "XZ") {
        if (m_field.started())
            warn(QStringLiteral("a field without ^FS"));
        flush();
        m_done = true;
    } else if (name == "FS") {
        flush();
    } else if (name == "FO" || name == "FT") {
        startField(params, name == "FT");
    } else if (name == "LH") {
        // Both parts default to 0, so an ^LH without parameters puts the home position back in the
        // corner.
        m_home = QPoint(number(at(0), 0, 0, maxCoordinate), number(at(1), 0, 0, maxCoordinate));
    } else if (name == "A") {
        setFont(params);
    } else if (name == "CF") {
        const char f = letter(at(0), m_defaultFont.name);
        m_defaultFont =
            resolveFont(f, number(at(1), 0, 0, maxCoordinate), number(at(2), 0, 0, maxCoordinate), m_defaultFont);
    } else if (name == "FW") {
        m_defaultOrientation = orientation(at(0), m_defaultOrientation);
    } else if (name == "FB") {
        // At least one line is enforced here; drawText() relies on it when it takes lines - 1 as
        // the index of the last row.
        Block b;
        b.width = number(at(0), 0, 0, maxCoordinate);
        b.lines = number(at(1), 1, 1, 9999);
        b.spacing = number(at(2), 0, -9999, 9999);
        b.justify = letter(at(3), 'L');
        b.indent = number(at(4), 0, 0, 9999);
        m_field.block = b;
    } else if (name == "FR") {
        m_field.reverse = true;
    } else if (name == "FH") {
        const QByteArrayView v = trimmed(params);
        // The escapes are resolved when the field is drawn, so ^FH has the same effect before or
        // after the data.
        m_field.hexIndicator = v.isEmpty() ? '_' : v.front();
    } else if (name == "FD" || name == "FV") {
        if (params.size() > previewMaxFieldData) {
            warn(QStringLiteral("field data longer than %1 bytes: the rest is not drawn").arg(previewMaxFieldData));
            params = params.first(previewMaxFieldData);
        }
        // A second ^FD in the same field replaces the first; the data is not joined.
        m_field.data = params.toByteArray();
        m_field.hasData = true;
    } else if (name == "FX") {
        // a comment
    } else if (name == "GB" || name == "GC" || name == "GD") {
        // Parameters are stored raw and read when the field ends. A field has one kind, so the
        // last graphic or bar code command in it decides what is drawn.
        m_field.kind = name == "GB" ? FieldKind::Box : name == "GC" ? FieldKind::Circle : FieldKind::Diagonal;
        m_field.command = name;
        m_field.params = params.toByteArray();
    } else if (name == "BC" || name == "B3" || name == "BE" || name == "B2" || name == "BQ" || name == "BX") {
        m_field.kind = FieldKind::Barcode;
        m_field.command = name;
        m_field.params = params.toByteArray();
    } else if (name == "BY") {
        // The fallbacks are the current values, so "^BY3" changes the module and leaves ratio and
        // height alone. The ratio stays within 2 to 3.
        m_bar.module = number(at(0), m_bar.module, 1, 10);
        m_bar.ratio = decimal(at(1), m_bar.ratio, 2.0, 3.0);
        m_bar.height = number(at(2), m_bar.height, 1, maxCoordinate);
    } else if (name == "CI") {
        const int set = number(at(0), 0, 0, 255);
        // Set 28 is UTF-8; the others are read as Latin-1, and those above 28 also give a warning.
        m_utf8 = set == 28;
        if (set > 28)
            warn(QStringLiteral("^CI%1: text read as Latin-1").arg(set));
    } else if (name == "PW") {
        m_printWidth = number(at(0), 0, 0, maxCoordinate);
    } else if (name == "LL") {
        m_labelLength = number(at(0), 0, 0, maxCoordinate);
    } else if (name == "PQ" || name == "PR" || name == "MD" || name == "MM" || name == "MN" || name == "MT") {
        // print quantity, speed, darkness and media: nothing to see
    } else {
        warn(QStringLiteral("^%1 not supported; skipped").arg(shown(name)));
    }
}

void Renderer::startField(QByteArrayView params, bool typeset)
{
    // A field that already has data or a graphic is drawn before the new origin is set, so a
    // forgotten ^FS does not lose it. Otherwise the font and other settings given before ^FO are
    // kept.
    if (m_field.started()) {
        warn(QStringLiteral("a field without ^FS"));
        flush();
    }
    const QList<QByteArrayView> p = split(params);
    // With a home of 10,20 the command ^FO5,5 places the field at 15,25.
    m_field.origin = m_home + QPoint(number(p.value(0), 0, 0, maxCoordinate), number(p.value(1), 0, 0, maxCoordinate));
    m_field.typeset = typeset;
}

// Reads the font of the pending field. "0N,30,20" splits into font 0, orientation N, height 30 and
// width 20; "0,30,20" has no letter before the delimiter, so the orientation stays unset and the
// default applies when drawing.
void Renderer::setFont(QByteArrayView params)
{
    if (params.isEmpty()) {
        warn(QStringLiteral("^A without a font name"));
        return;
    }
    char name = upper(params.front());
    if (!((name >= 'A' && name <= 'Z') || (name >= '0' && name <= '9') || name == '@')) {
        warn(QStringLiteral("^A%1: no such font; the default font is used").arg(shown(params.first(1))));
        name = m_defaultFont.name;
    }
    QByteArrayView rest = params.sliced(1);
    if (!rest.isEmpty() && rest.front() != m_delimiter) {
        m_field.fontOrientation = orientation(rest.first(1), m_defaultOrientation);
        rest = rest.sliced(1);
    }
    if (!rest.isEmpty())
        rest = rest.sliced(1);
    // The delimiter after the orientation is already dropped, so the height is part 0 and the
    // width part 1; a missing size is passed on as 0.
    const QList<QByteArrayView> p = split(rest);
    m_field.font = resolveFont(name, number(p.value(0), 0, 0, maxCoordinate), number(p.value(1), 0, 0, maxCoordinate),
                               m_defaultFont);
}

// Resolves the hex escapes of a field. With '_' as indicator "A_42" becomes "AB"; an indicator not
// followed by two hex digits, as in "A_4" or "A_G1", stays in the text as it stands.
QByteArray Renderer::fieldBytes(const Field& f) const
{
    if (!f.hexIndicator)
        return f.data;
    const auto hex = [](char c) {
        return c >= '0' && c <= '9'   ? c - '0'
               : c >= 'a' && c <= 'f' ? c - 'a' + 10
               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : -1;
    };
    QByteArray out;
    const QByteArray& d = f.data;
    for (qsizetype i = 0; i < d.size(); ++i) {
        if (d[i] == *f.hexIndicator) {
            const int hi = i + 1 < d.size() ? hex(d[i + 1]) : -1;
            const int lo = i + 2 < d.size() ? hex(d[i + 2]) : -1;
            if (hi >= 0 && lo >= 0) {
                out += char(hi * 16 + lo);
                // Skips the two digits; the loop's own step then passes the indicator.
                i += 2;
                continue;
            }
        }
        out += d[i];
    }
    return out;
}

QString Renderer::fieldText(const Field& f) const
{
    const QByteArray bytes = fieldBytes(f);
    return m_utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

void Renderer::flush()
{
    // The pending field is emptied before any of the returns below, so a field that is skipped
    // passes no font, block or data on to the next one.
    const Field f = std::exchange(m_field, Field{});
    if (!f.started() || pastDeadline())
        return;
    // Only fields with content reach this count. It stops at the limit, so the test for equality
    // holds for the fields that follow, and warn() reports it once.
    if (m_fields == previewMaxFields) {
        warn(QStringLiteral("more than %1 fields: the rest are not drawn").arg(previewMaxFields));
        return;
    }
    ++m_fields;
    switch (f.kind) {
    case FieldKind::Text:
        if (f.hasData)
            drawText(f);
        break;
    case FieldKind::Barcode:
        if (f.hasData)
            drawBarcode(f);
        else
            warn(QStringLiteral("^%1 without ^FD data").arg(shown(f.command)));
        break;
    case FieldKind::Box:
    case FieldKind::Circle:
    case FieldKind::Diagonal:
        drawGraphic(f);
        break;
    }
}

// ^FO puts the top-left corner of the rotated field at the origin; ^FT turns the field about its
// origin (the baseline or bottom) and puts that there.
void Renderer::add(const Field& f, const Shape& shape, char o, Ink ink)
{
    const QTransform rot = rotation(o);
    QTransform t;
    if (f.typeset) {
        // Transforms apply from left to right: the baseline is moved to y = 0, the field turns
        // about that point, and the point then goes to the origin.
        t = QTransform::fromTranslate(0, -shape.baseline) * rot * QTransform::fromTranslate(f.origin.x(), f.origin.y());
    } else {
        // Rotation may carry the box to negative coordinates. A box of 100 x 20 turned by 90
        // degrees covers x from -20 to 0 and y from 0 to 100, so subtracting left and top brings
        // its corner back to the origin.
        const QRectF box = rot.mapRect(QRectF(QPointF(0, 0), shape.size));
        t = rot * QTransform::fromTranslate(f.origin.x() - box.left(), f.origin.y() - box.top());
    }
    QPainterPath path = t.map(shape.path);
    // Rings depend on the odd-even rule and overlapping text on the winding rule, so the placed
    // path must carry the rule of its shape.
    path.setFillRule(shape.path.fillRule());
    // Field reversal wins over the colour, so a white box with ^FR inverts what lies beneath it.
    m_marks.push_back({std::move(path), f.reverse ? Ink::Invert : ink});
}

// The flag marks the last line of a paragraph, which justified text leaves at its natural width.
struct Line
{
    QStringList words;
    bool endsParagraph = false;
};

// Greedy word wrap into the block's width; \& breaks a line, \\ is a backslash. Stops at
// previewMaxBlockLines lines, setting cut when there was more.
std::vector<Line> wrap(const QString& text, const FontSpec& font, const Block& block, bool& cut)
{
    std::vector<Line> lines;
    const qreal space = textWidth(QStringLiteral(" "), font);
    QString unescaped = text;
    // Double backslashes are hidden behind a control character before the split, so that a
    // backslash pair followed by & is not taken for a line break. They come back as single
    // backslashes word by word below.
    unescaped.replace(QLatin1String("\\\\"), QStringLiteral("\x01"));
    const QStringList paragraphs = unescaped.split(QLatin1String("\\&"));
    for (const QString& paragraph : paragraphs) {
        if (lines.size() >= size_t(previewMaxBlockLines)) {
            cut = true;
            return lines;
        }
        Line line;
        qreal width = 0;
        for (QString word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            word.replace(QLatin1Char('\x01'), QLatin1Char('\\'));
            const qreal w = textWidth(word, font);
            // The first line has the full width and later ones lose the indent, so the room is
            // worked out again for each word.
            const qreal room = block.width - (lines.empty() ? 0 : block.indent);
            // With room 100, a line of 60, a space of 5 and a word of 40, the sum of 105 starts a
            // new line. An empty line takes any word, so one wider than the block stands alone and
            // sticks out, and the loop still moves on.
            if (!line.words.isEmpty() && width + space + w > room) {
                lines.push_back(std::exchange(line, Line{}));
                width = 0;
                if (lines.size() >= size_t(previewMaxBlockLines)) {
                    cut = true;
                    return lines;
                }
            }
            width += (line.words.isEmpty() ? 0 : space) + w;
            line.words << word;
        }
        // Also reached for a paragraph without words, so two line breaks in a row leave an empty
        // line.
        line.endsParagraph = true;
        lines.push_back(std::move(line));
    }
    return lines;
}

// Builds the outline with its top at y = 0 and leaves rotation and placing to add(). Without a
// block the text is one line as wide as itself; with one, the block's width is the box, so
// alignment and rotation do not depend on the text.
void Renderer::drawText(const Field& f)
{
    m_drewText = true;
    const FontSpec font = f.font.value_or(m_defaultFont);
    const char o = f.fontOrientation.value_or(m_defaultOrientation);
    const QString text = fieldText(f);
    const qreal ascent = baselineOffset(font);
    Shape shape;
    shape.path.setFillRule(Qt::WindingFill);
    if (!f.block) {
        shape.path = textPath(text, font).translated(0, ascent);
        shape.size = QSizeF(std::ceil(textWidth(text, font)), font.height);
        shape.baseline = ascent;
        add(f, shape, o, Ink::Black);
        return;
    }

    // A block: lines past its last one print over the last one, as on the printer.
    const Block& b = *f.block;
    bool cut = false;
    const std::vector<Line> lines = wrap(text, font, b, cut);
    if (cut)
        warn(QStringLiteral("a text block of more than %1 lines: the rest is not drawn").arg(previewMaxBlockLines));
    // Distance between baselines: height 30 with spacing 5 gives 35, and negative spacing draws
    // the lines closer together.
    const int pitch = font.height + b.spacing;
    const qreal space = textWidth(QStringLiteral(" "), font);
    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& line = lines[k];
        // With two rows allowed and four lines, the rows are 0, 1, 1 and 1, so the extra lines
        // fall on the last one.
        const qreal y = std::min<int>(int(k), b.lines - 1) * pitch + ascent;
        const qreal indent = k > 0 ? b.indent : 0;
        const QString joined = line.words.join(QLatin1Char(' '));
        const qreal width = textWidth(joined, font);
        const qreal room = b.width - indent;
        if (b.justify == 'J' && !line.endsParagraph && line.words.size() > 1) {
            // The free room is shared among the gaps: room 200, text 170, a space of 10 and three
            // words give 10 + 30 / 2 = 25 between words.
            qreal gap = space + (room - width) / (line.words.size() - 1);
            qreal x = indent;
            for (const QString& word : line.words) {
                // Each position is rounded for drawing while x keeps its fraction, so rounding
                // errors do not add up along the line.
                shape.path.addPath(textPath(word, font).translated(std::round(x), y));
                x += textWidth(word, font) + gap;
            }
            continue;
        }
        qreal x = indent;
        if (b.justify == 'C')
            x += std::round((room - width) / 2);
        else if (b.justify == 'R')
            x += std::round(room - width);
        shape.path.addPath(textPath(joined, font).translated(x, y));
    }
    const int shown = std::min<int>(int(lines.size()), b.lines);
    // The spacing after the last row is not part of the box: two rows at pitch 35 with spacing 5
    // are 65 dots high. The minimum of 1 covers spacing negative enough to leave no height.
    shape.size = QSizeF(b.width, std::max(1, shown * pitch - b.spacing));
    // Uses the number of rows declared, not those filled, so with ^FT a short text sits above the
    // origin where its rows would be in a full block.
    shape.baseline = (b.lines - 1) * pitch + ascent;
    add(f, shape, o, Ink::Black);
}

// Turns the command's parameters and data into a request, lets encodeBarcode() do the modules,
// then adds the interpretation line. The parameter positions differ from command to command, so
// each branch reads its own; size and placing are shared at the end.
void Renderer::drawBarcode(const Field& f)
{
    const QList<QByteArrayView> p = split(f.params);
    const auto at = [&p](int k) { return k < p.size() ? p[k] : QByteArrayView(); };
    BarcodeRequest request;
    request.module = m_bar.module;
    request.ratio = m_bar.ratio;
    // The codes take the bytes with hex escapes resolved, without the decoding that text fields go
    // through, so the character set does not alter them here.
    request.data = fieldBytes(f);
    const QString command = QLatin1Char('^') + shown(f.command);
    char o = orientation(at(0), m_defaultOrientation);
    bool line = true;
    bool above = false;
    int height = m_bar.height;

    if (f.command == "BC") {
        request.symbology = Symbology::Code128;
        height = number(at(1), m_bar.height, 1, maxCoordinate);
        line = yes(at(2), true);
        above = yes(at(3), false);
        const char mode = letter(at(5), 'N');
        if (mode == 'U' || mode == 'D')
            warn(QStringLiteral("%1 mode %2 drawn as plain Code 128").arg(command, QChar(mode)));
        // In mode A the data goes through untouched. In the others ">:AB>>1" becomes "AB>1": the
        // start code is dropped and a doubled > stands for one.
        if (mode != 'A') {
            // Invocation codes pick code subsets and functions; libzint picks the subsets itself.
            QByteArray data;
            const QByteArray& d = request.data;
            for (qsizetype i = 0; i < d.size(); ++i) {
                // A > at the very end has no code after it and is kept as data.
                if (d[i] != '>' || i + 1 == d.size()) {
                    data += d[i];
                    continue;
                }
                const char code = d[++i];
                if (code == '>')
                    data += '>';
                else if (code != ';' && code != ':' && code != '9')
                    warn(QStringLiteral("%1 invocation code >%2 left out")
                             .arg(command, shown(QByteArrayView(&code, 1))));
            }
            request.data = data;
        }
    } else if (f.command == "B3") {
        request.symbology = Symbology::Code39;
        // This command has its check digit flag before the height, so the later parameters sit one
        // place further on than in the other linear codes.
        request.checkDigit = yes(at(1), false);
        height = number(at(2), m_bar.height, 1, maxCoordinate);
        line = yes(at(3), true);
        above = yes(at(4), false);
    } else if (f.command == "BE") {
        request.symbology = Symbology::Ean13;
        height = number(at(1), m_bar.height, 1, maxCoordinate);
        line = yes(at(2), true);
        above = yes(at(3), false);
        // The printer takes 12 digits and adds the check digit itself.
        request.data.truncate(12);
    } else if (f.command == "B2") {
        request.symbology = Symbology::Interleaved2of5;
        height = number(at(1), m_bar.height, 1, maxCoordinate);
        line = yes(at(2), true);
        above = yes(at(3), false);
        request.checkDigit = yes(at(4), false);
    } else if (f.command == "BQ") {
        request.symbology = Symbology::Qr;
        // Whatever orientation was given or set as default, this code is drawn upright.
        o = 'N';
        // Without a magnification the module follows the resolution: 1 dot below 180 dpi, 2 below
        // 250 and 3 from there, so 203 dpi gives 2.
        request.module = number(at(2), m_dpi < 180 ? 1 : m_dpi < 250 ? 2 : 3, 1, 10);
        line = false;
        // Field data: error level, input mode, a comma, then the text (^FDQA,text).
        const QByteArray& d = request.data;
        const QByteArray levels = "LMQH";
        // For "QA,text" Q has index 2 in the list, which gives error level 3, and the data left is
        // "text". Fewer than three bytes cannot hold the prefix.
        const qsizetype level = d.size() >= 3 ? levels.indexOf(upper(d[0])) : -1;
        if (level >= 0 && d[2] == ',') {
            request.qrErrorLevel = int(level) + 1;
            QByteArray text = d.mid(3);
            // Manual mode has a character mode before the text: B comes with a four-digit count,
            // so 5 bytes go, and other modes take 1. "MM,B0005hello" leaves "hello" and "MM,N123"
            // leaves "123".
            if (upper(d[1]) == 'M' && !text.isEmpty())
                text = text.mid(upper(text[0]) == 'B' ? 5 : 1);
            request.data = text;
        } else {
            // The data is still encoded, whole and with libzint's default error level.
            warn(QStringLiteral("%1 field data without its error level and mode (QA,...)").arg(command));
        }
    } else {
        request.symbology = Symbology::DataMatrix;
        // Zero stands for no module size given and is replaced below before the symbol is drawn.
        request.module = number(at(1), 0, 0, 1000);
        line = false;
        if (number(at(2), 200, 0, 200) != 200)
            warn(QStringLiteral("%1 is drawn as ECC 200").arg(command));
    }
    request.height = height;

    Barcode code;
    if (request.symbology == Symbology::DataMatrix && request.module == 0) {
        // Without a module size the symbol comes near the ^BY height.
        request.module = 1;
        const Barcode probe = encodeBarcode(request);
        // The trial symbol is needed for its row count: height 100 with 22 rows gives a module of
        // 4. If the trial failed, rows is 0 and the divisor becomes 1; the second encoding then
        // reports the error.
        request.module = std::clamp(m_bar.height / std::max(1, probe.rows), 1, 1000);
    }
    code = encodeBarcode(request);
    if (!code.error.isEmpty()) {
        warn(QStringLiteral("%1 not drawn: %2").arg(command, code.error));
        return;
    }

    Shape shape;
    shape.path.setFillRule(Qt::WindingFill);
    shape.size = code.size;
    shape.baseline = code.size.height();
    // Matrix codes come this way because their branches turn the line off; the modules alone are
    // then the whole shape.
    if (!line || code.text.isEmpty()) {
        shape.path = code.modules;
        add(f, shape, o, Ink::Black);
        return;
    }
    // The interpretation line in a monospaced font sized to the module, centred on the bars.
    m_drewText = true;
    const int m = request.module;
    // The font grows with the module, so module 2 gives characters 18 high and 10 wide.
    const FontSpec font{'D', std::max(9, 9 * m), std::max(5, 5 * m)};
    const int gap = m;
    const qreal textW = std::ceil(textWidth(code.text, font));
    // The wider of bars and text sets the box and the other is centred: bars of 100 under text of
    // 120 start at 10.
    const qreal width = std::max<qreal>(code.size.width(), textW);
    const qreal barsX = std::round((width - code.size.width()) / 2);
    const qreal textX = std::round((width - textW) / 2);
    // The text takes its height and the gap off the top when it stands above: with module 2 the
    // bars begin at 18 + 2 = 20.
    const qreal barsY = above ? font.height + gap : 0;
    const qreal textTop = above ? 0 : code.size.height() + gap;
    shape.path.addPath(code.modules.translated(barsX, barsY));
    shape.path.addPath(textPath(code.text, font).translated(textX, textTop + baselineOffset(font)));
    shape.size = QSizeF(width, code.size.height() + gap + font.height);
    // The baseline is the bottom of the bars, not of the text, so with ^FT a line printed below
    // hangs under the origin.
    shape.baseline = barsY + code.size.height();
    add(f, shape, o, Ink::Black);
}

void Renderer::drawGraphic(const Field& f)
{
    const QList<QByteArrayView> p = split(f.params);
    const auto at = [&p](int k) { return k < p.size() ? p[k] : QByteArrayView(); };
    Shape shape;
    shape.path.setFillRule(Qt::WindingFill);
    char colour = 'B';
    if (f.kind == FieldKind::Box) {
        const int t = number(at(2), 1, 1, maxCoordinate);
        // A missing side equals the thickness, which is how lines are made: "200,,3" gives a box
        // of 200 x 3. Neither side can be thinner than the border.
        const int w = std::max(t, number(at(0), t, 1, maxCoordinate));
        const int h = std::max(t, number(at(1), t, 1, maxCoordinate));
        colour = letter(at(3), 'B');
        const int rounding = number(at(4), 0, 0, 8);
        // When the two borders meet or overlap there is no hole left, and one filled rectangle
        // replaces the frame.
        const bool solid = 2 * t >= std::min(w, h);
        if (rounding == 0) {
            if (solid) {
                shape.path.addRect(0, 0, w, h);
            } else {
                // The sides fit between the top and bottom strips without overlapping: a box 50
                // high with thickness 4 has sides of 42.
                shape.path.addRect(0, 0, w, t);
                shape.path.addRect(0, h - t, w, t);
                shape.path.addRect(0, t, t, h - 2 * t);
                shape.path.addRect(w - t, t, t, h - 2 * t);
            }
        } else {
            // Rounding 8 makes the radius half the shorter side; 4 on a box of 100 x 60 gives 0.5
            // * 60 / 2 = 15.
            const qreal radius = rounding / 8.0 * std::min(w, h) / 2.0;
            QPainterPath outer;
            outer.addRoundedRect(0, 0, w, h, radius, radius);
            if (solid) {
                shape.path = outer;
            } else {
                QPainterPath inner;
                // The inner radius is smaller by the border, which keeps the border even round the
                // corner; once the border reaches the radius the inner corners are square.
                const qreal r = std::max<qreal>(0, radius - t);
                inner.addRoundedRect(t, t, w - 2 * t, h - 2 * t, r, r);
                shape.path = outer.subtracted(inner);
                shape.path.setFillRule(Qt::OddEvenFill); // a ring as the boolean operation leaves it
            }
        }
        shape.size = QSizeF(w, h);
    } else if (f.kind == FieldKind::Circle) {
        const int d = number(at(0), 3, 3, 4095);
        const int t = number(at(1), 1, 1, 4095);
        colour = letter(at(2), 'B');
        QPainterPath outer;
        outer.addEllipse(0, 0, d, d);
        // A border of at least half the diameter fills the disc; the test also keeps the inner
        // ellipse from getting a zero or negative size.
        if (2 * t >= d) {
            shape.path = outer;
        } else {
            QPainterPath inner;
            inner.addEllipse(t, t, d - 2 * t, d - 2 * t);
            shape.path = outer.subtracted(inner);
            shape.path.setFillRule(Qt::OddEvenFill);
        }
        shape.size = QSizeF(d, d);
    } else {
        const int t = number(at(2), 1, 1, maxCoordinate);
        // The thickness of a diagonal is measured horizontally, so the width must be at least that
        // much for w - t not to go negative; the height has no such need.
        const int w = std::max(t, number(at(0), t, 1, maxCoordinate));
        const int h = number(at(1), t, 1, maxCoordinate);
        colour = letter(at(3), 'B');
        const char lean = letter(at(4), 'R');
        // A parallelogram with level ends: leaning right it runs from bottom left to top right,
        // and L or a backslash mirrors it.
        QPolygonF line;
        if (lean == 'L' || lean == '\\')
            line << QPointF(0, 0) << QPointF(t, 0) << QPointF(w, h) << QPointF(w - t, h);
        else
            line << QPointF(0, h) << QPointF(t, h) << QPointF(w, 0) << QPointF(w - t, 0);
        shape.path.addPolygon(line);
        shape.path.closeSubpath();
        shape.size = QSizeF(w, h);
    }
    shape.baseline = shape.size.height();
    // Graphics ignore the default orientation, and any colour other than W is drawn black.
    add(f, shape, 'N', colour == 'W' ? Ink::White : Ink::Black);
}

// Fixes the size and paints the marks in the order they were added. Warnings raised here are still
// in the result, because run() calls this before it hands over the list.
QImage Renderer::paint()
{
    const auto dots = [this](qreal mm, int set) {
        // 100 mm at 203 dpi gives 100 * 203 / 25.4, rounded to 799 dots. The clamps on both
        // factors keep the result well inside int.
        const int fromMm = int(std::lround(std::clamp<qreal>(mm, 1, 2000) * std::clamp(m_dpi, 50, 1200) / 25.4));
        // A width or length set by the format wins over the one from the millimetres.
        return std::max(set > 0 ? set : fromMm, 1);
    };
    const QSize asked(dots(m_labelMm.width(), m_printWidth), dots(m_labelMm.height(), m_labelLength));
    // A label that is too large is cut at the right and bottom, not scaled, so a dot stays a
    // pixel.
    const QSize size = asked.boundedTo(QSize(previewMaxWidth, previewMaxHeight));
    if (size != asked)
        warn(QStringLiteral("a label of %1 x %2 dots: only its first %3 x %4 are shown")
                 .arg(asked.width())
                 .arg(asked.height())
                 .arg(size.width())
                 .arg(size.height()));
    QImage image(size, QImage::Format_RGB32);
    // A new image has undefined pixels, and inverted fields read what is under them, so the
    // background must be set first.
    image.fill(Qt::white);
    QPainter painter(&image);
    // Thermal dots are on or off: no smoothing anywhere, so the same label gives the same pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setPen(Qt::NoPen);
    const QRect whole = image.rect();
    // maxCovers is a 64-bit value, so the whole product is worked out in 64 bits. A label of 800 x
    // 1200 dots allows 30,720,000.
    const qint64 most = maxCovers * whole.width() * whole.height();
    qint64 covered = 0;
    for (const Mark& mark : m_marks) {
        if (pastDeadline())
            break;
        // The control point box encloses the outline and is cheap to get. Clipping it to the image
        // means marks outside the label add nothing to the sum.
        const QRect box = mark.path.controlPointRect().toAlignedRect() & whole;
        covered += qint64(box.width()) * box.height();
        // Tested before the mark is painted, so the one that would pass the limit is not drawn
        // either.
        if (covered > most) {
            warn(QStringLiteral("the fields cover the label more than %1 times over: the rest are not drawn")
                     .arg(maxCovers));
            break;
        }
        if (mark.ink == Ink::Invert) {
            // XOR with white flips the colour bits, so black becomes white and white becomes
            // black. The normal mode must return afterwards, or later marks would be combined the
            // same way.
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            painter.fillPath(mark.path, Qt::white);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        } else {
            painter.fillPath(mark.path, mark.ink == Ink::White ? Qt::white : Qt::black);
        }
    }
    return image;
}

} // namespace

// Creates a fresh renderer for each call, so no setting of one format carries over into the next.
ZplPreview previewZpl(const QByteArray& zpl, int dpi, QSizeF labelMm, QDeadlineTimer deadline)
{
    return Renderer(dpi, labelMm, deadline).run(zpl);
}

} // namespace station
