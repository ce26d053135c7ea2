#include "integrations/fmx_ecotrace.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "integrations/log.h"

#include <QCoreApplication>

namespace {

const char kApi[] = R"(
SELECT a.url
  FROM vegra_mat.integracao_api a
 WHERE (upper(a.nome) = :nome AND CAST(:id_integracao_api AS integer) = 0)
    OR a.id_integracao_api = CAST(:id_integracao_api AS integer)
 ORDER BY a.id_integracao_api
 LIMIT 1
)";

} // namespace

TFMXAutenticacao::TFMXAutenticacao(db::Database& database, int aidapi, const QString& ANomeAPI, int)
{
    db::Query api(&database, QStringLiteral("Q_IntegracaoApi"));
    api.setSql(QString::fromLatin1(kApi));
    api.setParam(QStringLiteral("nome"), ANomeAPI);
    api.setParam(QStringLiteral("id_integracao_api"), aidapi);
    api.open();
    FBASEURL = api.isEmpty() ? QString() : api.field(QStringLiteral("url")).asString();
    if (FBASEURL.trimmed().isEmpty())
        throw db::Error(QCoreApplication::translate("TFMXAutenticacao", "Atenção! URL não informada na API ECOTRACE"));
    // scheme://host:port/path: the host and at most 10 characters after its ':'.
    QString resto = FBASEURL;
    const int barras = resto.indexOf(QLatin1String("//"));
    if (barras >= 0)
        resto = resto.mid(barras + 2);
    const int doisPontos = resto.indexOf(QLatin1Char(':'));
    if (doisPontos >= 0) {
        FHOST = resto.left(doisPontos);
        FPORTA = resto.mid(doisPontos + 1, 10);
    } else {
        FHOST = resto;
    }
}

TFMXEcoTrace::TFMXEcoTrace(const QString& host, int porta) : FHost(host), FPorta(porta) {}

bool TFMXEcoTrace::SolicitaCodigoBarrasEcotraceMETODO(db::Query& dados)
{
    qCWarning(lcIntegrations).noquote() << "barcode request of" << dados.recordCount() << "slaughter record sides to"
                                        << FHost << "not sent: this build has no traceability client";
    return false;
}
