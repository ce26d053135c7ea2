/*
 * Rounds a weight to the given decimals and, when that is off the step, moves it onto the step; a
 * setting it does not handle or a result out of range gives back the original weight.
 */
#include "devices/arredonda_peso.h"

using station::Decimal;

station::Decimal ArredondaPeso(int decimais, int intervalo, const Decimal& peso)
{
    if (intervalo != 1 && intervalo != 2 && intervalo != 5)
        return peso;
    if (intervalo == 5 && (decimais < 1 || decimais > 3))
        return peso;

    // f = intervalo / 10^decimais; beyond what a Decimal holds the weight is already on the step.
    const std::optional<Decimal> f = Decimal::fromInt(intervalo).shifted(decimais);
    const std::optional<Decimal> rounded = station::round(peso, decimais);
    if (!rounded)
        return peso;
    if (!f)
        return *rounded;
    const std::optional<Decimal> rest = station::mod(*rounded, *f);
    if (!rest)
        return peso;
    if (rest->isZero())
        return *rounded;

    // With one decimal and interval 2, 12.3 leaves 0.1 over the 0.2 step and becomes 12.4.
    std::optional<Decimal> result;
    if (intervalo == 5)
        result = station::round(peso, decimais == 1 ? 0 : decimais - 1);
    else
        result = station::add(*rounded, *rest);
    return result.value_or(peso);
}
