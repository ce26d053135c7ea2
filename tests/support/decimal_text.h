#pragma once

#include "devices/decimal.h"
#include "devices/scale_number.h"

#include <ostream>

namespace station {
// Readable failures.
inline void PrintTo(const Decimal& d, std::ostream* os)
{
    *os << d.toText().constData();
}
} // namespace station

// A decimal written as text in a test: dec("245.5").
inline station::Decimal dec(const char* text)
{
    return *station::parseScaleNumber(text);
}
