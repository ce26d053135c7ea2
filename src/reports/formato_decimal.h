#pragma once

#include "devices/decimal.h"

#include <QByteArray>
#include <QString>

// Weights of the page reports as the database stored and summed them: read from the numeric's own
// text and printed from it, never through a binary double.
namespace reports {

// A numeric column's text ("238.50", "-3.2"); empty (null) is 0. Throws db::Error on anything else,
// which the database never sends for a numeric.
station::Decimal decimalDeTexto(const QByteArray& texto);

// The value rounded (halves away from zero) to `casas` decimals, at least `inteiros` integer digits
// ("000.00" is 3, 2), the point before the decimals and, when `milhar`, a comma between thousands
// ("##,###,##0.00"). A value wider than its pattern prints in full.
QString formataDecimal(const station::Decimal& valor, int casas, int inteiros = 1, bool milhar = false);

} // namespace reports
