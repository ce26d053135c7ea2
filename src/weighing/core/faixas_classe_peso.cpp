/*
 * Answers whether a weight lies in a class from a cache keyed by species and company. The first
 * question for a pair runs the query, and later ones use the kept list until esquece empties the
 * map.
 */
#include "weighing/core/faixas_classe_peso.h"

#include "data/database.h"
#include "weighing/core/regras_pesagem.h"

bool FaixasClassePeso::temClasse(db::Database& base, qlonglong especie, int empresa, const station::Decimal& peso)
{
    auto it = faixas_.find({especie, empresa});
    if (it == faixas_.end()) {
        const db::Result r =
            base.exec(QStringLiteral("SELECT peso_inicial, peso_final FROM vegra_pec.classificacao_pesagem "
                                     "WHERE ativo = 1 AND id_especie_gado = $1 AND codigo_empresa = $2"),
                      {especie, empresa});
        std::vector<std::pair<station::Decimal, station::Decimal>> faixas;
        // A class lacking either bound is left out, so it can never match.
        for (int i = 0; i < r.rowCount(); ++i)
            if (!r.isNull(i, 0) && !r.isNull(i, 1))
                faixas.emplace_back(regras::pesoDe(r.value(i, 0)), regras::pesoDe(r.value(i, 1)));
        // A pair without classes is stored as an empty list, which spares a second query.
        it = faixas_.emplace(std::make_pair(especie, empresa), std::move(faixas)).first;
    }
    for (const auto& [inicial, final] : it->second)
        if (!(peso < inicial) && !(final < peso))
            return true;
    return false;
}
