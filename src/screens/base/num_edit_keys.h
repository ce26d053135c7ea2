#pragma once

#include <QChar>
#include <QString>

// The typing rules of the numeric edit, apart from the widget so that they can be checked on
// their own.
namespace station {

struct NumEditText
{
    QString text;
    int cursor = 0;
    int selStart = 0;
    int selLength = 0;

    bool operator==(const NumEditText&) const = default;
};

enum class NumKey
{
    Character, // a typed character (digits, signs, separators, control characters)
    Backspace,
    Copy,
    Paste,
    Cut,
};

struct NumKeyResult
{
    enum Action
    {
        Refuse, // beep, nothing changes
        Done,   // `edit` is the text after the key
        PassOn, // `edit` is the text the edit's own handling of the key starts from
    };
    Action action = Refuse;
    NumEditText edit;
};

// The value of an edit text: every digit and the first decimal separator, other characters
// skipped; negative when the text starts with '-' and holds a digit or a separator.
double numEditValue(const QString& text, QChar decimalSeparator);

// What a key does to the edit: the filter (digits, '-', ',', '.', Backspace and the clipboard keys;
// only '-' in front of the sign; no separator without decimals), the sign toggle, the jump to the
// decimal separator and the overwriting of full decimals from the right.
NumKeyResult numEditKey(const NumEditText& in, NumKey key, QChar typed, int decimals, QChar decimalSeparator);

} // namespace station
