#include "integrations/korbanel_api.h"

#include "data/database.h"
#include "data/errors.h"
#include "integrations/log.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("tKorbanelApi", text);
}

// The lines of the date's integration orders: the integration is in use on the date when any of
// them has it on, and offline when any of them is offline. Always one row.
const char kLinhaProducao[] = R"(
SELECT max(lp.utiliza_integ_api_korbanel) AS utiliza_integ_api_korbanel,
       max(lp.modo_operacao_integracao) AS modo_operacao_integracao,
       max(lp.id_linha_producao) AS id_linha_producao
  FROM vegra_pec.lote_abate l
  JOIN vegra_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = l.id_ordem_compra_gado
  JOIN vegra_pcp.linha_producao lp ON lp.id_linha_producao = oc.id_linha_producao
 WHERE l.data = :data_abate
   AND oc.id_ordem_compra_integracao IS NOT NULL
)";

const char kBuscaRecurso[] = R"(
SELECT r.id_integracao_recurso, a.id_integracao_api, r.nome_recurso, r.stored_procedure
  FROM vegra_mat.integracao_recurso r
  JOIN vegra_mat.integracao_api a ON r.id_integracao_api = a.id_integracao_api
 WHERE upper(a.nome) = 'KORBANELAPI'
   AND r.nome_recurso = :nome_recurso
)";

const char kApi[] = "SELECT a.id_integracao_api FROM vegra_mat.integracao_api a WHERE upper(a.nome) = 'KORBANELAPI'";

} // namespace

tKorbanelApi::tKorbanelApi(db::Database& dataBase) : FDataBase(dataBase) {}

bool tKorbanelApi::integracaoAtiva(const QDate& data_abate)
{
    const db::Result linha = FDataBase.exec(QString::fromLatin1(kLinhaProducao), {data_abate});
    if (linha.rowCount() == 0 || linha.value(0, 0).toLongLong() != 1) // null counts as 0
        return false;
    FModoOperacao = linha.value(0, 1).toLongLong() != 0 ? tModoOperacao::toffline : tModoOperacao::tonline;
    return true;
}

bool tKorbanelApi::buscaRecurso(const QString& nomeRecurso)
{
    const db::Result recurso = FDataBase.exec(QString::fromLatin1(kBuscaRecurso), {nomeRecurso});
    if (recurso.rowCount() > 0) {
        FServicoIdRecurso = recurso.value(0, 0).toInt();
        FServico = recurso.value(0, 3).toString();
        return true;
    }
    FServico.clear();
    if (FDataBase.exec(QString::fromLatin1(kApi)).rowCount() == 0)
        return false; // the service is not registered: nothing to do
    throw db::Error(tr("Recurso ") + nomeRecurso + tr(" não parametrizado na KorbanelAPI! Por forvor verifique"));
}

TResultado tKorbanelApi::integrarPesagensAbate(double id_lote_abate, const QDate& data_abate, tOperacao operacao)
{
    if (!integracaoAtiva(data_abate))
        return {};
    if (!buscaRecurso(QStringLiteral("PesagemAbate")))
        return {};
    const QString troca =
        operacao == tOperacao::tInsere ? QStringLiteral("enviarPesagensAbate") : QStringLiteral("excluirPesagensAbate");
    qCWarning(lcIntegrations).noquote() << troca << "of lot" << id_lote_abate
                                        << "is due, but this build cannot talk to the service";
    throw db::Error(tr("A integração com a KorbanelAPI não está disponível nesta versão da estação: "
                       "as pesagens do lote não foram enviadas."));
}
