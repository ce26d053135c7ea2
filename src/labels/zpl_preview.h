#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QStringList>

// A preview of the ZPL a station sends to its label printer: the label as the printer would lay it
// out, one image pixel per printer dot, black on white. The input comes from outside (a layout, a
// file someone hands in), so anything the preview does not understand becomes a warning, never a
// failure. Needs a QGuiApplication (the text is drawn from font files through Qt).

namespace station {

struct ZplPreview
{
    QImage image;         // RGB32, only black and white pixels
    QStringList warnings; // each distinct warning once, in the order met
};

// The first label format (^XA...^XZ) of zpl. The image is labelMm at dpi unless the format sets the
// print width (^PW) or label length (^LL) in dots.
ZplPreview previewZpl(const QByteArray& zpl, int dpi = 203, QSizeF labelMm = {100, 60});

inline QImage renderZpl(const QByteArray& zpl, int dpi = 203, QSizeF labelMm = {100, 60})
{
    return previewZpl(zpl, dpi, labelMm).image;
}

} // namespace station
