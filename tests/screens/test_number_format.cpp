/*
 * Checks text formatting and parsing of doubles under two opposite separator conventions. The
 * separators are shared state outside the tests, so each test first creates a guard holding the
 * pair in force and then sets its own. The expected strings are valid only for the pair set at the
 * top of their test.
 */
#include "data/number_format.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Must be declared before the test's own setSeparators call: it captures the pair when constructed
// and restores it on scope exit.
struct SeparatorsGuard
{
    QChar dec = station::decimalSeparator();
    QChar thou = station::thousandSeparator();
    ~SeparatorsGuard() { station::setSeparators(dec, thou); }
};

struct FormatCase
{
    double value;
    int decimals;
    const char* fixed;
    const char* number;
};

TEST(NumberFormat, WritesWithTheStationSeparators)
{
    SeparatorsGuard keep;
    station::setSeparators(QLatin1Char(','), QLatin1Char('.'));
    // Rounding comes before grouping and sign: 999.999 with 2 decimals becomes 1000,00 and so
    // gains a separator in 1.000,00, while -0.001 rounds to zero and drops its minus.
    const FormatCase cases[] = {
        {0, 2, "0,00", "0,00"},
        {1234.5, 2, "1234,50", "1.234,50"},
        {-1234567.891, 3, "-1234567,891", "-1.234.567,891"},
        {999.999, 2, "1000,00", "1.000,00"},
        {123, 0, "123", "123"},
        {-0.001, 2, "0,00", "0,00"}, // no "-0,00"
        {250.1, 1, "250,1", "250,1"},
        {100000, 0, "100000", "100.000"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(station::formatFixed(c.value, c.decimals), QString::fromUtf8(c.fixed)) << c.value;
        EXPECT_EQ(station::formatNumber(c.value, c.decimals), QString::fromUtf8(c.number)) << c.value;
    }
}

TEST(NumberFormat, FollowsTheWeighingScreenSeparators)
{
    SeparatorsGuard keep;
    station::setSeparators(QLatin1Char('.'), QLatin1Char(','));
    EXPECT_EQ(station::formatNumber(1234.5, 2), QStringLiteral("1,234.50"));
    EXPECT_EQ(station::formatFixed(1234.5, 1), QStringLiteral("1234.5"));
    bool ok = false;
    EXPECT_DOUBLE_EQ(station::parseNumber(QStringLiteral("12.75"), &ok), 12.75);
    EXPECT_TRUE(ok);
    // The thousand separator is not skipped when reading, so 12,75 is refused here rather than
    // read as 1275.
    station::parseNumber(QStringLiteral("12,75"), &ok);
    EXPECT_FALSE(ok);
}

struct ParseCase
{
    const char* text;
    bool ok;
    double value;
};

TEST(NumberFormat, ReadsOnlyWhatTheStationAccepts)
{
    SeparatorsGuard keep;
    station::setSeparators(QLatin1Char(','), QLatin1Char('.'));
    const ParseCase cases[] = {
        {"12,5", true, 12.5}, {"-12,5", true, -12.5}, {"+3", true, 3},     {" 7 ", true, 7},   {",5", true, 0.5},
        {"5,", true, 5},      {"0", true, 0},         {"-0", true, 0},     {"", false, 0},     {"-", false, 0},
        {",", false, 0},      {"1.234,5", false, 0},  {"1,2,3", false, 0}, {"12.5", false, 0}, {"1e5", false, 0},
        {"0x1A", false, 0},   {"inf", false, 0},      {"nan", false, 0},   {"12a", false, 0},  {"--1", false, 0},
        {"1 000", false, 0},
    };
    for (const ParseCase& c : cases) {
        // Starting from the opposite of the expected flag makes a case fail if parseNumber leaves
        // ok unwritten.
        bool ok = !c.ok;
        const double v = station::parseNumber(QString::fromUtf8(c.text), &ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        // The comparison above treats 0.0 and -0.0 as equal, so the sign needs its own check,
        // notably for the text "-0".
        if (c.value == 0) {
            EXPECT_FALSE(std::signbit(v)) << c.text << " gives no negative zero";
        }
    }
}

TEST(NumberFormat, SeparatorsMustDiffer)
{
    SeparatorsGuard keep;
    station::setSeparators(QLatin1Char(','), QLatin1Char('.'));
    // An equal pair is ignored as a whole: both separators keep the values from the call before.
    station::setSeparators(QLatin1Char('.'), QLatin1Char('.'));
    EXPECT_EQ(station::decimalSeparator(), QLatin1Char(','));
    EXPECT_EQ(station::thousandSeparator(), QLatin1Char('.'));
}

} // namespace
