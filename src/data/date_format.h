#pragma once

#include <QDate>
#include <QString>

// The process's short date format: dates the station writes or reads as text (captions, report
// headings, messages) use it. Start-up sets it to day/month/four-digit year.
namespace station {

QString shortDateFormat(); // Qt notation, "dd/MM/yyyy"
void setShortDateFormat(const QString& format);
QString formatDate(const QDate& date); // empty for an invalid date
QDate parseDate(const QString& text);  // invalid when the text does not match

} // namespace station
