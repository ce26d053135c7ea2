#include "devices/decimal.h"

#include <cstdlib>

namespace station {

namespace {

using Wide = __int128;

constexpr int maxScale = Decimal::maxDigits;
// Large enough for both operands of an operation brought to a common scale.
constexpr int maxWideShift = 36;

Wide pow10(int n)
{
    Wide p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

Wide absWide(Wide v)
{
    return v < 0 ? -v : v;
}

} // namespace

class DecimalAccess
{
public:
    // Brings a wide mantissa/scale pair to canonical form, or nullopt when it does not fit.
    static std::optional<Decimal> normalise(Wide mantissa, int scale)
    {
        while (scale > 0 && mantissa % 10 == 0) {
            mantissa /= 10;
            --scale;
        }
        if (mantissa == 0)
            return Decimal();
        while (scale < 0) {
            if (absWide(mantissa) > Decimal::maxMantissa)
                return std::nullopt;
            mantissa *= 10;
            ++scale;
        }
        if (scale > maxScale || absWide(mantissa) > Decimal::maxMantissa)
            return std::nullopt;
        return Decimal(static_cast<qint64>(mantissa), scale);
    }
};

namespace {

std::optional<Decimal> normalise(Wide mantissa, int scale)
{
    return DecimalAccess::normalise(mantissa, scale);
}

// Both mantissas at the larger scale (exact: at most 18 + 18 digits fit in 128 bits).
struct Aligned
{
    Wide a;
    Wide b;
    int scale;
};

Aligned align(const Decimal& a, const Decimal& b)
{
    const int scale = std::max(a.scale(), b.scale());
    return {Wide(a.mantissa()) * pow10(scale - a.scale()), Wide(b.mantissa()) * pow10(scale - b.scale()), scale};
}

} // namespace

std::optional<Decimal> Decimal::fromParts(qint64 mantissa, int scale)
{
    return normalise(mantissa, scale);
}

double Decimal::toDouble() const
{
    // Both operands are exact doubles up to 2^53 and 10^22, so the quotient is correctly rounded.
    return static_cast<double>(m_mantissa) / static_cast<double>(pow10(m_scale));
}

QByteArray Decimal::toText() const
{
    QByteArray digits = QByteArray::number(m_mantissa < 0 ? -m_mantissa : m_mantissa);
    if (m_scale > 0) {
        if (digits.size() <= m_scale)
            digits.prepend(QByteArray(m_scale - digits.size() + 1, '0'));
        digits.insert(digits.size() - m_scale, '.');
    }
    if (m_mantissa < 0)
        digits.prepend('-');
    return digits;
}

std::optional<Decimal> Decimal::shifted(int digits) const
{
    if (isZero())
        return *this;
    if (digits > maxWideShift || digits < -maxWideShift)
        return std::nullopt;
    return normalise(m_mantissa, m_scale + digits);
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b)
{
    const Aligned x = align(a, b);
    return x.a <=> x.b;
}

std::optional<Decimal> add(const Decimal& a, const Decimal& b)
{
    const Aligned x = align(a, b);
    return normalise(x.a + x.b, x.scale);
}

std::optional<Decimal> subtract(const Decimal& a, const Decimal& b)
{
    const Aligned x = align(a, b);
    return normalise(x.a - x.b, x.scale);
}

std::optional<Decimal> multiply(const Decimal& a, const Decimal& b)
{
    // 18 + 18 digits fit in 128 bits.
    return normalise(Wide(a.mantissa()) * Wide(b.mantissa()), a.scale() + b.scale());
}

std::optional<Decimal> round(const Decimal& x, int places)
{
    if (places >= x.scale())
        return x;
    const int drop = x.scale() - places; // digits to remove, > 0
    if (drop > maxWideShift)
        return Decimal();
    const Wide unit = pow10(drop);
    const Wide m = x.mantissa();
    Wide q = m / unit;
    const Wide r = absWide(m % unit);
    if (2 * r >= unit)
        q += m < 0 ? -1 : 1;
    return normalise(q, places);
}

std::optional<Decimal> mod(const Decimal& a, const Decimal& b)
{
    if (b.isZero())
        return std::nullopt;
    const Aligned x = align(a, b);
    return normalise(x.a % x.b, x.scale); // C++ keeps the dividend's sign, as numeric mod does
}

} // namespace station
