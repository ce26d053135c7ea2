#pragma once

#include <QString>
#include <QStringList>

namespace db {

// A statement written as a raw string literal, as the lines a query keeps: the blank lines that
// open and close the literal are dropped.
inline QStringList sqlLines(const char* text)
{
    QStringList out = QString::fromUtf8(text).split(QLatin1Char('\n'));
    while (!out.isEmpty() && out.constFirst().trimmed().isEmpty())
        out.removeFirst();
    while (!out.isEmpty() && out.constLast().trimmed().isEmpty())
        out.removeLast();
    return out;
}

// The same as one text.
inline QString sqlText(const char* text)
{
    return sqlLines(text).join(QLatin1Char('\n'));
}

} // namespace db
