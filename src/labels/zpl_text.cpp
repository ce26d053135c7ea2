/*
 * Turns text and a printer font request into outlines and widths measured in dots. resolveFont
 * settles the character cell first; textWidth and textPath then sum the same unscaled glyph
 * advances and apply the same scale, so a measured width agrees with what is drawn. Faces are
 * loaded once per thread, on first use, and the reason for a substitute is kept beside the face,
 * where fontProblem reads it.
 */
#include "labels/zpl_text.h"

#include <QFile>
#include <QRawFont>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <optional>

namespace station::zpl {

namespace {

// Outlines come at this size and are scaled to the cell: one font engine per face.
constexpr qreal loadSize = 256;

struct BaseCell
{
    char name;
    int height;
    int width;
};
// The printer's bitmap fonts at 8 dots/mm.
constexpr BaseCell bitmapFonts[] = {
    {'A', 9, 5},   {'B', 11, 7},  {'C', 18, 10}, {'D', 18, 10}, {'E', 28, 15},
    {'F', 26, 13}, {'G', 60, 40}, {'H', 21, 13}, {'P', 20, 18}, {'Q', 28, 24},
    {'R', 35, 31}, {'S', 40, 35}, {'T', 48, 42}, {'U', 59, 53}, {'V', 80, 71},
};

// Null means the name is not a bitmap font, and the callers then treat it as scalable. The match
// is case-sensitive: 'A' is a bitmap font, 'a' is not.
const BaseCell* bitmapFont(char name)
{
    for (const BaseCell& f : bitmapFonts)
        if (f.name == name)
            return &f;
    return nullptr;
}

// problem is empty unless a substitute stands in for the file; font is meant to be drawn with in
// both cases.
struct Face
{
    QRawFont font;
    QString problem;
};

Face loadFace(const QString& fileName, const QString& family)
{
    QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                          QStringLiteral("fonts/truetype/dejavu/") + fileName);
    if (path.isEmpty())
        path = QStringLiteral("/usr/share/fonts/truetype/dejavu/") + fileName;
    Face face;
    if (QFile::exists(path))
        face.font = QRawFont(path, loadSize, QFont::PreferNoHinting);
    // A file that exists but cannot be loaded ends here too, since the font then stays invalid.
    if (!face.font.isValid()) {
        // The condensed faces come with fonts-dejavu-extra, the plain ones with fonts-dejavu-core.
        const QString pacote = fileName.contains(QLatin1String("Condensed")) ? QStringLiteral("fonts-dejavu-extra")
                                                                             : QStringLiteral("fonts-dejavu-core");
        face.problem = QStringLiteral("font %1 not found (package %2); text drawn in a substitute, "
                                      "it may differ from machine to machine")
                           .arg(fileName, pacote);
        QFont substitute(family);
        substitute.setPixelSize(int(loadSize));
        face.font = QRawFont::fromFont(substitute);
        // scaleOf divides by loadSize, so the substitute has to be at exactly that size as well.
        face.font.setPixelSize(loadSize);
    }
    return face;
}

// Font engines belong to the thread that made them.
const Face& scalableFace()
{
    thread_local const Face face = loadFace(QStringLiteral("DejaVuSansCondensed-Bold.ttf"), QStringLiteral("Sans"));
    return face;
}

const Face& monoFace()
{
    thread_local const Face face = loadFace(QStringLiteral("DejaVuSansMono-Bold.ttf"), QStringLiteral("Monospace"));
    return face;
}

bool isBitmap(const FontSpec& font)
{
    return bitmapFont(font.name) != nullptr;
}

const QRawFont& rawFont(const FontSpec& font)
{
    return (isBitmap(font) ? monoFace() : scalableFace()).font;
}

struct Scale
{
    qreal x;
    qreal y;
};

// The em is the cell height; a bitmap font's advance is exactly its cell width, a scalable one is
// stretched by width/height.
Scale scaleOf(const FontSpec& font)
{
    const qreal y = font.height / loadSize;
    // x comes down to width / loadSize: a cell 30 high and 20 wide gives y = 30/256 and x =
    // 20/256. The max keeps a height of 0 from dividing by zero.
    if (!isBitmap(font))
        return {y * font.width / std::max(1, font.height), y};
    const QRawFont& raw = rawFont(font);
    const QList<quint32> m = raw.glyphIndexesForString(QStringLiteral("M"));
    const QList<QPointF> adv = raw.advancesForGlyphIndexes(m, QRawFont::UseDesignMetrics);
    // One glyph's advance stands for the whole monospaced face. Without a usable advance, 0.6 of
    // the em (153.6) is taken, which also keeps the division below from meeting zero.
    const qreal advance = adv.isEmpty() || adv.first().x() <= 0 ? loadSize * 0.6 : adv.first().x();
    return {font.width / advance, y};
}

} // namespace

FontSpec resolveFont(char name, int height, int width, FontSpec fallback)
{
    FontSpec f{name, height, width};
    if (const BaseCell* base = bitmapFont(name)) {
        if (height <= 0 && width <= 0)
            return {name, base->height, base->width};
        // Rounded to the nearest whole multiple, but at least one: font A at height 30 gives 30/9,
        // so 3, and with no width the cell becomes 27 x 15. A height of 4 still gives 9.
        const int hm = height > 0 ? std::max(1, int(std::lround(double(height) / base->height))) : 0;
        const int wm = width > 0 ? std::max(1, int(std::lround(double(width) / base->width))) : hm;
        // With a width alone, the height follows its multiple: font A at width 20 gives 4, so 36 x
        // 20.
        f.height = base->height * (hm > 0 ? hm : wm);
        f.width = base->width * wm;
        return f;
    }
    if (height <= 0 && width <= 0) {
        f.height = fallback.height;
        // A bitmap fallback lends its height for both sides, so its narrow cell does not squeeze a
        // scalable font: a 9 x 5 fallback gives 9 x 9.
        f.width = isBitmap(fallback) ? fallback.height : fallback.width;
    } else if (height <= 0) {
        f.height = width;
    } else if (width <= 0) {
        f.width = height;
    }
    return f;
}

qreal baselineOffset(const FontSpec& font)
{
    // Rounded so the baseline falls on a whole dot: a height of 30 gives 23.4, hence 23.
    return std::round(font.height * 0.78);
}

qreal textWidth(const QString& text, const FontSpec& font)
{
    const QRawFont& raw = rawFont(font);
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    qreal x = 0;
    for (const QPointF& a : advances)
        x += a.x();
    return x * scaleOf(font).x;
}

QPainterPath textPath(const QString& text, const FontSpec& font)
{
    const QRawFont& raw = rawFont(font);
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    QPainterPath path;
    // Winding fill keeps overlapping contours solid; the default odd-even rule would leave holes
    // where they cross.
    path.setFillRule(Qt::WindingFill);
    qreal x = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        path.addPath(raw.pathForGlyph(glyphs[i]).translated(x, 0));
        // value() yields a zero advance if the list is shorter than the glyphs, instead of reading
        // past its end.
        x += advances.value(i).x();
    }
    const Scale s = scaleOf(font);
    QPainterPath scaled = QTransform::fromScale(s.x, s.y).map(path);
    scaled.setFillRule(Qt::WindingFill);
    return scaled;
}

// The call loads a face this thread has not used yet. If both faces are substituted, the scalable
// one's problem is the one returned.
QString fontProblem()
{
    return !scalableFace().problem.isEmpty() ? scalableFace().problem : monoFace().problem;
}

} // namespace station::zpl
