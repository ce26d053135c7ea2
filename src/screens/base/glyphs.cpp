/*
 * Paints each toolbar picture as vector shapes on a grid of 20 by 20 units and packs the result
 * into a QIcon. glyphIcon prepares a transparent pixmap and a scaled painter for each size, draw
 * chooses the shapes, and sheet supplies the page outline that two of the pictures share.
 * Coordinates are in grid units, not pixels, so one set of numbers serves both pixmap sizes.
 */
#include "screens/base/glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace station {

namespace {

const QColor kNavy(0, 0, 128);
const QColor kGreen(0, 128, 0);
const QColor kRed(192, 0, 0);
const QColor kPaper(255, 255, 240);

// Uses the caller's pen and leaves the brush set to kPaper, so a caller that fills another shape
// afterwards has to set its own brush.
void sheet(QPainter& p)
{
    QPainterPath path;
    path.moveTo(4, 1.5);
    path.lineTo(11, 1.5);
    path.lineTo(14.5, 5);
    path.lineTo(14.5, 18.5);
    path.lineTo(4, 18.5);
    path.closeSubpath();
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawLine(QPointF(11, 1.5), QPointF(11, 5));
    p.drawLine(QPointF(11, 5), QPointF(14.5, 5));
}

// Expects a painter already scaled to the 20-unit grid. Pen and brush changes are not undone on
// return; glyphIcon uses a new painter for each pixmap, so nothing carries over.
void draw(QPainter& p, Glyph glyph)
{
    QPen pen(kNavy, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::Exit: {
        p.setBrush(QColor(230, 230, 245));
        p.drawRect(QRectF(2.5, 2.5, 8, 15));
        p.setBrush(kNavy);
        p.drawEllipse(QPointF(8.5, 10.5), 0.9, 0.9);
        p.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(12, 10), QPointF(18, 10));
        p.drawLine(QPointF(15.5, 7.5), QPointF(18, 10));
        p.drawLine(QPointF(15.5, 12.5), QPointF(18, 10));
        break;
    }
    case Glyph::Search:
        p.setBrush(QColor(220, 235, 255));
        p.drawEllipse(QPointF(8, 8), 5, 5);
        p.setPen(QPen(kNavy, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 12), QPointF(17.5, 17.5));
        break;
    case Glyph::Details:
        sheet(p);
        // Text lines at y = 8, 11 and 14; the next step, 17, ends the loop.
        for (int y = 8; y <= 15; y += 3)
            p.drawLine(QPointF(6.5, y), QPointF(12, y));
        break;
    case Glyph::Print:
        p.setBrush(kPaper);
        p.drawRect(QRectF(5.5, 1.5, 9, 6));
        // The order of painting matters: the body hides nothing of the upper sheet, which ends at
        // 7.5, while the lower sheet starts at 12.5 and must come later to cover the body's edge
        // at 14.5.
        p.setBrush(QColor(200, 200, 215));
        p.drawRoundedRect(QRectF(1.5, 7.5, 17, 7), 1.5, 1.5);
        p.setBrush(kPaper);
        p.drawRect(QRectF(5.5, 12.5, 9, 6));
        p.drawLine(QPointF(7.5, 15.5), QPointF(12.5, 15.5));
        break;
    case Glyph::Chart:
        p.drawLine(QPointF(2, 18), QPointF(18, 18));
        p.setBrush(QColor(90, 120, 200));
        // Each bar's top plus its height gives 17.5 (10.5 + 7, 4.5 + 13, 8.5 + 9), so they share a
        // base just above the axis; keep that sum when changing a height.
        p.drawRect(QRectF(3.5, 10.5, 3, 7));
        p.setBrush(kGreen);
        p.drawRect(QRectF(8.5, 4.5, 3, 13));
        p.setBrush(kRed);
        p.drawRect(QRectF(13.5, 8.5, 3, 9));
        break;
    case Glyph::New:
        sheet(p);
        p.setPen(QPen(kGreen, 2.4, Qt::SolidLine, Qt::RoundCap));
        // The plus is centred across the page: 9.25 is midway between its edges at 4 and 14.5.
        p.drawLine(QPointF(9.25, 8), QPointF(9.25, 15));
        p.drawLine(QPointF(5.75, 11.5), QPointF(12.75, 11.5));
        break;
    case Glyph::Save:
        p.setBrush(QColor(60, 80, 170));
        p.drawRoundedRect(QRectF(2.5, 2.5, 15, 15), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 2.5, 9, 6));
        p.setBrush(QColor(200, 200, 215));
        p.drawRect(QRectF(5, 11.5, 10, 6));
        break;
    case Glyph::Ok:
        p.setPen(QPen(kGreen, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(3.5, 10.5), QPointF(8, 15.5), QPointF(16.5, 4.5)}));
        break;
    case Glyph::Cancel:
        p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4.5, 4.5), QPointF(15.5, 15.5));
        p.drawLine(QPointF(15.5, 4.5), QPointF(4.5, 15.5));
        break;
    case Glyph::Table:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 3.5, 15, 13));
        p.drawLine(QPointF(2.5, 7.5), QPointF(17.5, 7.5));
        p.drawLine(QPointF(2.5, 12), QPointF(17.5, 12));
        p.drawLine(QPointF(8, 3.5), QPointF(8, 16.5));
        break;
    case Glyph::None:
        break;
    }
}

} // namespace

QIcon glyphIcon(Glyph glyph)
{
    if (glyph == Glyph::None)
        return {};
    QIcon icon;
    // Pixmaps of 20 and 40 pixels, so that QIcon has a larger one to pick on high-density screens.
    for (int scale : {1, 2}) {
        QPixmap pm(20 * scale, 20 * scale);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        draw(p, glyph);
        // Painting has to end before the pixmap is shared with the icon.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace station
