/*
 * Table-driven checks of the decimal arithmetic behind a weight: parsing scale text, rounding,
 * remainder, multiplication and the interval rounding of ArredondaPeso. Nearly every check starts
 * from parseScaleNumber, because the other functions take Decimal values, so a parser fault shows
 * up in the later tables as well. Results are mostly compared as text, which pins the normal form
 * too: no trailing zeros, no plus sign and no negative zero. The tests share no state and can run
 * in any order.
 */
#include "devices/arredonda_peso.h"
#include "devices/scale_number.h"

#include <gtest/gtest.h>
#include <string>

using station::Decimal;

namespace {

struct NumberCase
{
    // A std::string rather than a C string, because one row holds an embedded NUL that must count
    // as part of the input.
    std::string text;
    const char* value; // nullptr: not a number
};

class ScaleNumber : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(ScaleNumber, AcceptsWhatTheStationAcceptsAndNothingElse)
{
    const NumberCase c = GetParam();
    // The view is built from pointer and length; a view made from c_str() would end at the NUL,
    // and the "5\0" row would pass as a plain 5.
    const std::optional<Decimal> got =
        station::parseScaleNumber(QByteArrayView(c.text.data(), qsizetype(c.text.size())));
    if (!c.value) {
        // The message is evaluated only when the expectation fails, which is exactly when got
        // holds a value to print.
        EXPECT_FALSE(got) << c.text << " gave " << got->toText().constData();
        return;
    }
    // ASSERT, not EXPECT: the next line dereferences got, so the test has to stop here when it is
    // empty.
    ASSERT_TRUE(got) << c.text;
    EXPECT_EQ(got->toText(), QByteArray(c.value));
}

// Size limits apply to the digits that matter, not to those written: leading zeros are free, and
// 1.5 followed by a long run of zeros passes though it has more than 18 decimals. 18 significant
// digits or 18 decimals fit, 19 do not.
INSTANTIATE_TEST_SUITE_P(
    Table, ScaleNumber,
    ::testing::Values(NumberCase{"245.5", "245.5"}, NumberCase{"  1234  ", "1234"}, NumberCase{"-0.5", "-0.5"},
                      NumberCase{"+3", "3"}, NumberCase{"5.", "5"}, NumberCase{".5", "0.5"}, NumberCase{"-0", "0"},
                      NumberCase{"000000000000000000000000123.4500", "123.45"},
                      NumberCase{"999999999999999999", "999999999999999999"},
                      NumberCase{"1.500000000000000000000", "1.5"},
                      NumberCase{"0.000000000000000001", "0.000000000000000001"},
                      // not numbers for the station
                      NumberCase{"", nullptr}, NumberCase{"   ", nullptr}, NumberCase{".", nullptr},
                      NumberCase{"-", nullptr}, NumberCase{"inf", nullptr}, NumberCase{"nan", nullptr},
                      NumberCase{"0x1A", nullptr}, NumberCase{"1e3", nullptr}, NumberCase{"1,5", nullptr},
                      NumberCase{"1,234.5", nullptr}, NumberCase{"1 234", nullptr}, NumberCase{"\t5", nullptr},
                      NumberCase{"5\r", nullptr}, NumberCase{"1.2.3", nullptr}, NumberCase{"--5", nullptr},
                      NumberCase{"- 5", nullptr}, NumberCase{std::string("5\0", 2), nullptr},
                      NumberCase{"\xEF\xBC\x91", nullptr},            // a full-width digit one
                      NumberCase{"1000000000000000000", nullptr},     // 19 significant digits
                      NumberCase{"0.0000000000000000001", nullptr})); // 19 decimals

// The first separator is the decimal mark, so "1,5" is 15 with one decimal. The second is not
// skipped as a grouping mark: "1.234,5" is refused whole instead of being read as 1234.5.
TEST(ScaleNumber, UsesTheSeparatorsItIsGiven)
{
    const station::ScaleSeparators comma{',', '.'};
    EXPECT_EQ(station::parseScaleNumber("1,5", comma), Decimal::fromParts(15, 1));
    EXPECT_FALSE(station::parseScaleNumber("1.5", comma));
    EXPECT_FALSE(station::parseScaleNumber("1.234,5", comma));
}

TEST(SomenteNumeros, KeepsOnlyTheAsciiDigits)
{
    // The literal is split because a hex escape takes in every hex digit after it: "\x004" would
    // be one character. The length of 10 is explicit so that the view runs past the NUL.
    EXPECT_EQ(SomenteNumeros(QByteArrayView("a1 2.3\x00"
                                            "4\xB5"
                                            "5",
                                            10)),
              QByteArray("12345"));
    EXPECT_EQ(SomenteNumeros(""), QByteArray());
}

struct RoundCase
{
    const char* value;
    int places;
    const char* rounded;
};

class DecimalRound : public ::testing::TestWithParam<RoundCase>
{
};

TEST_P(DecimalRound, HalvesAwayFromZero)
{
    const RoundCase c = GetParam();
    // The parse result is dereferenced unchecked, so each value in the table must be a valid
    // number. Negative places round left of the point: 155 at -1 gives 160.
    EXPECT_EQ(station::round(*station::parseScaleNumber(c.value), c.places)->toText(), QByteArray(c.rounded));
}

INSTANTIATE_TEST_SUITE_P(Table, DecimalRound,
                         ::testing::Values(RoundCase{"123.45", 1, "123.5"}, RoundCase{"-123.45", 1, "-123.5"},
                                           RoundCase{"2.5", 0, "3"}, RoundCase{"-2.5", 0, "-3"},
                                           RoundCase{"123.44", 1, "123.4"}, RoundCase{"123.4", 3, "123.4"},
                                           RoundCase{"155", -1, "160"}, RoundCase{"0.049", 1, "0"}));

// The quotient is cut towards zero: 123.3 is 616 x 0.2 plus 0.1, and -123.3 leaves -0.1 rather
// than a positive 0.1. A zero divisor gives an empty result.
TEST(DecimalMod, KeepsTheDividendsSign)
{
    const auto d = [](const char* t) { return *station::parseScaleNumber(t); };
    EXPECT_EQ(station::mod(d("123.3"), d("0.2"))->toText(), QByteArray("0.1"));
    EXPECT_EQ(station::mod(d("-123.3"), d("0.2"))->toText(), QByteArray("-0.1"));
    EXPECT_EQ(station::mod(d("123.5"), d("0.5"))->toText(), QByteArray("0"));
    EXPECT_FALSE(station::mod(d("1"), d("0")));
}

struct IntervalCase
{
    int decimais;
    int intervalo;
    const char* peso;
    const char* result;
};

class ArredondaPesoTable : public ::testing::TestWithParam<IntervalCase>
{
};

// The interval rows agree with rounding to the decimals first: at interval 2 with one decimal,
// 123.25 becomes 123.3, whose odd last digit takes it to 123.4. There is no error result to test
// for; unsupported settings return the weight as it came.
TEST_P(ArredondaPesoTable, MatchesTheDatabaseRounding)
{
    const IntervalCase c = GetParam();
    EXPECT_EQ(ArredondaPeso(c.decimais, c.intervalo, *station::parseScaleNumber(c.peso)).toText(),
              QByteArray(c.result));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArredondaPesoTable,
    ::testing::Values(
        // interval 5, one decimal: on the half kilogram, else whole kilograms
        IntervalCase{1, 5, "123.5", "123.5"}, IntervalCase{1, 5, "123.4", "123"}, IntervalCase{1, 5, "123.7", "124"},
        IntervalCase{1, 5, "123.46", "123.5"}, IntervalCase{1, 5, "123.74", "124"}, IntervalCase{2, 5, "1.23", "1.2"},
        IntervalCase{2, 5, "1.25", "1.25"},
        // interval 2: odd last digits go up by the remainder
        IntervalCase{1, 2, "123.3", "123.4"}, IntervalCase{1, 2, "123.4", "123.4"},
        IntervalCase{1, 2, "-123.3", "-123.4"}, IntervalCase{0, 2, "123", "124"}, IntervalCase{1, 2, "123.25", "123.4"},
        // interval 1: rounded to the decimals, halves away from zero
        IntervalCase{1, 1, "123.45", "123.5"}, IntervalCase{1, 1, "123.44", "123.4"}, IntervalCase{0, 1, "-0.5", "-1"},
        // settings it does not handle leave the weight alone
        IntervalCase{1, 3, "123.45", "123.45"}, IntervalCase{0, 5, "123.4", "123.4"},
        IntervalCase{4, 5, "123.4", "123.4"}, IntervalCase{1, 10, "123.45", "123.45"},
        IntervalCase{30, 2, "1.5", "1.5"}));

} // namespace

// The decimals of the factors add up: 9 and 9 give 18, which still fits, while 9 and 10 give 19
// and an empty result. The 13-digit factor times 1000000 overflows in the same way through its 19
// digits.
TEST(DecimalArithmetic, MultiplyIsExactOrSaysItDoesNotFit)
{
    struct Caso
    {
        const char* a;
        const char* b;
        const char* produto; // nullptr: does not fit
    } casos[] = {
        {"250.3", "2.5", "625.75"}, {"-1.5", "2", "-3"}, {"0", "123.456", "0"},
        {"0.000000001", "0.000000001", "0.000000000000000001"},
        {"0.000000001", "0.0000000001", nullptr}, // 19 decimals
        {"9999999999999", "1000000", nullptr},    // 19 digits
    };
    for (const Caso& c : casos) {
        const auto a = station::parseScaleNumber(c.a);
        const auto b = station::parseScaleNumber(c.b);
        // Both factors must have parsed before they are dereferenced.
        ASSERT_TRUE(a && b);
        const std::optional<station::Decimal> p = station::multiply(*a, *b);
        // A missing product is compared as the text "none", so the check fails with a readable
        // message instead of dereferencing an empty optional.
        if (!c.produto)
            EXPECT_FALSE(p) << c.a << " x " << c.b;
        else
            EXPECT_EQ(p ? p->toText() : QByteArray("none"), QByteArray(c.produto)) << c.a << " x " << c.b;
    }
}
