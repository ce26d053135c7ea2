/*
 * Works out what a key does to a numeric text without touching a widget: text, caret and selection
 * go in, an action and the new state come out. numEditKey() first refuses what does not fit, then
 * sends the minus to toggleSign() and the separator to decimalKey(), and handles digits and
 * pasting itself. The value, and with it the sign, is read from the text by numEditValue().
 */
#include "screens/base/num_edit_keys.h"

#include "data/number_format.h"

namespace station {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool allSelected(const NumEditText& e)
{
    return e.selLength > 0 && e.selLength >= e.text.size();
}

// The text with the selection removed, as an insertion would leave it.
NumEditText withoutSelection(NumEditText e)
{
    if (e.selLength > 0) {
        // "12.50" with "2." selected becomes "150" with the caret at 1.
        e.text.remove(e.selStart, e.selLength);
        e.cursor = e.selStart;
        e.selLength = 0;
    }
    e.selStart = e.cursor;
    return e;
}

NumEditText inserted(const NumEditText& in, QChar c)
{
    NumEditText e = withoutSelection(in);
    e.text.insert(e.cursor, c);
    ++e.cursor;
    e.selStart = e.cursor;
    return e;
}

NumKeyResult done(const NumEditText& e)
{
    return {NumKeyResult::Done, e};
}

NumKeyResult toggleSign(const NumEditText& in, double value)
{
    NumEditText e = in;
    // Caret and selection move with the text: "12.50" with the caret at 2 becomes "-12.50" with
    // the caret at 3, and the next minus reverses it. A value of 0 stays unsigned.
    if (value > 0) {
        e.text.prepend(QLatin1Char('-'));
        ++e.cursor;
        ++e.selStart;
    } else if (value < 0) {
        e.text.remove(0, 1);
        e.cursor = qMax(0, e.cursor - 1);
        e.selStart = qMax(0, e.selStart - 1);
    }
    return done(e);
}

NumKeyResult decimalKey(const NumEditText& in, int decimals, QChar sep)
{
    const qsizetype existing = in.text.indexOf(sep);
    // A second separator is not inserted; the caret jumps behind the existing one, from 1 to 3 in
    // "12.50". With everything selected the old one is about to be replaced, so it does not count.
    if (existing >= 0 && !allSelected(in)) {
        NumEditText e = in;
        e.cursor = int(existing) + 1;
        e.selStart = e.cursor;
        e.selLength = 0;
        return done(e);
    }
    NumEditText e = withoutSelection(in);
    // Digits right of the caret become the decimals, so the surplus is cut: "12345" with the caret
    // at 2 and 2 decimals gives "12.34".
    if (e.text.size() - e.cursor > decimals)
        e.text.truncate(e.cursor + decimals);
    return done(inserted(e, sep));
}

} // namespace

double numEditValue(const QString& text, QChar sep)
{
    // The leading zero makes ".5" read as "0.5" and an empty text as 0.
    QString built = QStringLiteral("0");
    bool separator = false;
    for (QChar c : text) {
        if (isAsciiDigit(c)) {
            built += c;
        } else if (c == sep && !separator) {
            built += c;
            separator = true;
        }
    }
    // parseNumber reads the station's separator; the edit may use another one in its own rules.
    if (sep != decimalSeparator())
        built.replace(sep, decimalSeparator());
    double value = parseNumber(built);
    // A lone "-" leaves "0" unchanged and stays a plain zero.
    if (built != QLatin1String("0") && text.startsWith(QLatin1Char('-')))
        value = -value;
    return value;
}

NumKeyResult numEditKey(const NumEditText& in, NumKey key, QChar typed, int decimals, QChar sep)
{
    QChar c = typed;
    if (key == NumKey::Character) {
        if (c == QLatin1Char(',') || c == QLatin1Char('.'))
            c = sep;
        // A default result means Refuse and carries an empty text, so its edit must not be
        // applied.
        if (!isAsciiDigit(c) && c != QLatin1Char('-') && c != sep)
            return {};
    }
    const double value = numEditValue(in.text, sep);
    // Nothing goes in front of the sign.
    if (value < 0 && in.cursor == 0 && in.selLength == 0 && !(key == NumKey::Character && c == QLatin1Char('-')))
        return {};
    if (key == NumKey::Character && c == sep && decimals == 0)
        return {};

    if (key == NumKey::Character && c == QLatin1Char('-')) {
        // Replaces the whole text with "-", ready for a new negative number.
        if (allSelected(in))
            return done(inserted(in, c));
        return toggleSign(in, value);
    }
    if (key == NumKey::Character && c == sep)
        return decimalKey(in, decimals, sep);

    NumEditText e = in;
    // Full decimals: a key that inserts overwrites from the right, and nothing goes after the end.
    if (key == NumKey::Character || key == NumKey::Paste) {
        const qsizetype at = e.text.indexOf(sep);
        // With 2 decimals, typing 7 in "12.50" at caret 3 drops the last 0 and gives "12.75"; at
        // caret 5 it is refused. A selection makes its own room, so nothing is dropped then.
        if (at >= 0 && e.cursor > at && e.selLength == 0 && e.text.size() - at - 1 >= decimals) {
            if (e.cursor >= e.text.size())
                return {};
            e.text.chop(1);
        }
    }
    if (key == NumKey::Character)
        return done(inserted(e, c));
    return {NumKeyResult::PassOn, e};
}

} // namespace station
