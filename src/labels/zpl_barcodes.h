#pragma once

#include <QByteArray>
#include <QPainterPath>
#include <QString>

// Bar codes of a ZPL label: libzint encodes, the modules are laid out here in printer dots the way
// the printer sizes them (module width, wide-to-narrow ratio, bar height).

namespace station::zpl {

enum class Symbology
{
    Code128,
    Code39,
    Ean13,
    Interleaved2of5,
    Qr,
    DataMatrix,
};

struct BarcodeRequest
{
    Symbology symbology = Symbology::Code128;
    QByteArray data;
    int module = 2;     // narrow bar, or matrix module, in dots
    double ratio = 3.0; // wide to narrow, for the two-width codes (Code 39, 2 of 5)
    int height = 10;    // bar height in dots (linear codes)
    bool checkDigit = false;
    int qrErrorLevel = 0; // 1..4 (L, M, Q, H); 0 = libzint's default
};

struct Barcode
{
    QPainterPath modules; // dark modules from (0, 0)
    QSizeF size;
    QString text;  // the interpretation line, as the symbology shows it
    QString error; // why nothing was encoded
    int rows = 0;  // matrix rows
};

Barcode encodeBarcode(const BarcodeRequest& request);

} // namespace station::zpl
