#pragma once

#include "devices/decimal.h"

// The scale interval rounding, computed exactly as the database's numeric round and mod would
// (halves away from zero, the remainder with the dividend's sign), without a statement per frame.
// Only intervals 1, 2 and 5 are handled, 5 only with 1 to 3 decimals; any other setting returns the
// weight as it is.
station::Decimal ArredondaPeso(int decimais, int intervalo, const station::Decimal& peso);
