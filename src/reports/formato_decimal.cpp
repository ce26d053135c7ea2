/*
 * Converts between text and station::Decimal, formatting from the mantissa's decimal digits so
 * that no binary fraction enters the printed value.
 */
#include "reports/formato_decimal.h"

#include "data/errors.h"
#include "devices/scale_number.h"

#include <QCoreApplication>

namespace reports {

station::Decimal decimalDeTexto(const QByteArray& texto)
{
    // Blank text counts as a default Decimal; only text that has content and cannot be parsed
    // throws.
    if (texto.trimmed().isEmpty())
        return {};
    const std::optional<station::Decimal> d = station::parseScaleNumber(texto);
    if (!d)
        throw db::Error(
            QCoreApplication::translate("reports", "Valor numérico inválido: %1").arg(QString::fromLatin1(texto)));
    return *d;
}

QString formataDecimal(const station::Decimal& valor, int casas, int inteiros, bool milhar)
{
    const std::optional<station::Decimal> r = station::round(valor, casas);
    // round() only fails beyond 18 digits, far outside any weight.
    const station::Decimal v = r.value_or(valor);
    // The digits carry no point yet: mantissa 125 at scale 1 with casas 3 is filled to "12500",
    // later split as 12.500.
    QByteArray digitos = QByteArray::number(qAbs(v.mantissa()));
    for (int s = v.scale(); s < casas; ++s)
        digitos += '0';
    // Guarantees inteiros digits before the point: "5" with casas 1 and inteiros 3 becomes "0005",
    // printed as 000.5.
    while (digitos.size() < casas + inteiros)
        digitos.prepend('0');
    QString inteira = QString::fromLatin1(digitos.left(digitos.size() - casas));
    if (milhar)
        for (qsizetype i = inteira.size() - 3; i > 0; i -= 3)
            inteira.insert(i, QLatin1Char(','));
    QString texto = inteira;
    if (casas > 0)
        texto += QLatin1Char('.') + QString::fromLatin1(digitos.right(casas));
    return v.isNegative() ? QLatin1Char('-') + texto : texto;
}

} // namespace reports
