#pragma once

#include "devices/decimal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

// The text with every byte other than the digits 0 to 9 dropped.
QByteArray SomenteNumeros(QByteArrayView text);

namespace station {

// The process-wide separators in force while a scale text is read. The weighing screen always
// sets "." and ","; they are passed in so that reading device text depends on nothing global.
struct ScaleSeparators
{
    char decimal = '.';
    char thousand = ',';
};

// Reads a number out of device text as the station converts it: blanks around, an optional sign,
// digits with at most one decimal separator, at least one digit. Nothing else: no thousand
// separator, exponent, hexadecimal, inf or nan, and no other white space than the blank. A value
// with more significant digits or decimals than a Decimal holds is not a reading either.
std::optional<Decimal> parseScaleNumber(QByteArrayView text, ScaleSeparators separators = {});

} // namespace station
