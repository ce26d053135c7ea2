/*
 * Drives TBalanca, the parser of scale frames, through its positional, sequence-indicator and
 * bracketed layouts, and through geraStringLeitura, which cuts frames out of a byte stream. A test
 * configures one object and feeds it frames in order; weight, stability and the repeat count carry
 * over from frame to frame, so the order of the steps is part of each case. A refused frame leaves
 * the previous weight standing, which is why StringProcessada is checked beside it. In the stream
 * tests geraStringLeitura buffers the chunks and hands out a frame without its start character,
 * which processarString can then read.
 */
#include "devices/tbalanca.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using station::Decimal;

namespace {

// Dereferences without a check, so the text must be a valid number.
Decimal dec(const char* text)
{
    return *station::parseScaleNumber(text);
}

// "E012345 kg": status at 1, weight at 2 in 6 digits with one implied decimal.
TBalanca positional(qint16 utiliza, qint16 verificacoes)
{
    TBalanca b;
    b.setPosicaoCaracterEstabilizacao(1);
    b.setCaracterPesoEstavel("E");
    b.setPosicaoInicioPeso(2);
    b.setTamanhoPeso(6);
    b.setCasasDecimaisPeso(1);
    // Mode 1 takes stability from the status character, mode 0 from the number of equal readings,
    // and any other value gives none by itself. The repeat count in the next line matters in mode
    // 0.
    b.setUtilizaEstabilizacaoBalanca(utiliza);
    b.setQuantidadeVerificacoesPeso(verificacoes);
    return b;
}

// No positions are set: this protocol finds the number between the brackets and marks an unstable
// one with a leading U.
TBalanca bracketed(qint16 utiliza = 1, qint16 verificacoes = 0)
{
    TBalanca b;
    b.setProtocoloCapturaPeso(2);
    b.setUtilizaEstabilizacaoBalanca(utiliza);
    b.setQuantidadeVerificacoesPeso(verificacoes);
    return b;
}

// One frame and the state expected right after it. For a refused frame, peso and estavel describe
// what the object still holds, not what the frame says.
struct Step
{
    std::string frame;
    bool processed;
    const char* peso;
    bool estavel;
};

// The object is not reset between steps or between calls, so a second play goes on from the state
// the first one left.
void play(TBalanca& b, const std::vector<Step>& steps)
{
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        // Names the frame, counted from 1, in every failure below; without it a failure would not
        // tell which step it belongs to.
        SCOPED_TRACE("frame " + std::to_string(i + 1) + ": " + s.frame);
        b.processarString(QByteArrayView(s.frame.data(), qsizetype(s.frame.size())));
        EXPECT_EQ(b.StringProcessada(), s.processed);
        EXPECT_EQ(b.Peso(), dec(s.peso)) << b.Peso().toText().constData();
        EXPECT_EQ(b.PesoEstavel(), s.estavel);
    }
}

TEST(TBalancaPositional, ReadsTheWeightFieldWithImpliedDecimals)
{
    TBalanca b = positional(1, 0);
    // With no status position the leading S is simply passed over. Positions 2 to 7 hold 012345,
    // which one implied decimal turns into 1234.5, and the unit behind the field is ignored.
    b.setPosicaoCaracterEstabilizacao(0);
    b.setPosicaoInicioPeso(2);
    b.processarString("S012345 kg");
    EXPECT_TRUE(b.StringProcessada());
    EXPECT_EQ(b.Peso(), dec("1234.5"));
}

TEST(TBalancaPositional, RepeatCounterMakesTheFourthEqualReadingStable)
{
    // The setting counts repeats, not readings: the first 100 is the original and the next three
    // are its repeats, so 3 is reached on the fourth frame.
    TBalanca b = positional(0, 3);
    play(b, {
                {"I001000", true, "100", false},
                {"I001000", true, "100", false},
                {"I001000", true, "100", false},
                {"I001000", true, "100", true},
                {"I001005", true, "100.5", false}, // a different reading starts again
                {"I001005", true, "100.5", false},
                {"I001005", true, "100.5", false},
                {"I001005", true, "100.5", true},
            });
}

TEST(TBalancaPositional, EqualValuesWrittenDifferentlyAreRepeats)
{
    // Readings are compared as numbers. "001000" and "  1000" are both 100, so one repeat is
    // already enough here.
    TBalanca b = positional(0, 1);
    play(b, {
                {"I001000", true, "100", false},
                {"I  1000", true, "100", true},
            });
}

// One combination of stability settings. The last two, prt1 and a formaEnvio of 1, can make a
// reading stable where the mode alone would not.
struct ModeCase
{
    qint16 utiliza;
    qint16 verificacoes;
    bool prt1;
    qint16 formaEnvio;
    bool stableWithStatusChar; // after many equal frames carrying the stable character
};

class TBalancaModes : public ::testing::TestWithParam<ModeCase>
{
};

TEST_P(TBalancaModes, StabilityCascadeAndOverrides)
{
    const ModeCase c = GetParam();
    TBalanca b = positional(c.utiliza, c.verificacoes);
    b.setUtilizaProtocoloPrt1(c.prt1);
    b.setFormaEnvioPeso(c.formaEnvio);
    b.setPosicaoInicioIndicadorPesagem(1);
    // With the indicator the weight follows its blank; the first frame is the new weighing's signal.
    const char* frame = c.formaEnvio == 1 ? "0001 001000" : "E001000";
    bool lastStable = false;
    // Eight frames are more than the slowest case needs: one for the indicator's signal, one first
    // reading and three repeats. A false at the end therefore means never, not just not yet.
    for (int i = 0; i < 8; ++i) {
        b.processarString(frame);
        ASSERT_TRUE(b.StringProcessada());
        lastStable = b.PesoEstavel();
    }
    // Also holds with the indicator: its first frame gives zero, but from the second on the weight
    // is read.
    EXPECT_EQ(b.Peso(), dec("100"));
    EXPECT_EQ(lastStable, c.stableWithStatusChar);
}

INSTANTIATE_TEST_SUITE_P(Table, TBalancaModes,
                         ::testing::Values(
                             // 0/0: never stable unless the protocol override is on
                             ModeCase{0, 0, false, 0, false}, ModeCase{0, 0, true, 0, true},
                             // 0/0 beats even the sequence-indicator rule
                             ModeCase{0, 0, false, 1, false},
                             // 2 (or any other value): never stable without an override
                             ModeCase{2, 3, false, 0, false}, ModeCase{-1, 3, false, 0, false},
                             ModeCase{2, 3, true, 0, true}, ModeCase{2, 3, false, 1, true},
                             // 1: the status character decides
                             ModeCase{1, 0, false, 0, true}));

TEST(TBalancaPositional, StatusCharacterOtherThanTheStableOneIsNotStable)
{
    // The weight is the same in both frames, so only the change from E to M can turn the flag off.
    TBalanca b = positional(1, 0);
    play(b, {
                {"E001000", true, "100", true},
                {"M001000", true, "100", false},
            });
}

TEST(TBalancaPositional, FrameEndingInsideItsFieldsIsNotAReading)
{
    // The weight field ends at position 2 + 6 - 1 = 7. CR and LF are not counted: "M00123\r\n" has
    // eight bytes but only six characters, so it is refused like "M00123", and the stable 100
    // stays.
    TBalanca b = positional(1, 0);
    play(b, {
                {"E001000", true, "100", true},
                {"M00123", false, "100", true}, // one digit short: would read 12.3
                {"M00123\r\n", false, "100", true},
                {"M0\r\n0123", false, "100", true},
                {"M001230", true, "123", false},
            });

    // The status character is part of what the frame must hold when it decides stability.
    b.setPosicaoCaracterEstabilizacao(9);
    // With the status at position 9 the eight characters of "E001000E" are too few although the
    // weight is complete; one more blank brings the second E to position 9.
    play(b, {
                {"E001000E", false, "123", false},
                {"E001000 E", true, "100", true},
            });
    b.setUtilizaEstabilizacaoBalanca(0);
    b.setQuantidadeVerificacoesPeso(1);
    // In mode 0 the status is not looked at, so seven characters suffice again. The 100 held from
    // the frame before counts as the original, so this first frame is already the one repeat
    // needed.
    play(b, {{"E001000", true, "100", true}});
}

TEST(TBalancaPositional, MalformedWeightFieldKeepsThePreviousReading)
{
    // Each field is exactly six characters long, so it is its content and not the length check
    // that gets it refused. Signs are refused here too, even though parseScaleNumber itself
    // accepts them.
    const std::string fields[] = {" -12.0",
                                  "  12A4",
                                  " 1 234",
                                  "  +120",
                                  "1.2.3.",
                                  "\t01234",
                                  std::string("12\0"
                                              "345",
                                              6),
                                  "12\xB0"
                                  "345"};
    for (const std::string& field : fields) {
        SCOPED_TRACE(field);
        TBalanca b = positional(1, 0);
        // A stable 100 is set up first and the bad frame starts with I: had any part of it been
        // taken over, the weight or the flag would change.
        b.processarString("E001000");
        ASSERT_TRUE(b.PesoEstavel());
        const std::string frame = "I" + field;
        // Passed with its length so that the field with the NUL arrives whole.
        b.processarString(QByteArrayView(frame.data(), qsizetype(frame.size())));
        EXPECT_FALSE(b.StringProcessada());
        EXPECT_EQ(b.Peso(), dec("100"));
        EXPECT_TRUE(b.PesoEstavel());
    }
}

TEST(TBalancaPositional, MalformedFramesDoNotCountTowardsStability)
{
    // Garbage between two readings must not turn a stale weight stable.
    TBalanca b = positional(0, 2);
    // Two repeats are needed. The three refused frames neither add to the count nor clear it: the
    // second real reading is repeat one, still unstable, and the third is repeat two.
    play(b, {
                {"I001000", true, "100", false},
                {"I0A1000", false, "100", false},
                {"I0A1000", false, "100", false},
                {"I0A1000", false, "100", false},
                {"I001000", true, "100", false},
                {"I001000", true, "100", true},
            });
}

struct FieldCase
{
    const char* frame;
    qint16 decimais;
    const char* peso;
};

class TBalancaFields : public ::testing::TestWithParam<FieldCase>
{
};

TEST_P(TBalancaFields, Converts)
{
    const FieldCase c = GetParam();
    TBalanca b = positional(1, 0);
    b.setTamanhoPeso(7);
    // The setting shifts the decimal point of the digits read: 12345 becomes 12.345 with 3 and
    // 123450 with -1.
    b.setCasasDecimaisPeso(c.decimais);
    b.processarString(c.frame);
    ASSERT_TRUE(b.StringProcessada());
    EXPECT_EQ(b.Peso(), dec(c.peso));
}

// In "1.234,5" both marks are removed, and the 12345 left becomes 1234.5 through the one implied
// decimal. In "12.34.5" only the first point is removed, so the second one still divides.
INSTANTIATE_TEST_SUITE_P(Table, TBalancaFields,
                         ::testing::Values(FieldCase{"E   1234", 1, "123.4"},   // blanks in front
                                           FieldCase{"E1234   ", 0, "1234"},    // blanks behind
                                           FieldCase{"E1.234,5", 1, "1234.5"},  // one comma and one point go
                                           FieldCase{"E01234.5", 0, "12345"},   // the first point always goes
                                           FieldCase{"E12.34.5", 0, "1234.5"},  // the second one is decimal
                                           FieldCase{"E0000000", 3, "0"},       //
                                           FieldCase{"E0012345", -1, "123450"}, // negative decimals multiply
                                           FieldCase{"E0012345", 3, "12.345"}));

TEST(TBalancaPositional, BytesAboveAsciiAndNulCountAsOneCharacterEach)
{
    TBalanca b = positional(1, 0);
    b.setCaracterPesoEstavel(QByteArray(1, '\xB0'));
    b.setPosicaoCaracterEstabilizacao(2);
    b.setPosicaoInicioPeso(3);
    // The literal is split after \xB0 because the digits that follow would otherwise be read as
    // part of the hex escape. Position 1 is the NUL, 2 the status and 3 to 8 the weight.
    const char frame[] = "\x00\xB0"
                         "012345";
    // A length of 8 keeps the NUL inside the frame and leaves out the terminator of the array.
    b.processarString(QByteArrayView(frame, 8));
    EXPECT_TRUE(b.StringProcessada());
    EXPECT_TRUE(b.PesoEstavel());
    EXPECT_EQ(b.Peso(), dec("1234.5"));
}

TEST(TBalancaPositional, CrLfShiftTheStatusCharacterButNotTheWeight)
{
    TBalanca b = positional(1, 0);
    // The status is looked up in the frame as received, the weight after CR and LF are taken out.
    // A leading CR therefore hides the E at position 1, yet 012345 is still found at position 2.
    play(b, {
                {"E012345\r\n", true, "1234.5", true},
                {"\rE012345", true, "1234.5", false}, // the status position now holds the CR
                {"E0\n12345", true, "1234.5", true},
            });
}

TEST(TBalancaPositional, LengthCheckCutsLongFramesAndIgnoresShortOnes)
{
    TBalanca b = positional(1, 0);
    // With a length of 7 the first frame is cut to "E001000" and read, while the six characters of
    // the second are ignored and leave the reading as it was.
    b.setTamanhoBuffer(7);
    play(b, {
                {"E001000XYZ", true, "100", true},
                {"E00100", false, "100", true},
                {"I001005", true, "100.5", false},
            });
}

TEST(TBalancaPositional, StatusPositionUnsetIsNeverStable)
{
    // The frame does start with the stable character, but zero or a negative position points at
    // nothing, so the weight is read and the flag stays off.
    for (qint16 position : {qint16(0), qint16(-3)}) {
        TBalanca b = positional(1, 0);
        b.setPosicaoCaracterEstabilizacao(position);
        b.processarString("E001000");
        EXPECT_TRUE(b.StringProcessada());
        EXPECT_FALSE(b.PesoEstavel()) << position;
    }
}

TEST(TBalancaSequence, IndicatorChangeGivesAStableEmptyScaleThenTheWeight)
{
    // Mode 2 gives no stability by itself, so each true below comes from the indicator rule.
    TBalanca b = positional(2, 0);
    b.setFormaEnvioPeso(1);
    b.setPosicaoInicioIndicadorPesagem(1);
    b.setPosicaoInicioPeso(99); // replaced by the position after the indicator's blank
    b.setCasasDecimaisPeso(1);
    // A frame that changes the indicator is used up by the signal: "0008 0124.0" gives 0, and the
    // weight 124 in it is never reported. In the weight field the point is removed and the implied
    // decimal puts it back: 0123.4 is read as 01234 and becomes 123.4.
    play(b, {
                {"0007 0123.4", true, "0", true},
                {"0007 0123.4", true, "123.4", true},
                {"0007 0124.0", true, "124", true},
                {"0008 0124.0", true, "0", true},
                {"0008 0130.5", true, "130.5", true},
                {"000X 0131.0", true, "131", true}, // an unreadable indicator signals nothing
            });
    // Both values come from the frame: the indicator is taken up to and including its blank, 5
    // characters, so the weight begins at 6.
    EXPECT_EQ(b.PosicaoInicioPeso(), 6);
    EXPECT_EQ(b.TamanhoIndicadorPesagem(), 5);
}

TEST(TBalancaSequence, NewWeighingSignalMarksOnlyTheIndicatorChange)
{
    TBalanca b = positional(2, 0);
    b.setFormaEnvioPeso(1);
    b.setPosicaoInicioIndicadorPesagem(1);
    // The rows run through one object, so whether an indicator is a change depends on the rows
    // before it. The 01A0.0 rows show that the indicator is handled before the weight: the bad
    // weight does not suppress the signal, and only the frame after it fails.
    const std::pair<const char*, bool> frames[] = {
        {"0007 0000.0", true},  // the first indicator is a change too
        {"0007 0000.0", false}, // the same stable zero, read off the scale
        {"0008 0130.5", true},  {"0008 0130.5", false},
        {"0009 01A0.0", true},  // the indicator changed, whatever follows it
        {"0009 01A0.0", false}, // not read
        {"000X 0131.0", false}, // an unreadable indicator is no change
    };
    for (const auto& [frame, signal] : frames) {
        b.processarString(frame);
        EXPECT_EQ(b.SinalNovaPesagem(), signal) << frame;
        // The signal always comes with a stable zero, whatever weight the frame carries.
        if (signal) {
            EXPECT_EQ(b.Peso(), dec("0"));
            EXPECT_TRUE(b.PesoEstavel());
        }
    }

    // No other layout gives the signal, not even for a stable zero.
    TBalanca p = positional(1, 0);
    p.processarString("E000000");
    EXPECT_TRUE(p.StringProcessada());
    EXPECT_FALSE(p.SinalNovaPesagem());
}

TEST(TBalancaSequence, MalformedWeightAfterTheEmptySignalKeepsTheEmptyReading)
{
    TBalanca b = positional(2, 0);
    b.setFormaEnvioPeso(1);
    b.setPosicaoInicioIndicadorPesagem(1);
    // The signal has replaced the 100 of the previous weighing, so when the next weight is
    // unreadable it is the zero that stays. The old weight must not come back under the new
    // indicator.
    play(b, {
                {"0001 0100.0", true, "0", true},
                {"0001 0100.0", true, "100", true},
                {"0002 0100.0", true, "0", true},
                {"0002 01A0.0", false, "0", true},
            });
}

TEST(TBalancaBracketed, ThreeEqualAnswersMakeAReading)
{
    TBalanca b = bracketed();
    // Weight and stability move at different times. An answer with U clears the flag at once,
    // while the weight waits for the third equal answer, so the flag belongs to the weight only
    // when the frame was processed.
    play(b, {
                {"[123.5]\r\n", false, "0", true},
                {"[123.5]\r\n", false, "0", true},
                {"[123.5]\r\n", true, "123.5", true},
                {"[124.0]", false, "123.5", true}, // a new weight needs three more
                {"[124.0]", false, "123.5", true},
                {"[124.0]", true, "124", true},
                {"[U124.5]", false, "124", false},
                {"[U124.5]", false, "124", false},
                {"[U124.5]", true, "124.5", false},
                {"[-0.5]", false, "124.5", true},
                {"[-0.5]", false, "124.5", true},
                {"[-0.5]", true, "-0.5", true},
            });
}

TEST(TBalancaBracketed, RejectedFramesKeepThePreviousStateAndDoNotCount)
{
    for (const char* reject : {"[12.5][12.5]", "[1.2.3]", "[1U2]", "[UU1]", "[12 5]", "[]", "[kg]"}) {
        SCOPED_TRACE(reject);
        TBalanca b = bracketed();
        // The refused answers come between the second and third good one. They do not break the
        // run, so the next 12.5 is the third; they do not add to it either, or it would have been
        // complete earlier.
        play(b, {
                    {"[12.5]", false, "0", true},
                    {"[12.5]", false, "0", true},
                    {reject, false, "0", true},
                    {reject, false, "0", true},
                    {"[12.5]", true, "12.5", true},
                    {reject, false, "12.5", true},
                });
    }
}

TEST(TBalancaBracketed, RepeatConditionJoinsTheFirstCharacterRule)
{
    // With no U in the answers the first-character rule is met every time, so only the repeat
    // count can hold stability back.
    TBalanca b = bracketed(0, 2);
    std::vector<bool> stable;
    for (int i = 0; i < 6; ++i) {
        b.processarString("[50.0]");
        // Unprocessed answers are left out, so the first entry belongs to the third answer.
        if (b.StringProcessada())
            stable.push_back(b.PesoEstavel());
    }
    // Processed from the third answer on; the repeat count compares with the weight two answers back,
    // so it reaches 2 on the sixth.
    EXPECT_EQ(stable, (std::vector<bool>{false, false, false, true}));
}

TEST(TBalancaGeraStringLeitura, ReturnsTheFrameAfterTheStartCharacterAndKeepsTheRest)
{
    TBalanca b;
    b.setCaracterInicioString(2);
    // With no start character yet, the bytes wait in the buffer. They are dropped once the next
    // call brings a start.
    EXPECT_EQ(b.geraStringLeitura("AB"), QByteArray());
    const QByteArray body = "0123456789012345678901234ABCDE"; // 30 bytes
    // The default window is 25 bytes, counted from the byte after the start. The other 5 stay
    // buffered although no start precedes them.
    EXPECT_EQ(b.geraStringLeitura('\x02' + body), body.left(25));
    EXPECT_EQ(b.StringSerial(), QByteArray("ABCDE"));
}

TEST(TBalancaGeraStringLeitura, SplitChunksAreAssembled)
{
    TBalanca b;
    b.setCaracterInicioString(2);
    b.setTamanhoBuffer(5);
    // Bytes before the start are thrown away, but the start itself stays in the buffer while the
    // frame is incomplete, so the next chunk can complete it.
    EXPECT_EQ(b.geraStringLeitura("xx\x02"
                                  "12"),
              QByteArray());
    EXPECT_EQ(b.StringSerial(), QByteArray("\x02"
                                           "12"));
    // Three more bytes fill the window of 5. The start that follows is kept, and the next call
    // needs only the five bytes after it.
    EXPECT_EQ(b.geraStringLeitura("345\x02"), QByteArray("12345"));
    EXPECT_EQ(b.geraStringLeitura("ABCDE"), QByteArray("ABCDE"));
    EXPECT_EQ(b.StringSerial(), QByteArray());
}

TEST(TBalancaGeraStringLeitura, BufferWithoutStartIsCutToItsLast200Bytes)
{
    TBalanca b;
    b.setCaracterInicioString(2);
    QByteArray noise;
    for (int i = 0; i < 230; ++i)
        noise += char('a' + i % 26);
    EXPECT_EQ(b.geraStringLeitura(noise), QByteArray());
    // The cut keeps the newest bytes and bounds the buffer when the line carries nothing but
    // noise.
    EXPECT_EQ(b.StringSerial(), noise.right(200));
}

TEST(TBalancaGeraStringLeitura, StartCodesAreCharacterCodes)
{
    TBalanca nul; // code 0 by default: the NUL byte starts a frame
    nul.setTamanhoBuffer(3);
    // The length is given because the view would otherwise end at the NUL that is meant to start
    // the frame.
    EXPECT_EQ(nul.geraStringLeitura(QByteArrayView("a\0xyz", 5)), QByteArray("xyz"));

    TBalanca high;
    high.setTamanhoBuffer(3);
    // A plain char can be signed, which would make the byte \xB0 negative; it still has to match
    // the code 0xB0.
    high.setCaracterInicioString(0xB0);
    EXPECT_EQ(high.geraStringLeitura("a\xB0xyz"), QByteArray("xyz"));

    TBalanca wide; // a code beyond one byte never matches, not even its low byte
    wide.setTamanhoBuffer(3);
    wide.setCaracterInicioString(0x102);
    EXPECT_EQ(wide.geraStringLeitura("a\x02xyz"), QByteArray());
}

TEST(TBalancaGeraStringLeitura, AssembledFramesFeedTheParser)
{
    TBalanca b = positional(1, 0);
    b.setCaracterInicioString(2);
    b.setTamanhoBuffer(7);
    // The window of 7 ends before the \x03, so the end character is not part of the frame. The
    // second frame is incomplete and stays in the buffer.
    const QByteArray frame = b.geraStringLeitura("\x02"
                                                 "E001234\x03\x02"
                                                 "E0012");
    ASSERT_EQ(frame, QByteArray("E001234"));
    b.setTamanhoBuffer(0);
    b.processarString(frame);
    EXPECT_EQ(b.Peso(), dec("123.4"));
    EXPECT_TRUE(b.PesoEstavel());
}

// Over TCP: status at 1 and a 7-digit weight at 2 after STX, in the default 25-byte window.
TBalanca tcpPositional()
{
    TBalanca b = positional(1, 0);
    b.setCaracterInicioString(2);
    // The field now ends at position 2 + 7 - 1 = 8. That is the border for the tests below: a
    // start at or before it restarts the frame, a later one does not.
    b.setTamanhoPeso(7);
    return b;
}

// Every frame the stream gives, fed in chunks of the given size as the cycle reads them.
std::vector<QByteArray> framesOf(TBalanca& b, const QByteArray& stream, qsizetype chunk)
{
    // A chunk is handed over once, then the inner loop calls with nothing until no frame is left,
    // since each call returns at most one. The chunk size must be above zero or the outer loop
    // never advances.
    std::vector<QByteArray> frames;
    for (qsizetype at = 0; at < stream.size(); at += chunk)
        for (QByteArray f = b.geraStringLeitura(QByteArrayView(stream).sliced(at, std::min(chunk, stream.size() - at)));
             !f.isEmpty(); f = b.geraStringLeitura({}))
            frames.push_back(f);
    return frames;
}

TEST(TBalancaGeraStringLeitura, FrameThatLostBytesIsDroppedForTheNextOne)
{
    // The first frame lost its last two digits and its end: its weight field runs into the next frame.
    const QByteArray next = "I0001180" + QByteArray(16, ' ') + '\x03';
    // After the first start the second one sits at position 7, inside the weight field that ends
    // at 8, so the frame begins again there. The 25 bytes of next then fill the window exactly.
    const QByteArray stream = "\x02"
                              "E00012\x02" +
                              next;
    // One byte at a time, pieces that split both frames, and everything at once must give the same
    // result: finding the restart may not depend on how the stream was cut.
    for (qsizetype chunk : {qsizetype(1), qsizetype(5), stream.size()}) {
        SCOPED_TRACE(chunk);
        TBalanca b = tcpPositional();
        const std::vector<QByteArray> frames = framesOf(b, stream, chunk);
        ASSERT_EQ(frames, std::vector<QByteArray>{next});
        b.processarString(frames[0]);
        EXPECT_TRUE(b.StringProcessada());
        EXPECT_EQ(b.Peso(), dec("118"));
        EXPECT_FALSE(b.PesoEstavel());
    }
}

TEST(TBalancaGeraStringLeitura, FramesShorterThanTheWindowStillRead)
{
    // 17-byte frames: the next start falls in the window, but after the fields.
    QByteArray stream;
    for (const char* digits : {"0001000", "0001010", "0001020", "0001030", "0001040", "0001050"})
        stream += "\x02"
                  "E" +
                  QByteArray(digits) + "       \x03";
    // The next start is at position 17, well beyond the fields that end at 8, so it does not
    // restart the frame. The window of 25 then takes that start, its E and its seven digits along,
    // and the search finds the third frame next.
    TBalanca b = tcpPositional();
    std::vector<QByteArray> weights;
    for (const QByteArray& frame : framesOf(b, stream, 8)) {
        b.processarString(frame);
        ASSERT_TRUE(b.StringProcessada()) << frame.constData();
        EXPECT_TRUE(b.PesoEstavel());
        weights.push_back(b.Peso().toText());
    }
    // Each window takes the start of the frame after it along: every other frame is read.
    EXPECT_EQ(weights, (std::vector<QByteArray>{"100", "102", "104"}));
}

// The settings that decide how far into a frame the layout reads, and the frame expected from one
// fixed stream.
struct RestartCase
{
    // Becomes the name of the test instance, so it must be unique and made of letters, digits and
    // underscores only.
    const char* name;
    qint16 protocolo;
    qint16 formaEnvio;
    qint16 posicaoPeso;
    qint16 utiliza;
    qint16 posicaoEstab;
    QByteArray frame;
};

class TBalancaRestart : public ::testing::TestWithParam<RestartCase>
{
};

// A start 4 bytes into a 5-byte window: it restarts the frame only where the layout reads that far.
TEST_P(TBalancaRestart, StartInsideThePartReadRestartsTheFrame)
{
    // Counted after the first start, the stream is A, B, C, then the second start at 4. A weight
    // of 2 characters from position 2 ends at 3 and leaves the frame alone; from position 3 it
    // ends at 4 and restarts it. A status at 5 counts only if the mode uses it. An unset weight
    // position, the sequence layout and the bracketed protocol restart in any case.
    const RestartCase c = GetParam();
    TBalanca b;
    b.setCaracterInicioString(2);
    b.setTamanhoBuffer(5);
    b.setProtocoloCapturaPeso(c.protocolo);
    b.setFormaEnvioPeso(c.formaEnvio);
    b.setPosicaoInicioPeso(c.posicaoPeso);
    b.setTamanhoPeso(2);
    b.setUtilizaEstabilizacaoBalanca(c.utiliza);
    b.setPosicaoCaracterEstabilizacao(c.posicaoEstab);
    EXPECT_EQ(b.geraStringLeitura("\x02"
                                  "ABC\x02"
                                  "DEFGH"),
              c.frame);
}

INSTANTIATE_TEST_SUITE_P(Table, TBalancaRestart,
                         ::testing::Values(RestartCase{"FieldsEndBefore", 0, 0, 2, 0, 0,
                                                       "ABC\x02"
                                                       "D"},
                                           RestartCase{"FieldUnset", 0, 0, 0, 0, 0, "DEFGH"},
                                           RestartCase{"FieldEndsOnIt", 0, 0, 3, 0, 0, "DEFGH"},
                                           RestartCase{"StatusAfterIt", 0, 0, 2, 1, 5, "DEFGH"},
                                           RestartCase{"StatusNotUsed", 0, 0, 2, 0, 5,
                                                       "ABC\x02"
                                                       "D"},
                                           RestartCase{"Sequence", 0, 1, 2, 0, 0, "DEFGH"},
                                           RestartCase{"Bracketed", 2, 0, 2, 0, 0, "DEFGH"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TBalancaGeraStringLeitura, LimpaStringSerialDropsTheUnfinishedFrame)
{
    TBalanca b = tcpPositional();
    EXPECT_EQ(b.geraStringLeitura("\x02"
                                  "E000"),
              QByteArray());
    b.LimpaStringSerial();
    EXPECT_EQ(b.StringSerial(), QByteArray());
    // Without its start the rest of the frame is never one.
    EXPECT_EQ(b.geraStringLeitura("1180" + QByteArray(21, ' ')), QByteArray());
}

} // namespace
