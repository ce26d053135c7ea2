/*
 * Turns a resource name into its endpoint, which the stored_procedure column holds, with one query
 * whose two branches pick the API by name when the id is 0 and by id otherwise. If several rows
 * match, the lowest resource id wins.
 */
#include "integrations/fmx_recursos_api.h"

#include "data/database.h"
#include "data/errors.h"

#include <QCoreApplication>

namespace {

// The API's name is a parameter like the rest: a name with a quote in it is only a name.
const char kBuscaRecurso[] = R"(
SELECT r.id_integracao_recurso, a.id_integracao_api, r.nome_recurso, r.stored_procedure
  FROM vegra_mat.integracao_recurso r
  JOIN vegra_mat.integracao_api a ON a.id_integracao_api = r.id_integracao_api
 WHERE upper(a.nome) = upper($1) AND r.nome_recurso = $2 AND CAST($3 AS integer) = 0
UNION
SELECT r.id_integracao_recurso, a.id_integracao_api, r.nome_recurso, r.stored_procedure
  FROM vegra_mat.integracao_recurso r
  JOIN vegra_mat.integracao_api a ON a.id_integracao_api = r.id_integracao_api
 WHERE a.id_integracao_api = CAST($3 AS integer) AND r.nome_recurso = $2
 ORDER BY 1
 LIMIT 1
)";

} // namespace

TFMXRecursosAPI::TFMXRecursosAPI(db::Database& database, int aidapi, const QString& ANomeAPI)
    : FDataBase(database), FIdApi(aidapi), FNOMEAPI(ANomeAPI)
{}

QString TFMXRecursosAPI::busca(const QString& nomeRecurso)
{
    const db::Result r = FDataBase.exec(QString::fromLatin1(kBuscaRecurso), {FNOMEAPI, nomeRecurso, FIdApi});
    // Set before the endpoint is checked: a missing row resets the id to 0, while a row with a
    // blank endpoint still leaves its own id here although the lookup throws.
    FULTIMOIDINTEGRACAO = r.rowCount() > 0 ? QByteArray(r.text(0, 0)).toInt() : 0;
    const QString endpoint = r.rowCount() > 0 ? QString::fromUtf8(r.text(0, 3)).trimmed() : QString();
    if (endpoint.isEmpty())
        throw db::Error(QCoreApplication::translate("TFMXRecursosAPI", "%1 , Recurso não encontrado/não cadastrado")
                            .arg(nomeRecurso));
    return endpoint;
}
