#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

// Frame generation and script playback of the scale simulator, kept apart from its ports so the
// tests build frames the same way.
namespace scalesim {

enum class Layout
{
    Positional, // fixed positions: status character and weight field
    Sequence,   // weighing-sequence indicator, a blank, the weight
    Bracketed,  // Tru-Test answer to a {RW} poll: [123.5] or [U123.5]
    Lider,
    Toledo,
};

std::optional<Layout> layoutFromName(const QString& name);

// A weight in scale divisions: counts × 10^-decimals (exact, as the scale shows it).
struct Reading
{
    qint64 counts = 0;
    bool stable = false;
};

struct FrameSettings
{
    Layout layout = Layout::Positional;
    int decimals = 1;
    QByteArray start = QByteArray(1, '\x02'); // empty: none
    QByteArray stop = QByteArray(1, '\x03');  // empty: none
    bool crlf = false;                        // CR LF after the stop
    // Positional: 1-based positions in the frame as sent, the start character being position 1.
    int statusPosition = 2; // 0: no status character
    int weightPosition = 3;
    int weightLength = 7;
    int frameLength = 0; // bytes between start and stop; 0: what the fields need
    char stableChar = 'E';
    char unstableChar = 'I';
    bool decimalPoint = false; // the weight written with its point instead of implied decimals
    bool blankPad = false;     // weight right-aligned with blanks instead of leading zeros
    int indicatorLength = 4;   // sequence layout
};

// Defaults of each layout (start, stop, CR LF, status characters, field sizes).
FrameSettings defaultSettings(Layout layout);

// One frame of the reading. sequence is the weighing-sequence indicator of that layout.
QByteArray makeFrame(const FrameSettings& settings, const Reading& reading, int sequence = 0);

// The station's settings that read these frames, for the operator setting up a station.
QString stationSettingsHint(const FrameSettings& settings);

// The weight text of counts at the given decimals: 2455, 1 → "245.5".
QByteArray weightText(qint64 counts, int decimals);
// Parses "245.5" into counts at the given decimals; nullopt when it needs more decimals.
std::optional<qint64> countsOf(QByteArrayView text, int decimals);

// Script: one command a line, "#" starts a comment. Durations: 1s, 0.5s, 500ms.
//   empty DURATION                      0, stable
//   ramp FROM TO DURATION [stable|unstable]   (default unstable)
//   hold WEIGHT DURATION [stable|unstable]    (default stable)
//   leave [DURATION]                    down to 0, unstable (default 0.5s), then one empty frame
//   raw TEXT                            bytes as written, with \xNN \r \n \t \\ escapes
struct Segment
{
    enum class Kind
    {
        Empty,
        Ramp,
        Hold,
        Leave,
        Raw,
    };
    Kind kind = Kind::Empty;
    qint64 from = 0;
    qint64 to = 0;
    int durationMs = 0;
    bool stable = false;
    QByteArray raw;
};

std::optional<std::vector<Segment>> parseScript(const QString& text, int decimals, QString* error);
// One weighing per weight at the given line speed (weighings an hour): empty, arrival, stable
// weight, leaving.
std::vector<Segment> carcassScript(const std::vector<qint64>& weights, double perHour);

// What the scale sends at one tick: a reading, or raw bytes.
struct Tick
{
    Reading reading;
    bool newWeighing = false; // first tick of a stable weight: the indicator counts on
    std::optional<QByteArray> raw;
};
// The ticks of the script at the frame rate (frames a second); every segment gives at least one.
std::vector<Tick> expand(const std::vector<Segment>& script, double rate);

// Byte string for a log line: printable bytes as they are, others as \xNN, \r, \n.
QString escaped(QByteArrayView bytes);
QByteArray unescaped(const QString& text);

// The station's remote-display frame (body between 0x02 and 0x03): weight, tare and lot.
struct DisplayFrame
{
    QByteArray weight;
    QByteArray tare;
    QByteArray lot;
};
std::optional<DisplayFrame> parseDisplayFrame(QByteArrayView body);

} // namespace scalesim
