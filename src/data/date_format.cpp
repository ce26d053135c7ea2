/*
 * Keeps one process-wide date pattern in a function-local static, built on first use, so that the
 * setter, formatting and parsing share it.
 */
#include "data/date_format.h"

namespace station {

namespace {
QString& format()
{
    static QString f = QStringLiteral("dd/MM/yyyy");
    return f;
}
} // namespace

QString shortDateFormat()
{
    return format();
}

void setShortDateFormat(const QString& f)
{
    format() = f;
}

QString formatDate(const QDate& date)
{
    return date.isValid() ? date.toString(format()) : QString();
}

QDate parseDate(const QString& text)
{
    return QDate::fromString(text.trimmed(), format());
}

} // namespace station
