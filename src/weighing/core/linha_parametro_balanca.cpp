/*
 * Copies a scale parameter row into a plain struct, looking each column up by name so that the
 * query's column order does not matter.
 */
#include "weighing/core/linha_parametro_balanca.h"

#include "data/query.h"

#include <QVariant>

namespace {

QString texto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

LinhaParametroBalanca LinhaParametroBalanca::fromQuery(db::Query& q)
{
    auto valor = [&q](const char* nome) {
        const int i = q.fieldIndex(QLatin1String(nome));
        // A column the query lacks yields a null QVariant, so it ends as 0 or empty text just like
        // a null value.
        return i < 0 ? QVariant() : q.field(i).value();
    };
    LinhaParametroBalanca l;
    l.Porta = texto(valor("porta"));
    l.Balanca = texto(valor("balanca"));
    l.Sleep = valor("sleep").toInt();
    l.CaracterEstab = texto(valor("caracter_estab"));
    l.NumeroDecimais = valor("numero_decimais").toInt();
    l.InicioString = valor("inicio_string").toInt();
    l.FimString = valor("fim_string").toInt();
    l.IntervaloPeso = valor("intervalo_peso").toInt();
    l.BitsSegundos = valor("bits_segundos").toInt();
    l.BitsDados = valor("bits_dados").toInt();
    // Read as a double so that a fractional count such as 1.5 is kept.
    l.BitsParada = valor("bits_parada").toDouble();
    l.Paridade = texto(valor("paridade"));
    l.ControleFluxo = texto(valor("controle_fluxo"));
    return l;
}
