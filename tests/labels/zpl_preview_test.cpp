#include "labels/zpl_preview.h"

#include <QDir>
#include <QFile>
#include <QTransform>
#include <gtest/gtest.h>
#include <map>
#include <vector>

using station::previewZpl;
using station::renderZpl;

namespace {

const QString kData = QStringLiteral(STATION_SOURCE_DIR "/tests/labels/data/");

bool dark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

QRect darkBounds(const QImage& image)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (dark(image, x, y))
                r |= QRect(x, y, 1, 1);
    return r;
}

// Label of 200 x 120 dots around the given fields.
QByteArray label(const QByteArray& fields)
{
    return "^XA^PW200^LL120" + fields + "^XZ";
}

std::string show(const QByteArray& zpl)
{
    return zpl.toStdString();
}

// Graphics cover exactly their dots: the dark pixels are the rectangles given, an odd number of
// times over (a frame is its outside and its inside, a reversed field flips what it covers).
struct DotsCase
{
    QByteArray fields;
    std::vector<QRect> xorOf;
};

TEST(ZplPreview, GraphicsCoverExactlyTheirDots)
{
    const DotsCase cases[] = {
        {"^FO10,20^GB30,15,15^FS", {{10, 20, 30, 15}}},
        {"^LH5,7^FO10,20^GB30,15,15^FS", {{15, 27, 30, 15}}},
        {"^FO10,10^GB50,40,3^FS", {{10, 10, 50, 40}, {13, 13, 44, 34}}},
        {"^FO0,0^GB200,120,1^FS", {{0, 0, 200, 120}, {1, 1, 198, 118}}},
        // width and height below the thickness grow to it; a line is a box of one side's thickness
        {"^FO4,4^GB0,0,6^FS", {{4, 4, 6, 6}}},
        {"^FO0,50^GB200,0,2^FS", {{0, 50, 200, 2}}},
        // ^FT puts the bottom-left corner at the origin
        {"^FT10,60^GB30,20,20^FS", {{10, 40, 30, 20}}},
        // white on black, and reversed fields over and across black
        {"^FO0,0^GB50,50,50^FS^FO10,10^GB10,10,10,W^FS", {{0, 0, 50, 50}, {10, 10, 10, 10}}},
        {"^FO0,0^GB50,50,50^FS^FO40,40^FR^GB20,20,20^FS", {{0, 0, 50, 50}, {40, 40, 20, 20}}},
        {"^FO0,0^FR^GB20,20,20^FS^FO10,0^FR^GB20,20,20^FS", {{0, 0, 20, 20}, {10, 0, 20, 20}}},
        // reverse lasts one field
        {"^FO0,0^FR^GB10,10,10^FS^FO0,0^GB10,10,10^FS", {{0, 0, 10, 10}}},
        // a box past the label's edge is cut there
        {"^FO190,110^GB30,30,30^FS", {{190, 110, 10, 10}}},
    };
    for (const DotsCase& c : cases) {
        const QByteArray zpl = label(c.fields);
        const station::ZplPreview preview = previewZpl(zpl);
        ASSERT_EQ(preview.image.size(), QSize(200, 120)) << show(zpl);
        EXPECT_TRUE(preview.warnings.isEmpty()) << show(zpl) << ": " << preview.warnings.join(u'|').toStdString();
        int wrong = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 200; ++x) {
                bool expected = false;
                for (const QRect& r : c.xorOf)
                    expected ^= r.contains(x, y);
                if (dark(preview.image, x, y) != expected && wrong++ == 0)
                    first = QPoint(x, y);
            }
        }
        EXPECT_EQ(wrong, 0) << show(zpl) << ": first wrong dot at " << first.x() << "," << first.y();
    }
}

TEST(ZplPreview, RoundedBoxesCirclesAndDiagonalsStayInTheirBox)
{
    struct Case
    {
        QByteArray fields;
        QRect bounds;
        QPoint lightInside; // a dot inside the outline that stays white
    };
    const Case cases[] = {
        {"^FO20,10^GB100,80,4,B,8^FS", {20, 10, 100, 80}, {70, 50}},
        {"^FO20,10^GC80,5^FS", {20, 10, 80, 80}, {60, 50}},
        {"^FO20,10^GD100,80,4,B,R^FS", {20, 10, 100, 80}, {30, 20}},
        {"^FO20,10^GD100,80,4,B,L^FS", {20, 10, 100, 80}, {30, 80}},
    };
    for (const Case& c : cases) {
        const QImage image = renderZpl(label(c.fields));
        // The slanted ends of a diagonal may leave their outermost dots uncovered.
        const QRect r = darkBounds(image);
        EXPECT_TRUE(c.bounds.contains(r)) << show(c.fields);
        EXPECT_GE(r.width(), c.bounds.width() - 2) << show(c.fields);
        EXPECT_GE(r.height(), c.bounds.height() - 2) << show(c.fields);
        EXPECT_FALSE(dark(image, c.lightInside.x(), c.lightInside.y())) << show(c.fields);
    }
    // Full rounding leaves the corners white; the edges' middles are drawn.
    const QImage rounded = renderZpl(label("^FO20,10^GB100,80,4,B,8^FS"));
    EXPECT_FALSE(dark(rounded, 21, 11));
    EXPECT_TRUE(dark(rounded, 70, 11));
    EXPECT_TRUE(dark(rounded, 21, 50));
    // A "/" runs from bottom-left to top-right, a "\" the other way.
    const QImage right = renderZpl(label("^FO20,10^GD100,80,4,B,R^FS"));
    EXPECT_TRUE(dark(right, 23, 88));
    EXPECT_TRUE(dark(right, 116, 10));
    EXPECT_FALSE(dark(right, 21, 11));
}

TEST(ZplPreview, TextSitsOnItsBaseline)
{
    // No descenders: the lowest dark row is just above the baseline.
    const QImage typeset = renderZpl(label("^FT50,80^A0N,40,40^FDHIH^FS"));
    const QRect t = darkBounds(typeset);
    EXPECT_EQ(t.bottom(), 79);
    EXPECT_GE(t.left(), 50);
    EXPECT_LE(t.left(), 54);
    EXPECT_NEAR(t.height(), 0.73 * 40, 2); // cap height of the scalable font

    // ^FO is the top of the cell: the same text lower by the distance from the cell top to the baseline.
    const QRect o = darkBounds(renderZpl(label("^FO50,80^A0N,40,40^FDHIH^FS")));
    EXPECT_EQ(o.size(), t.size());
    EXPECT_GT(o.top(), 80);
    EXPECT_LT(o.bottom(), 80 + 40);

    // Width stretches the scalable font.
    const QRect wide = darkBounds(renderZpl(label("^FT10,80^A0N,40,80^FDHIH^FS")));
    EXPECT_NEAR(wide.width(), 2 * t.width(), 3);
    EXPECT_EQ(wide.height(), t.height());
}

// Each orientation is the upright text turned about the field: the dark dots are the same shape.
TEST(ZplPreview, OrientationsTurnTheField)
{
    const QImage upright = renderZpl(label("^FO60,30^A0N,30,30^FDLF7^FS"));
    const QRect u = darkBounds(upright);
    const QImage shape = upright.copy(u);
    const std::map<char, int> turns = {{'R', 90}, {'I', 180}, {'B', 270}};
    for (const auto& [o, degrees] : turns) {
        const QByteArray fields = "^FO60,30^A0" + QByteArray(1, o) + ",30,30^FDLF7^FS";
        const QImage turned = renderZpl(label(fields));
        const QRect r = darkBounds(turned);
        const QImage expected = shape.transformed(QTransform().rotate(degrees));
        ASSERT_EQ(r.size(), expected.size()) << o;
        int differ = 0;
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                differ += dark(turned, r.left() + x, r.top() + y) != dark(expected, x, y);
        EXPECT_LE(differ, r.width() * r.height() / 100) << o;
        // ^FO keeps the turned field's top-left corner at the origin.
        EXPECT_GE(r.left(), 60) << o;
        EXPECT_GE(r.top(), 30) << o;
        EXPECT_LE(r.left(), 60 + 30) << o;
        EXPECT_LE(r.top(), 30 + 30) << o;
    }
    // ^FW sets the orientation of the fields that give none.
    EXPECT_EQ(renderZpl(label("^FWR^FO60,30^A0,30,30^FDLF7^FS")), renderZpl(label("^FO60,30^A0R,30,30^FDLF7^FS")));
}

TEST(ZplPreview, FieldBlocksWrapAndJustify)
{
    // One line in a block of the label's width: left, centred, right.
    const QRect left = darkBounds(renderZpl(label("^FO0,10^FB200,1,0,L^A0N,30,30^FDHI^FS")));
    const QRect centre = darkBounds(renderZpl(label("^FO0,10^FB200,1,0,C^A0N,30,30^FDHI^FS")));
    const QRect right = darkBounds(renderZpl(label("^FO0,10^FB200,1,0,R^A0N,30,30^FDHI^FS")));
    EXPECT_LE(left.left(), 4);
    EXPECT_NEAR(centre.left(), 199 - centre.right(), 4);
    EXPECT_GE(right.right(), 195);
    EXPECT_EQ(left.width(), centre.width());
    EXPECT_EQ(left.width(), right.width());

    // Words go to the next line when the block is too narrow; \& breaks a line.
    const QRect one = darkBounds(renderZpl(label("^FO0,0^FB200,3,0^A0N,20,20^FDHIH^FS")));
    const QRect wrapped = darkBounds(renderZpl(label("^FO0,0^FB60,3,0^A0N,20,20^FDHIH HIH HIH^FS")));
    const QRect broken = darkBounds(renderZpl(label("^FO0,0^FB200,3,0^A0N,20,20^FDHIH\\&HIH\\&HIH^FS")));
    const QRect spaced = darkBounds(renderZpl(label("^FO0,0^FB200,3,10^A0N,20,20^FDHIH\\&HIH\\&HIH^FS")));
    EXPECT_EQ(wrapped.height(), one.height() + 2 * 20);
    EXPECT_EQ(broken, wrapped);
    EXPECT_EQ(spaced.height(), one.height() + 2 * 30);
    // Lines past the block's last one print over it.
    const QRect over = darkBounds(renderZpl(label("^FO0,0^FB60,1,0^A0N,20,20^FDHIH HIH HIH^FS")));
    EXPECT_EQ(over.height(), one.height());
}

TEST(ZplPreview, SpellingsOfTheSameLabelDrawTheSame)
{
    struct Same
    {
        QByteArray a;
        QByteArray b;
    };
    const Same cases[] = {
        {"^FO10,10^FH^FD_41_42 _5f^FS", "^FO10,10^FDAB _^FS"},
        {"^FO10,10^FH\\^FD\\41B^FS", "^FO10,10^FDAB^FS"},
        {"^FO10,10^FH^FD_4G_^FS", "^FO10,10^FD_4G_^FS"},
        {"^CI28^FO10,10^FDCARCA\xc3\x87"
         "A^FS",
         "^FO10,10^FDCARCA\xc7"
         "A^FS"},
        {"^CF0,40^FO10,10^FDX^FS", "^FO10,10^A0N,40,40^FDX^FS"},
        {"^CFD^FO10,10^FDX^FS", "^FO10,10^ADN,18,10^FDX^FS"},
        {"^FO10,10^ADN,36^FDX^FS", "^FO10,10^ADN,36,20^FDX^FS"},
        {"^LH10,10^FO5,5^A0N,30^FDX^FS", "^FO15,15^A0N,30^FDX^FS"},
        {"^FO1\r\n0,10^A0N,30^FDX^F\nS", "^FO10,10^A0N,30^FDX^FS"},
        {"^fo10,10^a0n,30^fdX^fs", "^FO10,10^A0N,30^FDX^FS"},
        {"^CC!!FO10,10!A0N,30!FDX!FS", "^FO10,10^A0N,30^FDX^FS"},
        {"^CD;^FO10;10^A0N;30^FDX^FS", "^FO10,10^A0N,30^FDX^FS"},
        {"^BY2,3,60^FO10,10^BCN^FD123456^FS", "^FO10,10^BY2^BCN,60^FD123456^FS"},
        {"^FO10,10^BCN,40^FD>;123456^FS", "^FO10,10^BCN,40,Y,N,N,A^FD123456^FS"},
        {"^FO10,10^GB50,50,50^FS^PQ3,0,1,Y^PR4^MD10", "^FO10,10^GB50,50,50^FS"},
    };
    for (const Same& c : cases) {
        const QImage a = renderZpl(label(c.a));
        EXPECT_EQ(a, renderZpl(label(c.b))) << show(c.a) << " vs " << show(c.b);
        EXPECT_TRUE(darkBounds(a).isValid()) << show(c.a);
    }
}

// Bar widths along a line through the bars, in dots, starting with a bar.
std::vector<int> runs(const QImage& image, QPoint from, QPoint step)
{
    std::vector<int> widths;
    bool inBar = false;
    for (QPoint p = from; image.rect().contains(p); p += step) {
        const bool d = dark(image, p.x(), p.y());
        if (widths.empty() && !d)
            continue;
        if (widths.empty() || d != inBar)
            widths.push_back(0);
        inBar = d;
        ++widths.back();
    }
    if (!widths.empty() && !inBar)
        widths.pop_back(); // the space after the stop bar
    return widths;
}

// Code 128 patterns by value: bar, space, bar, space, bar, space widths in modules.
const char* const kCode128[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232",
};

// Reads a Code 128 symbol from its bar widths: the text, or why it does not read.
std::string decodeCode128(const std::vector<int>& widths, int module)
{
    std::string modules;
    for (int w : widths) {
        if (w % module != 0 || w / module < 1 || w / module > 4)
            return "a bar or space of " + std::to_string(w) + " dots";
        modules += char('0' + w / module);
    }
    if (modules.size() < 6 * 3 + 7 || (modules.size() - 7) % 6 != 0 || modules.substr(modules.size() - 7) != "2331112")
        return "no stop pattern: " + modules;
    std::vector<int> values;
    for (size_t i = 0; i + 7 < modules.size(); i += 6) {
        int v = 0;
        while (v < 106 && modules.compare(i, 6, kCode128[v]) != 0)
            ++v;
        if (v == 106)
            return "unknown pattern " + modules.substr(i, 6);
        values.push_back(v);
    }
    long sum = values.front();
    for (size_t i = 1; i + 1 < values.size(); ++i)
        sum += long(i) * values[i];
    if (sum % 103 != values.back())
        return "wrong check symbol";
    std::string text;
    char set = values.front() == 103 ? 'A' : values.front() == 104 ? 'B' : values.front() == 105 ? 'C' : '?';
    if (set == '?')
        return "no start symbol";
    for (size_t i = 1; i + 1 < values.size(); ++i) {
        const int v = values[i];
        if (v == 99 || v == 100 || v == 101)
            set = v == 99 ? 'C' : v == 100 ? (set == 'B' ? '?' : 'B') : (set == 'A' ? '?' : 'A');
        else if (set == 'C')
            text += std::to_string(v / 10) + std::to_string(v % 10);
        else if (set == 'B' || (set == 'A' && v < 64))
            text += char(v + 32);
        else
            return "a symbol this reader does not follow";
    }
    return text;
}

TEST(ZplPreview, Code128ReadsBackInEveryOrientation)
{
    struct Case
    {
        char orientation;
        int module;
        QByteArray data;
        std::string reads;
    };
    const Case cases[] = {
        {'N', 2, "123456789012", "123456789012"}, {'N', 2, ">;123456789012", "123456789012"},
        {'N', 1, "CARC-0001", "CARC-0001"},       {'N', 3, "Lote 2415/A", "Lote 2415/A"},
        {'R', 2, "123456789012", "123456789012"}, {'I', 2, "AB12", "AB12"},
        {'B', 2, "123456789012", "123456789012"},
    };
    for (const Case& c : cases) {
        const QByteArray zpl = "^XA^PW600^LL600^FO20,20^BY" + QByteArray::number(c.module) + "^BC" +
                               QByteArray(1, c.orientation) + ",100,N^FD" + c.data + "^FS^XZ";
        const QImage image = renderZpl(zpl);
        const QRect bars = darkBounds(image);
        ASSERT_TRUE(bars.isValid()) << show(zpl);
        EXPECT_EQ(bars.topLeft(), QPoint(20, 20)) << show(zpl);
        const QPoint mid = bars.center();
        std::vector<int> widths;
        switch (c.orientation) {
        case 'N':
            widths = runs(image, {0, mid.y()}, {1, 0});
            EXPECT_EQ(bars.height(), 100);
            break;
        case 'R': // reads top to bottom
            widths = runs(image, {mid.x(), 0}, {0, 1});
            EXPECT_EQ(bars.width(), 100);
            break;
        case 'I':
            widths = runs(image, {image.width() - 1, mid.y()}, {-1, 0});
            break;
        default: // 'B' reads bottom to top
            widths = runs(image, {mid.x(), image.height() - 1}, {0, -1});
            break;
        }
        EXPECT_EQ(decodeCode128(widths, c.module), c.reads) << show(zpl);
    }
}

TEST(ZplPreview, InterpretationLineFollowsItsFlags)
{
    // Bars of 60 dots: the line below, above or nowhere.
    const QRect below = darkBounds(renderZpl(label("^FO20,20^BY2^BCN,60,Y,N^FD1234^FS")));
    const QRect above = darkBounds(renderZpl(label("^FO20,20^BY2^BCN,60,Y,Y^FD1234^FS")));
    const QRect none = darkBounds(renderZpl(label("^FO20,20^BY2^BCN,60,N^FD1234^FS")));
    EXPECT_EQ(none.height(), 60);
    EXPECT_GT(below.height(), 60 + 10);
    EXPECT_EQ(below.top(), 20);
    EXPECT_GT(above.height(), 60 + 10);
    EXPECT_GT(above.top(), 20);
    // ^FT puts the bars' bottom on the origin whatever the line does.
    EXPECT_EQ(darkBounds(renderZpl(label("^FT20,90^BY2^BCN,60,N^FD1234^FS"))).bottom(), 89);
    EXPECT_EQ(darkBounds(renderZpl(label("^FT20,90^BY2^BCN,60,Y,Y^FD1234^FS"))).bottom(), 89);
}

// The other symbologies: exact size in modules, and only the widths the printer would use.
TEST(ZplPreview, OtherSymbologiesHaveThePrintersSizes)
{
    struct Case
    {
        QByteArray fields;
        QSize size;
        std::vector<int> widths; // the only bar and space widths allowed; empty for matrices
    };
    const Case cases[] = {
        // Code 39 *ABC*: 5 characters of 3 wide and 6 narrow elements, 4 narrow gaps
        {"^FO10,10^BY2,2.5^B3N,N,50,N^FDABC^FS", {5 * (3 * 5 + 6 * 2) + 4 * 2, 50}, {2, 5}},
        {"^FO10,10^BY2,3^B3N,N,50,N^FDABC^FS", {5 * (3 * 6 + 6 * 2) + 4 * 2, 50}, {2, 6}},
        // Interleaved 2 of 5, 4 digits: start 4 narrow, 2 pairs of 10 elements (4 wide), stop wide + 2 narrow
        {"^FO10,10^BY2,3^B2N,50,N^FD1234^FS", {4 * 2 + 2 * (4 * 6 + 6 * 2) + 6 + 2 * 2, 50}, {2, 6}},
        // EAN-13: 95 modules whatever the data; 12 digits, the printer adds the check digit
        {"^FO10,10^BY2^BEN,50,N^FD789123456789^FS", {95 * 2, 50}, {2, 4, 6, 8}},
        {"^FO10,10^BY3^BEN,50,N^FD7891234567895^FS", {95 * 3, 50}, {3, 6, 9, 12}},
        // QR version 1 (21 modules) and Data Matrix 12 x 12 at their module sizes
        {"^FO10,10^BQN,2,4^FDQA,HELLO^FS", {21 * 4, 21 * 4}, {}},
        {"^FO10,10^BXN,5,200^FDHELLO^FS", {12 * 5, 12 * 5}, {}},
        // Data Matrix without a module size comes near the ^BY height
        {"^FO10,10^BY2,3,60^BXN,,200^FDHELLO^FS", {12 * 5, 12 * 5}, {}},
    };
    for (const Case& c : cases) {
        const QByteArray zpl = "^XA^PW400^LL200" + c.fields + "^XZ";
        const station::ZplPreview preview = previewZpl(zpl);
        EXPECT_TRUE(preview.warnings.isEmpty()) << show(zpl) << ": " << preview.warnings.join(u'|').toStdString();
        const QRect r = darkBounds(preview.image);
        EXPECT_EQ(r, QRect(QPoint(10, 10), c.size)) << show(zpl);
        if (c.widths.empty())
            continue;
        for (int w : runs(preview.image, {0, 30}, {1, 0}))
            EXPECT_TRUE(std::find(c.widths.begin(), c.widths.end(), w) != c.widths.end())
                << show(zpl) << ": a bar or space of " << w << " dots";
    }
    // The QR reads its error level from the field data.
    EXPECT_NE(renderZpl(label("^FO10,10^BQN,2,3^FDHA,HELLO^FS")), renderZpl(label("^FO10,10^BQN,2,3^FDLA,HELLO^FS")));
}

// Outside data: every one gives an image of the label's size and says what it skipped, in bounded
// time (the test's time-out stands guard).
TEST(ZplPreview, MalformedInputGivesAnImageAndWarnings)
{
    QByteArray junk;
    for (int i = 0; i < 4096; ++i)
        junk += char((i * 7919 + 13) % 256);
    QByteArray manyFields = "^XA";
    for (int i = 0; i < 5000; ++i)
        manyFields += "^FO" + QByteArray::number(i % 800) + ",5^GB1,1,1^FS";
    manyFields += "^XZ";

    struct Case
    {
        const char* name;
        QByteArray zpl;
        const char* warning;     // part of one of the warnings; nullptr: any or none
        QSize size = {799, 480}; // 100 x 60 mm at 8 dots/mm
    };
    const Case cases[] = {
        {"empty", "", "no ^XZ"},
        {"truncated command", "^XA^FO10", "no ^XZ"},
        {"lone caret", "^XA^", "ends inside a command"},
        {"font without a name", "^XA^A", "^A without a font name"},
        {"field data without ^FS", "^XA^FO10,10^A0N,30,30^FDno end", "no ^FS"},
        {"field without ^FS", "^XA^FO10,10^GB5,5,5^FO20,20^GB5,5,5^FS^XZ", "without ^FS"},
        {"huge numbers",
         "^XA^LH99999999999999,99999^FO99999999999999999999,5^GB999999999,99999999,99999999^FS"
         "^A0N,999999999,999999999^FDX^FS^FB99999,99999,-99999^FDa b^FS^BY999,999,999^XZ",
         nullptr},
        {"huge text",
         "^XA^FO0,0^A0N,32000,32000^FDCARCA\xc7"
         "A^FS^XZ",
         nullptr},
        {"runaway size", "^XA^PW999999^LL999999^XZ", nullptr, {3000, 6000}},
        {"zero size", "^XA^PW0^LL0^XZ", nullptr},
        {"bar code without data", "^XA^FO10,10^BCN,50^FS^XZ", "without ^FD"},
        {"bar code of wrong data", "^XA^FO10,10^BEN,50^FDABC^FS^XZ", "not drawn"},
        {"huge QR", "^XA^FO10,10^BQN,2,10^FDQA," + QByteArray(9000, '7') + "^FS^XZ", "not drawn"},
        {"QR without its prefix", "^XA^FO10,10^BQN,2,3^FDX^FS^XZ", "error level"},
        {"truncated hex", "^XA^FO10,10^FH^FD_4", nullptr},
        {"unknown command", "^XA^ZZ1,2^XZ", "^ZZ not supported"},
        {"tilde command", "~DGR:LOGO.GRF,4,1,FFFFFFFF^XA^XZ", "~DG skipped"},
        {"binary command name", "^XA^\x01\x02^XZ", "\\x01\\x02"},
        {"caret changed to nothing", "^XA^CC^FO0,0^XZ", nullptr},
        {"two labels", "^XA^FO0,0^GB5,5,5^FS^XZ^XA^FO50,50^GB5,5,5^FS^XZ", "only the first"},
        {"stray text", "hello^XA^XZ", "outside any command"},
        {"commands before ^XA", "^FO0,0^GB5,5,5^FS^XZ", "before ^XA"},
        {"binary junk", junk, nullptr},
        {"junk in a field", "^XA^FO10,10^A0N,30^CI28^FD" + junk.left(300).replace('^', ' ') + "^FS^XZ", nullptr},
        {"many fields", manyFields, nullptr},
    };
    for (const Case& c : cases) {
        const station::ZplPreview preview = previewZpl(c.zpl);
        EXPECT_EQ(preview.image.size(), c.size) << c.name;
        if (c.warning) {
            EXPECT_TRUE(preview.warnings.join(u'\n').contains(QString::fromLatin1(c.warning)))
                << c.name << ": " << preview.warnings.join(u'|').toStdString();
        }
    }
    // The first of two labels is the one shown.
    EXPECT_EQ(darkBounds(renderZpl("^XA^FO0,0^GB5,5,5^FS^XZ^XA^FO50,50^GB5,5,5^FS^XZ")), QRect(0, 0, 5, 5));
    // A warning comes once however often its cause does.
    const station::ZplPreview repeated = previewZpl("^XA^ZZ^ZZ^ZZ^XZ");
    EXPECT_EQ(repeated.warnings, QStringList{QStringLiteral("^ZZ not supported; skipped")});
}

QByteArray repeated(const QByteArray& piece, int times)
{
    QByteArray out;
    out.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Fields of one dot side by side along the top row, one a field.
QByteArray dotFields(int count)
{
    QByteArray fields;
    for (int i = 0; i < count; ++i)
        fields += "^FO" + QByteArray::number(i) + ",0^GB1,1,1^FS";
    return "^XA^PW1000^LL10" + fields + "^XZ";
}

// Inputs built to make the preview run away: each is drawn within its bounds, with a warning that
// says what was left out, never a failure. Drawn without a deadline, so only the bounds are at work.
TEST(ZplPreview, RunawayInputsAreBoundedWithAWarning)
{
    struct Case
    {
        const char* name;
        QByteArray zpl;
        const char* warning;
        QSize size = {799, 480};
        int dpi = 203;
        QSizeF labelMm = {100, 60};
    };
    const Case cases[] = {
        {"100,000-character field", "^XA^FO0,0^A0N,30,30^FD" + QByteArray(100'000, 'X') + "^FS^XZ",
         "field data longer than 4096 bytes"},
        {"100,000-word block", "^XA^FO0,0^A0N,20,20^FB700,50^FD" + repeated("word ", 100'000) + "^FS^XZ",
         "field data longer than 4096 bytes"},
        {"block of a line a word", "^XA^FO0,0^A0N,20,20^FB1,9999^FD" + repeated("a ", 1000) + "^FS^XZ",
         "more than 500 lines"},
        {"block of a line a paragraph", "^XA^FO0,0^A0N,20,20^FB700,9999^FD" + repeated("a\\&", 1000) + "^FS^XZ",
         "more than 500 lines"},
        {"100,000 fields", dotFields(100'000), "more than 500 fields", {1000, 10}},
        {"huge ^PW and ^LL", "^XA^PW32000^LL32000^XZ", "a label of 32000 x 32000 dots", {3000, 6000}},
        {"huge label at a huge resolution", "^XA^XZ", "only its first 3000 x 6000", {3000, 6000}, 100'000, {2000, 2000}},
        {"reversed boxes over the whole label",
         "^XA^PW300^LL600" + repeated("^FO0,0^FR^GB32000,32000,32000^FS", 100) + "^XZ", "more than 32 times over",
         {300, 600}},
    };
    for (const Case& c : cases) {
        const station::ZplPreview preview = previewZpl(c.zpl, c.dpi, c.labelMm, QDeadlineTimer::Forever);
        EXPECT_EQ(preview.image.size(), c.size) << c.name;
        EXPECT_TRUE(preview.warnings.join(u'\n').contains(QString::fromLatin1(c.warning)))
            << c.name << ": " << preview.warnings.join(u'|').toStdString();
        EXPECT_FALSE(preview.warnings.join(u'\n').contains(QLatin1String("cut short"))) << c.name;
    }
}

// Each bound lets through what reaches it and leaves out only what is past it.
TEST(ZplPreview, BoundsCutOnlyWhatIsPastThem)
{
    const auto field = [](int bytes) { return "^XA^FO0,0^A0N,20,20^FD" + QByteArray(bytes, 'X') + "^FS^XZ"; };
    const auto block = [](int lines) { return "^XA^FO0,0^A0N,20,20^FB1,9999^FD" + repeated("a ", lines) + "^FS^XZ"; };
    struct Case
    {
        const char* name;
        QByteArray zpl;
        const char* warning;
        bool warned;
    };
    const Case cases[] = {
        {"field data at the bound", field(station::previewMaxFieldData), "field data longer", false},
        {"field data past the bound", field(station::previewMaxFieldData + 1), "field data longer", true},
        {"fields at the bound", dotFields(station::previewMaxFields), "fields: the rest", false},
        {"fields past the bound", dotFields(station::previewMaxFields + 1), "fields: the rest", true},
        {"block lines at the bound", block(station::previewMaxBlockLines), "lines: the rest", false},
        {"block lines past the bound", block(station::previewMaxBlockLines + 1), "lines: the rest", true},
        {"label at the bound", "^XA^PW3000^LL6000^XZ", "a label of", false},
        {"label past the bound", "^XA^PW3001^LL6000^XZ", "a label of", true},
    };
    for (const Case& c : cases) {
        const station::ZplPreview preview = previewZpl(c.zpl, 203, {100, 60}, QDeadlineTimer::Forever);
        EXPECT_EQ(preview.warnings.join(u'\n').contains(QString::fromLatin1(c.warning)), c.warned)
            << c.name << ": " << preview.warnings.join(u'|').toStdString();
    }
    // The first fields are the ones drawn.
    EXPECT_EQ(darkBounds(renderZpl(dotFields(1000))), QRect(0, 0, station::previewMaxFields, 1));
    // A cut field still shows its beginning.
    EXPECT_FALSE(darkBounds(renderZpl(field(100'000))).isEmpty());
}

// Past the deadline nothing more is read or drawn: the label's image, blank, and one warning.
TEST(ZplPreview, PastTheDeadlineThePreviewIsCutShort)
{
    const QByteArray zpl = "^XA^PW200^LL120^FO0,0^GB50,50,50^FS^XZ";
    const station::ZplPreview late = previewZpl(zpl, 203, {100, 60}, QDeadlineTimer(0));
    EXPECT_EQ(late.image.size(), QSize(799, 480));
    EXPECT_TRUE(darkBounds(late.image).isEmpty());
    ASSERT_EQ(late.warnings.size(), 1) << late.warnings.join(u'|').toStdString();
    EXPECT_TRUE(late.warnings[0].contains(QLatin1String("cut short"))) << late.warnings[0].toStdString();

    const station::ZplPreview inTime = previewZpl(zpl, 203, {100, 60}, QDeadlineTimer::Forever);
    EXPECT_TRUE(inTime.warnings.isEmpty()) << inTime.warnings.join(u'|').toStdString();
    EXPECT_EQ(darkBounds(inTime.image), QRect(0, 0, 50, 50));
}

TEST(ZplPreview, SizeComesFromTheLabelOrTheFormat)
{
    EXPECT_EQ(renderZpl("^XA^XZ").size(), QSize(799, 480));                // 100 x 60 mm at 8 dots/mm
    EXPECT_EQ(renderZpl("^XA^XZ", 300, {50, 25}).size(), QSize(591, 295)); // 12 dots/mm
    EXPECT_EQ(renderZpl("^XA^PW640^XZ").size(), QSize(640, 480));
    EXPECT_EQ(renderZpl("^XA^LL200^XZ", 300, {50, 25}).size(), QSize(591, 200));
}

// The reference carcass label, regenerated after an intended change of the drawing with
//   build/test/bin/label-preview tests/labels/data/carcaca_203dpi.zpl tests/labels/data/carcaca_203dpi.png
// (and copied to docs/label-preview.png). It is looked at before it is committed.
TEST(ZplPreview, CarcassLabelMatchesItsReference)
{
    QFile zpl(kData + QStringLiteral("carcaca_203dpi.zpl"));
    ASSERT_TRUE(zpl.open(QIODevice::ReadOnly));
    const QByteArray input = zpl.readAll();
    const station::ZplPreview preview = previewZpl(input);
    EXPECT_TRUE(preview.warnings.isEmpty()) << preview.warnings.join(u'|').toStdString();

    const QImage reference = QImage(kData + QStringLiteral("carcaca_203dpi.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(reference.isNull());
    ASSERT_EQ(preview.image.size(), reference.size());
    int differ = 0;
    int other = 0;
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb p = preview.image.pixel(x, y);
            other += p != qRgb(0, 0, 0) && p != qRgb(255, 255, 255);
            differ += dark(preview.image, x, y) != dark(reference, x, y);
        }
    }
    EXPECT_EQ(other, 0) << "dots neither black nor white";
    QString drawn;
    if (differ > 0) {
        drawn = QDir::temp().filePath(QStringLiteral("carcaca_203dpi.actual.png"));
        preview.image.save(drawn);
    }
    EXPECT_EQ(differ, 0) << "dots differ from the reference; drawn: " << drawn.toStdString();
    // The same input draws the same dots every time.
    EXPECT_EQ(preview.image, renderZpl(input));
}

} // namespace
