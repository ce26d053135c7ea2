#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <compare>
#include <optional>

namespace station {

// An exact decimal number as a scale writes it: mantissa × 10^-scale, at most 18 significant
// digits and 18 decimals. Kept in canonical form (no trailing zero in the mantissa unless the scale
// is 0, zero without sign), so two readings are equal exactly when their values are.
class Decimal
{
public:
    static constexpr int maxDigits = 18;
    static constexpr qint64 maxMantissa = 999'999'999'999'999'999;

    constexpr Decimal() = default;
    // nullopt when the value needs more digits or decimals than the type holds.
    static std::optional<Decimal> fromParts(qint64 mantissa, int scale);
    static Decimal fromInt(int value) { return *fromParts(value, 0); }

    qint64 mantissa() const { return m_mantissa; }
    int scale() const { return m_scale; }
    bool isZero() const { return m_mantissa == 0; }
    bool isNegative() const { return m_mantissa < 0; }

    double toDouble() const;
    // Plain text with "." and no exponent: "245.5", "-0.05", "1000".
    QByteArray toText() const;

    // value × 10^-digits (digits may be negative); nullopt when out of range.
    std::optional<Decimal> shifted(int digits) const;

    friend bool operator==(const Decimal&, const Decimal&) = default;
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

private:
    friend class DecimalAccess;
    constexpr Decimal(qint64 mantissa, int scale) : m_mantissa(mantissa), m_scale(scale) {}

    qint64 m_mantissa = 0;
    int m_scale = 0;
};

// Arithmetic with the rules of the database's numeric type; nullopt on overflow.
std::optional<Decimal> add(const Decimal& a, const Decimal& b);
std::optional<Decimal> subtract(const Decimal& a, const Decimal& b);
// The exact product; nullopt when it needs more digits or decimals than the type holds.
std::optional<Decimal> multiply(const Decimal& a, const Decimal& b);
// round(x, places): halves away from zero; places may be negative (tens, hundreds).
std::optional<Decimal> round(const Decimal& x, int places);
// mod(a, b): truncating division, the remainder keeps the dividend's sign; nullopt when b is 0.
std::optional<Decimal> mod(const Decimal& a, const Decimal& b);

} // namespace station
