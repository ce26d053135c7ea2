/*
 * Turns doubles into station text and back, using one pair of separators held in two file-level
 * variables. formatFixed() lets Qt round and write with '.', then swaps that point for the current
 * decimal separator; formatNumber() adds the grouping to its result. parseNumber() goes the other
 * way, rebuilding a plain '.' text for std::from_chars. Since the separators are read on each
 * call, a text written under one setting may not parse under another.
 */
#include "data/number_format.h"

#include <QByteArray>
#include <charconv>
#include <cmath>

namespace station {

namespace {
QChar g_decimal = QLatin1Char(',');
QChar g_thousand = QLatin1Char('.');

// A fixed text without a sign when every digit is zero: -0,00 is not a number anybody typed.
QString dropNegativeZero(QString text)
{
    if (text.startsWith(QLatin1Char('-'))) {
        bool allZero = true;
        for (QChar c : QStringView(text).mid(1))
            if (c.isDigit() && c != QLatin1Char('0'))
                allZero = false;
        if (allZero)
            text.remove(0, 1);
    }
    return text;
}

int clampDecimals(int decimals)
{
    return decimals < 0 ? 0 : (decimals > 255 ? 255 : decimals);
}
} // namespace

QChar decimalSeparator()
{
    return g_decimal;
}

QChar thousandSeparator()
{
    return g_thousand;
}

void setSeparators(QChar decimal, QChar thousand)
{
    // A refused pair leaves the old one in place without notice. Equal separators or a digit would
    // break formatNumber(), which finds the end of the integer part by searching for the decimal
    // separator.
    if (decimal == thousand || decimal.isDigit() || thousand.isDigit())
        return;
    g_decimal = decimal;
    g_thousand = thousand;
}

QString formatFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString();
    // The sign is checked after rounding, since rounding can create the zero: -0.004 with 2
    // decimals becomes "-0.00", then "0.00".
    QString text = dropNegativeZero(QString::number(value, 'f', clampDecimals(decimals)));
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        text[dot] = g_decimal;
    return text;
}

QString formatNumber(double value, int decimals)
{
    const QString fixed = formatFixed(value, decimals);
    const qsizetype sign = fixed.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype intEnd = fixed.indexOf(g_decimal);
    if (intEnd < 0)
        intEnd = fixed.size();
    QString out = fixed.left(sign);
    const qsizetype digits = intEnd - sign;
    for (qsizetype i = 0; i < digits; ++i) {
        // digits - i counts the integer digits still to write. For -1234.5 with 2 decimals there
        // are 4, so the separator lands before i = 1 and gives -1.234,50.
        if (i > 0 && (digits - i) % 3 == 0)
            out += g_thousand;
        out += fixed[sign + i];
    }
    out += QStringView(fixed).mid(intEnd);
    return out;
}

double parseNumber(const QString& text, bool* ok)
{
    if (ok)
        *ok = false;
    const QString t = text.trimmed();
    QByteArray plain; // sign, digits and '.', for from_chars
    plain.reserve(t.size());
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        if (t[i] == QLatin1Char('-'))
            plain += '-';
        ++i;
    }
    bool separator = false;
    bool digit = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            plain += char(c.unicode());
            digit = true;
        } else if (c == g_decimal && !separator) {
            plain += '.';
            separator = true;
        } else {
            // Grouped text ends here too: with the default separators "1.234,50" is refused at its
            // '.', while the formatFixed() form "1234,50" is read.
            return 0;
        }
    }
    if (!digit)
        return 0;
    double value = 0;
    const char* begin = plain.constData();
    const auto r = std::from_chars(begin, begin + plain.size(), value, std::chars_format::fixed);
    // An out-of-range value sets ec, and a partly read text leaves ptr short of the end; both
    // count as failure.
    if (r.ec != std::errc() || r.ptr != begin + plain.size())
        return 0;
    if (ok)
        *ok = true;
    return value == 0 ? 0.0 : value; // no negative zero
}

} // namespace station
