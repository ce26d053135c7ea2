#include "weighing/core/lote_contexto.h"

#include "data/query.h"

LoteContexto::Linha LoteContexto::Linha::atual(const db::Query& query)
{
    Linha linha;
    if (!query.isOpen() || query.isEmpty())
        return linha;
    const int row = query.recNo();
    const auto& colunas = query.columns();
    for (int c = 0; c < int(colunas.size()); ++c)
        linha.define(colunas[size_t(c)].name, query.valueAt(row, c));
    return linha;
}

QVariant LoteContexto::Linha::valor(const QString& campo) const
{
    return valores_.value(campo.toLower());
}

void LoteContexto::Linha::define(const QString& campo, const QVariant& valor)
{
    // The first of two columns with one name wins, as in a query's field look-up.
    const QString chave = campo.toLower();
    if (!valores_.contains(chave))
        valores_.insert(chave, valor);
}
