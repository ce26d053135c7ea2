/*
 * Encodes one request with libzint and turns the result into a painter path measured in printer
 * dots. The symbology is mapped to a zint constant, the data is encoded, and zint's vector
 * rectangles are read back as module positions. Matrix codes scale those positions directly, while
 * linear codes are laid out again from left to right so that bar widths, gaps and height follow
 * the request. Failures come back in the error member with an empty path, so callers test error
 * before they use the rest.
 */
#include "labels/zpl_barcodes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include <zint.h>

namespace station::zpl {

namespace {

// EANX covers the EAN family and picks the variant from the number of digits, so the caller
// decides how many it passes. The last return serves a value outside the enum.
int zintSymbology(Symbology s)
{
    switch (s) {
    case Symbology::Code128:
        return BARCODE_CODE128;
    case Symbology::Code39:
        return BARCODE_CODE39;
    case Symbology::Ean13:
        return BARCODE_EANX;
    case Symbology::Interleaved2of5:
        return BARCODE_C25INTER;
    case Symbology::Qr:
        return BARCODE_QRCODE;
    case Symbology::DataMatrix:
        return BARCODE_DATAMATRIX;
    }
    return BARCODE_CODE128;
}

bool isMatrix(Symbology s)
{
    return s == Symbology::Qr || s == Symbology::DataMatrix;
}

bool hasTwoWidths(Symbology s)
{
    return s == Symbology::Code39 || s == Symbology::Interleaved2of5;
}

struct Element
{
    double x; // in modules
    double width;
};

} // namespace

Barcode encodeBarcode(const BarcodeRequest& request)
{
    Barcode result;
    if (request.data.isEmpty()) {
        result.error = QStringLiteral("no data");
        return result;
    }
    // The deleter frees the symbol on the early returns too; errtxt, text and the rectangles
    // belong to it, so they are copied out before it goes.
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol) {
        result.error = QStringLiteral("out of memory");
        return result;
    }
    symbol->symbology = zintSymbology(request.symbology);
    symbol->input_mode = DATA_MODE;
    symbol->show_hrt = 0; // the text is ours to lay out; zint still fills symbol->text
    symbol->scale = 1;
    symbol->height = 1;
    symbol->output_options |= BARCODE_NO_QUIET_ZONES;
    if (request.checkDigit && hasTwoWidths(request.symbology))
        symbol->option_2 = 1;
    if (request.symbology == Symbology::Qr && request.qrErrorLevel > 0)
        symbol->option_1 = request.qrErrorLevel;

    const int length = int(std::min<qsizetype>(request.data.size(), 8192));
    int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(request.data.constData()), length);
    // Codes below ZINT_ERROR are warnings and still leave a usable symbol, so drawing goes on; a
    // failure of either call ends in the same error branch.
    if (rc < ZINT_ERROR)
        rc = ZBarcode_Buffer_Vector(symbol.get(), 0);
    if (rc >= ZINT_ERROR || !symbol->vector) {
        result.error = QString::fromUtf8(symbol->errtxt);
        return result;
    }
    result.text = QString::fromUtf8(reinterpret_cast<const char*>(symbol->text));
    result.rows = symbol->rows;

    // Vector output puts two units to a module.
    std::vector<std::pair<Element, Element>> rects; // x and y extents, in modules
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next) {
        if (r->colour != -1)
            continue;
        rects.push_back({{r->x / 2.0, r->width / 2.0}, {r->y / 2.0, r->height / 2.0}});
    }
    result.modules.setFillRule(Qt::WindingFill);
    const int m = request.module;
    if (isMatrix(request.symbology)) {
        for (const auto& [x, y] : rects)
            result.modules.addRect(std::lround(x.x) * m, std::lround(y.x) * m, std::lround(x.width) * m,
                                   std::lround(y.width) * m);
        result.size = QSizeF(symbol->width * m, symbol->rows * m);
        return result;
    }

    // Linear: bars run the full height; the two-width codes size their wide elements by the ratio.
    std::sort(rects.begin(), rects.end(), [](const auto& a, const auto& b) { return a.first.x < b.first.x; });
    // Module 2 with ratio 2.5 gives wide elements of 5 dots; the lower bound keeps a wide element
    // from being thinner than a narrow one.
    const int wide = std::max(m, int(std::lround(m * request.ratio)));
    const auto dots = [&](double modules) {
        const long n = std::lround(modules);
        if (hasTwoWidths(request.symbology))
            return n <= 1 ? m : wide; // libzint draws Code 39 at 2:1 and 2 of 5 at 3:1
        return int(n * m);
    };
    // Gaps are measured from the previous bar's end, which is why the bars had to be sorted. With
    // module 2 in Code 128, bars at 0 to 2 and 3 to 4 become 4 dots, a gap of 2 and 2 dots: 8 in
    // total.
    int x = 0;
    double end = 0; // previous bar's end, in modules
    for (const auto& rect : rects) {
        const Element& bar = rect.first;
        if (bar.x > end)
            x += dots(bar.x - end);
        const int w = dots(bar.width);
        result.modules.addRect(x, 0, w, request.height);
        x += w;
        end = bar.x + bar.width;
    }
    result.size = QSizeF(x, request.height);
    return result;
}

} // namespace station::zpl
