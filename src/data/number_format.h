#pragma once

#include <QChar>
#include <QString>

// Numbers as the station writes and reads them. The separators are process-wide: the station sets
// them (the weighing screen switches to "." and ","), never the C locale or the desktop's locale.
namespace station {

QChar decimalSeparator();
QChar thousandSeparator();
// Both must differ; the default is a Brazilian workstation: ',' for decimals and '.' for thousands.
void setSeparators(QChar decimal, QChar thousand);

// Fixed notation with `decimals` decimals and no thousand separators: 1234,50.
QString formatFixed(double value, int decimals);
// As formatFixed, with thousand separators: 1.234,50.
QString formatNumber(double value, int decimals);

// Reads what the station accepts and nothing else: blanks around, an optional sign, digits and at
// most one decimal separator of the current setting, at least one digit. No thousand separators,
// exponent, hexadecimal, inf or nan. Returns 0 with *ok false otherwise.
double parseNumber(const QString& text, bool* ok = nullptr);

} // namespace station
