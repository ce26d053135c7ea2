#include "devices/scale_number.h"

QByteArray SomenteNumeros(QByteArrayView text)
{
    QByteArray digits;
    digits.reserve(text.size());
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

namespace station {

std::optional<Decimal> parseScaleNumber(QByteArrayView text, ScaleSeparators separators)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;

    bool negative = false;
    if (begin < end && (text[begin] == '-' || text[begin] == '+')) {
        negative = text[begin] == '-';
        ++begin;
    }

    // Collect the significant digits: leading zeros of the whole part and trailing zeros of the
    // fraction carry no information and must not count against the 18 digits.
    qint64 mantissa = 0;
    int significant = 0;
    int scale = 0;
    int pendingZeros = 0; // zeros seen after the last non-zero digit, not yet in the mantissa
    bool anyDigit = false;
    bool inFraction = false;
    for (qsizetype i = begin; i < end; ++i) {
        const char c = text[i];
        if (c == separators.decimal && !inFraction) {
            inFraction = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        anyDigit = true;
        if (inFraction)
            ++scale;
        if (c == '0') {
            if (significant > 0)
                ++pendingZeros;
            continue;
        }
        if (significant + pendingZeros + 1 > Decimal::maxDigits)
            return std::nullopt;
        for (; pendingZeros > 0; --pendingZeros, ++significant)
            mantissa *= 10;
        mantissa = mantissa * 10 + (c - '0');
        ++significant;
    }
    if (!anyDigit)
        return std::nullopt;
    // Zeros after the last non-zero digit: in the whole part they multiply, in the fraction they
    // only lengthen the scale (which canonical form strips again).
    int exponent = -scale;
    exponent += pendingZeros;
    return Decimal::fromParts(negative ? -mantissa : mantissa, -exponent);
}

} // namespace station
