/*
 * Checks the readers that take a status and a weight out of the bytes of two scale layouts, and
 * the search for the last complete frame on its own. The layout tables share ModelCase and check,
 * which treats "no frame" and "a frame without a valid weight" as different results. The last test
 * builds frames with the simulator and reads them back, so both sides have to agree on the layout.
 */
#include "devices/scale_models.h"
#include "frames.h"

#include <gtest/gtest.h>

namespace {

struct QuadroCase
{
    QByteArray text;
    // nullopt means no complete frame was found. An empty array is a complete frame with nothing
    // between its marks, as in "<>".
    std::optional<QByteArray> quadro;
};

class ExtraiUltimoQuadroTable : public ::testing::TestWithParam<QuadroCase>
{
};

TEST_P(ExtraiUltimoQuadroTable, TakesTheLastCompleteFrame)
{
    const QuadroCase c = GetParam();
    EXPECT_EQ(ExtraiUltimoQuadro(c.text, '<', '>'), c.quadro) << c.text.constData();
}

// A start inside an open frame is content, so "<1<2>" gives "1<2". An unfinished frame at the end
// does not hide the complete one before it.
INSTANTIATE_TEST_SUITE_P(Table, ExtraiUltimoQuadroTable,
                         ::testing::Values(QuadroCase{"<12E>", QByteArray("12E")},
                                           QuadroCase{"<11E><12E><13", QByteArray("12E")},
                                           QuadroCase{"9>x<12E>", QByteArray("12E")}, // a stop before any start goes
                                           QuadroCase{"<1<2>", QByteArray("1<2")}, QuadroCase{"<>", QByteArray()},
                                           QuadroCase{"<12", std::nullopt}, QuadroCase{"12>", std::nullopt},
                                           QuadroCase{"", std::nullopt}));

struct ModelCase
{
    QByteArray linha;
    // Decimal places implied when the digits carry no separator: 2455 with 1 is 245.5. A text with
    // its own comma, "245,5", is read with 0 here and gives the same weight.
    int decimais;
    // When false, the reader must return nothing at all, and status and weight are not compared.
    bool found;
    QByteArray status;
    const char* weight; // nullptr: not a number
};

// Compares one result with its row, from the outside in: frame, status, weight. The ASSERT macros
// need a void function and leave only this one, which also keeps the empty optionals below from
// being dereferenced.
void check(const std::optional<station::ModelFrame>& got, const ModelCase& c)
{
    ASSERT_EQ(got.has_value(), c.found) << c.linha.constData();
    if (!got)
        return;
    EXPECT_EQ(got->status, c.status);
    if (!c.weight) {
        EXPECT_FALSE(got->weight);
        return;
    }
    ASSERT_TRUE(got->weight);
    EXPECT_EQ(got->weight->toText(), QByteArray(c.weight));
}

class LiderTable : public ::testing::TestWithParam<ModelCase>
{
};

TEST_P(LiderTable, StatusIsTheLastCharacterWeightWhatPrecedesIt)
{
    const ModelCase c = GetParam();
    // 2 and 3 are the start and stop byte values, the \x02 and \x03 of the rows.
    check(station::extraiQuadroLider(c.linha, 2, 3, c.decimais), c);
}

// An empty frame still counts as found, with an empty status and no weight. A stop ahead of the
// first start means no frame here, even with a complete one behind it, whereas ExtraiUltimoQuadro
// skips such a stop.
INSTANTIATE_TEST_SUITE_P(
    Table, LiderTable,
    ::testing::Values(ModelCase{"\x02  245,5E\x03", 0, true, "E", "245.5"},
                      ModelCase{"\x02 2455I\x03", 1, true, "I", "245.5"},
                      ModelCase{"\x02 100E\x03\x02 101E\x03\x02 10", 0, true, "E", "101"}, // the last frame
                      ModelCase{"\x02 1E0E\x03", 0, true, "E", "1"},       // up to the first status character
                      ModelCase{"\x02 24A,5E\x03", 0, true, "E", nullptr}, // not a number: nothing taken
                      ModelCase{"\x02\x03", 0, true, "", nullptr},
                      ModelCase{"\x03\x02 245E\x03", 0, false, "", nullptr}, // stop before the first start
                      ModelCase{" 245E\x03", 0, false, "", nullptr}));

class ToledoTable : public ::testing::TestWithParam<ModelCase>
{
};

TEST_P(ToledoTable, StatusWordBAndSixWeightDigits)
{
    const ModelCase c = GetParam();
    check(station::extraiQuadroToledo(c.linha, 2, 13, c.decimais), c);
}

// In the first row the bytes after the start are "1", the status "0", another "0", the weight
// "002455", six more digits and the CR; one decimal makes it 245.5. The second row changes only
// the status byte, to "8". Blanks or a minus sign may fill the front of the weight field, but a
// letter leaves the frame without a weight.
INSTANTIATE_TEST_SUITE_P(Table, ToledoTable,
                         ::testing::Values(ModelCase{"\x02"
                                                     "10"
                                                     "0002455000000\r",
                                                     1, true, "0", "245.5"},
                                           ModelCase{"\x02"
                                                     "18"
                                                     "0002455000000\r",
                                                     1, true, "8", "245.5"},
                                           ModelCase{"x\x02"
                                                     "10"
                                                     "0   245000000\r",
                                                     0, true, "0", "245"},
                                           ModelCase{"\x02"
                                                     "10"
                                                     "0-02455000000\r",
                                                     1, true, "0", "-245.5"},
                                           ModelCase{"\x02"
                                                     "10"
                                                     "00A2455000000\r",
                                                     1, true, "0", nullptr},
                                           ModelCase{"\x02"
                                                     "1\r",
                                                     1, false, "", nullptr},
                                           ModelCase{"\r\x02"
                                                     "10"
                                                     "0002455000000",
                                                     1, false, "", nullptr}));

// The stop must stand 16 bytes after the start; a byte after it other than a start or LF is a
// checksum ("s" completes this frame's 7-bit sum to 0).
class ToledoFrameCheck : public ::testing::TestWithParam<ModelCase>
{
};

TEST_P(ToledoFrameCheck, FrameLengthAndChecksum)
{
    const ModelCase c = GetParam();
    check(station::extraiQuadroToledo(c.linha, 2, 13, c.decimais), c);
}

const QByteArray toledoFrame = "\x02"
                               "A0C001234000000\r";

// The sum takes in the start and the CR: it is 781 for toledoFrame, and "s" (115) brings it to
// 896, which is 7 times 128. "r" falls one short and the frame is refused. \xF3 without its top
// bit is "s" again. In the row with two CRs the second does stand 16 bytes after the start, but
// the earlier one already rules the frame out.
INSTANTIATE_TEST_SUITE_P(Table, ToledoFrameCheck,
                         ::testing::Values(ModelCase{toledoFrame, 1, true, "0", "123.4"},
                                           ModelCase{"\x02"
                                                     "A0C00134000000\r",
                                                     1, false, "", nullptr}, // a digit lost: not 134.0
                                           ModelCase{"\x02"
                                                     "A0C0012345000000\r",
                                                     1, false, "", nullptr}, // a byte too many
                                           ModelCase{"\x02"
                                                     "A0C0012\r4000000\r",
                                                     1, false, "", nullptr}, // the first stop comes too early
                                           ModelCase{toledoFrame + "s", 1, true, "0", "123.4"},
                                           ModelCase{toledoFrame + "\xF3", 1, true, "0", "123.4"}, // parity bit set
                                           ModelCase{toledoFrame + "r", 1, false, "", nullptr},
                                           ModelCase{toledoFrame + "\n", 1, true, "0", "123.4"},
                                           ModelCase{toledoFrame + "\x02"
                                                                   "A0C0",
                                                     1, true, "0", "123.4"}));

TEST(ScaleModels, SimulatorFramesReadBack)
{
    using namespace scalesim;
    for (Layout layout : {Layout::Lider, Layout::Toledo}) {
        const FrameSettings s = defaultSettings(layout);
        // The zero reading is also the unstable one, so both status characters of each layout are
        // read back.
        for (const Reading r : {Reading{2455, true}, Reading{0, false}, Reading{12, true}}) {
            const QByteArray frame = makeFrame(s, r);
            // Lider is read with 0 decimals yet must give the value scaled by s.decimals, so its
            // text has to carry any separator itself. Toledo digits have none, and the reader must
            // be told the places.
            const auto got = layout == Layout::Lider ? station::extraiQuadroLider(frame, 2, 3, 0)
                                                     : station::extraiQuadroToledo(frame, 2, 13, s.decimals);
            // Stops before an absent frame or weight is dereferenced below.
            ASSERT_TRUE(got && got->weight) << escaped(frame).toStdString();
            EXPECT_EQ(*got->weight, *station::Decimal::fromParts(r.counts, s.decimals));
            EXPECT_EQ(got->status, QByteArray(1, r.stable ? s.stableChar : s.unstableChar));
        }
    }
}

} // namespace
