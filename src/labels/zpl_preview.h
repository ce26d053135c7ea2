#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QImage>
#include <QSizeF>
#include <QStringList>

// A preview of the ZPL a station sends to its label printer: the label as the printer would lay it
// out, one image pixel per printer dot, black on white. The input comes from outside (a layout, a
// file someone hands in), so anything the preview does not understand becomes a warning, never a
// failure. Needs a QGuiApplication (the text is drawn from font files through Qt); may run on any
// thread.
//
// What one preview draws is bounded, so that no input holds its caller long or fills its memory.
// The bounds sit far above any real label (a carcass label has a few dozen fields of short text);
// past one, the rest is left out with a warning:
//   - a field's data (^FD, ^FV) is drawn up to previewMaxFieldData bytes;
//   - a label draws up to previewMaxFields fields (text, bar codes, graphics);
//   - a text block (^FB) lays out up to previewMaxBlockLines lines, those it prints over its last
//     line included;
//   - the image is at most previewMaxWidth x previewMaxHeight dots, whatever ^PW, ^LL, the label's
//     size or the resolution ask for;
//   - once the deadline passes, no further command is read and no further field drawn: the image
//     shows what was drawn until then, and a warning says the preview was cut short.

namespace station {

struct ZplPreview
{
    QImage image;         // RGB32, only black and white pixels
    QStringList warnings; // each distinct warning once, in the order met
};

inline constexpr int previewMaxFieldData = 4096;
inline constexpr int previewMaxFields = 500;
inline constexpr int previewMaxBlockLines = 500;
// About 15 x 30 inches at 8 dots/mm (72 MB at 4 bytes a dot).
inline constexpr int previewMaxWidth = 3000;
inline constexpr int previewMaxHeight = 6000;
// A label of the bounds above draws in well under a second; the deadline is for a slow machine.
inline constexpr int previewBudgetMs = 3000;

// The first label format (^XA...^XZ) of zpl. The image is labelMm at dpi unless the format sets the
// print width (^PW) or label length (^LL) in dots. QDeadlineTimer::Forever draws everything within
// the bounds above, the same every time.
ZplPreview previewZpl(const QByteArray& zpl, int dpi = 203, QSizeF labelMm = {100, 60},
                      QDeadlineTimer deadline = QDeadlineTimer(previewBudgetMs));

inline QImage renderZpl(const QByteArray& zpl, int dpi = 203, QSizeF labelMm = {100, 60})
{
    return previewZpl(zpl, dpi, labelMm).image;
}

} // namespace station
