/*
 * Holds the SQL text of the integration client, one function per statement, with no state and no
 * database access here. The gate statements tell whether a production line uses the integration
 * and in which mode; the document statements read the rows of a purchase order, a slaughter day or
 * a lot; the rest find the login, the registered resource and the log row. Values are bound
 * through named parameters, so each text is constant. Where a result goes through
 * korbanel::json::linhas, column names and their order here become member names and their order in
 * the document, so renaming an alias changes what is sent.
 */
#include "integrations/korbanel_consultas.h"

namespace korbanel::consultas {

// One row per receipt, with the order's integration id and slaughter date repeated on each. The
// fixed sort keeps the document in the same order from one run to the next.
QString q_recebimento_gado()
{
    return QStringLiteral(R"(
SELECT r.id_recebimento_gado, r.data_emissao, r.conferente, r.id_propriedade_rural, r.id_ordem_compra_gado,
       r.id_entidade_proprietario, r.observacao, r.id_pesagem_gado, r.meio_transporte, r.pecuarista_principal,
       r.km_recebimento, r.km_negociado, r.data_embarque, r.data_chegada, r.placa_caminhao, r.valor_frete,
       r.km_negociado_terra, r.tempo_viagem, r.cabecas_negociada, r.uf_placa, r.usuario_fechamento,
       r.data_fechamento, oc.id_ordem_compra_integracao, oc.data_abate
  FROM vegra_pec.recebimento_gado r
  JOIN vegra_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = r.id_ordem_compra_gado
 WHERE r.id_ordem_compra_gado = :id_ordem_compra_gado
 ORDER BY r.id_recebimento_gado
)");
}

// Items are filtered by the order id of their receipt, so the items of all the order's receipts
// come in one result; id_recebimento_gado tells which receipt each belongs to.
QString q_recebimento_gado_item()
{
    return QStringLiteral(R"(
SELECT i.id_item_recebimento_gado, i.id_especie_gado, i.id_recebimento_gado, i.quantidade, i.id_raca
  FROM vegra_pec.item_recebimento_gado i
  JOIN vegra_pec.recebimento_gado r ON r.id_recebimento_gado = i.id_recebimento_gado
 WHERE r.id_ordem_compra_gado = :id_ordem_compra_gado
 ORDER BY i.id_item_recebimento_gado
)");
}

// Goes from pen to receipt item to receipt to reach the order. The joins are inner, so a pen row
// without a receipt item is left out, whatever its lot.
QString q_recebimento_curral()
{
    return QStringLiteral(R"(
SELECT lc.id_lote_abate_curral, lc.id_lote_abate, lc.quantidade, lc.numero_curral, lc.observacao,
       lc.id_item_recebimento_gado, lc.situacao, lc.quantidade_morto, lc.quantidade_rejeitado, lc.rastreado,
       lc.quantidade_emergencia
  FROM vegra_pec.lote_abate_curral lc
  JOIN vegra_pec.item_recebimento_gado i ON i.id_item_recebimento_gado = lc.id_item_recebimento_gado
  JOIN vegra_pec.recebimento_gado r ON r.id_recebimento_gado = i.id_recebimento_gado
 WHERE r.id_ordem_compra_gado = :id_ordem_compra_gado
 ORDER BY lc.id_lote_abate_curral
)");
}

// IN rather than a join keeps a weighing shared by several receipts to one row: receipts 1 and 2
// both pointing at weighing 7 give it once, where a join would give it twice. The star takes in
// any column later added to the table.
QString q_recebimento_balancao()
{
    return QStringLiteral(R"(
SELECT p.*
  FROM vegra_pec.pesagem_gado p
 WHERE p.id_pesagem_gado IN (SELECT r.id_pesagem_gado
                               FROM vegra_pec.recebimento_gado r
                              WHERE r.id_ordem_compra_gado = :id_ordem_compra_gado)
 ORDER BY p.id_pesagem_gado
)");
}

// Filtered by the order id on the note itself, so notes come back even when the order has no
// receipt yet.
QString q_recebimento_nota_produtor()
{
    return QStringLiteral(R"(
SELECT n.*
  FROM vegra_pec.nota_fiscal_produtor n
 WHERE n.id_ordem_compra_gado = :id_ordem_compra_gado
 ORDER BY n.id_nota_fiscal_produtor
)");
}

// The join serves just to filter by order; i.* keeps the note's own columns out of the rows.
QString q_recebimento_nota_produtor_item()
{
    return QStringLiteral(R"(
SELECT i.*
  FROM vegra_pec.item_nota_fiscal_produtor i
  JOIN vegra_pec.nota_fiscal_produtor n ON n.id_nota_fiscal_produtor = i.id_nota_fiscal_produtor
 WHERE n.id_ordem_compra_gado = :id_ordem_compra_gado
 ORDER BY i.id_item_nota_fiscal_produtor
)");
}

// The company is the one on the order. The inner join gives no row when the order has no matching
// company, which differs from a row with a null cnpj.
QString Q_recebimento_cnpj()
{
    return QStringLiteral(R"(
SELECT substr(vegra.so_numero(e.cgc), 1, 20) AS cnpj
  FROM vegra_pec.ordem_compra_gado oc
  JOIN vegra_fis.empresa e ON e.codigo_empresa = oc.codigo_empresa
 WHERE oc.id_ordem_compra_gado = :id_ordem_compra_gado
)");
}

// Two outcomes to tell apart: no row when the order does not exist, and a row with a null when it
// exists but has no integration id.
QString Q_OrdemCompraGado()
{
    return QStringLiteral(R"(
SELECT oc.id_ordem_compra_integracao
  FROM vegra_pec.ordem_compra_gado oc
 WHERE oc.id_ordem_compra_gado = :id_ordem_compra_gado
)");
}

// Lots whose order has no integration id are left out, so a day can have lots and still give no
// rows here. The lot id settles the order of lots with equal sequencia.
QString q_lote_abate()
{
    return QStringLiteral(R"(
SELECT oc.id_ordem_compra_integracao, l.id_lote_abate, l.data, l.sequencia, l.numero_lote, l.id_ordem_compra_gado,
       l.integral, l.situacao_lote, l.rastreado, l.habilitado_ue, l.qtde_graxa_boi, l.qtde_graxa_vaca,
       l.data_fechamento, l.usuario_fechamento
  FROM vegra_pec.lote_abate l
  JOIN vegra_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = l.id_ordem_compra_gado
 WHERE l.data = :data_abate
   AND oc.id_ordem_compra_integracao IS NOT NULL
 ORDER BY l.sequencia, l.id_lote_abate
)");
}

// Repeats the day and integration id conditions of q_lote_abate, so that each pen row refers to a
// lot in that list; change both together. Lots with equal sequencia have their pens mixed, sorted
// by pen id.
QString q_lote_abate_curral()
{
    return QStringLiteral(R"(
SELECT lc.id_lote_abate_curral, lc.id_lote_abate, lc.id_item_recebimento_gado, lc.numero_curral, lc.quantidade,
       lc.quantidade_morto, lc.quantidade_rejeitado, lc.quantidade_emergencia, lc.situacao
  FROM vegra_pec.lote_abate_curral lc
  JOIN vegra_pec.lote_abate l ON l.id_lote_abate = lc.id_lote_abate
  JOIN vegra_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = l.id_ordem_compra_gado
 WHERE l.data = :data_abate
   AND oc.id_ordem_compra_integracao IS NOT NULL
 ORDER BY l.sequencia, lc.id_lote_abate_curral
)");
}

// Reaches the company through the lot's order. Unlike q_carcaca_pesagem_lote it does not ask for
// an integration id, so a row here does not mean that the lot can be sent.
QString q_lote_abate_cnpj()
{
    return QStringLiteral(R"(
SELECT substr(vegra.so_numero(e.cgc), 1, 20) AS cnpj
  FROM vegra_pec.lote_abate l
  JOIN vegra_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = l.id_ordem_compra_gado
  JOIN vegra_fis.empresa e ON e.codigo_empresa = oc.codigo_empresa
 WHERE l.id_lote_abate = :id_lote_abate
)");
}

// An empty result means either that the lot does not exist or that its order has no integration
// id.
QString q_carcaca_pesagem_lote()
{
    return QStringLiteral(R"(
SELECT oc.id_ordem_compra_integracao, l.id_lote_abate, l.data_encerramento, l.usuario_encerramento
  FROM vegra_pec.lote_abate l
  JOIN vegra_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = l.id_ordem_compra_gado
 WHERE l.id_lote_abate = :id_lote_abate
   AND oc.id_ordem_compra_integracao IS NOT NULL
)");
}

// Filters by lot alone; the integration id condition is in q_carcaca_pesagem_lote, so this can
// return weighings for a lot that the other leaves out.
QString q_carcaca_pesagem()
{
    return QStringLiteral(R"(
SELECT c.id_carcaca_pesagem, c.id_classificacao_pesagem, c.carcaca1, c.carcaca2, c.peso1, c.peso2,
       c.id_qualidade_carcaca, c.id_tipificacao_gado, c.id_lote_abate, c.id_especie_gado, c.id_tipificacao_carcaca,
       c.id_endereco_almoxarifado, c.origem, c.modificado, c.tara, c.id_ocorrencia_abate, c.nome_terminal
  FROM vegra_pec.carcaca_pesagem c
 WHERE c.id_lote_abate = :id_lote_abate
 ORDER BY c.carcaca1
)");
}

QString Q_LinhaProducao()
{
    return QStringLiteral(R"(
SELECT max(lp.utiliza_integ_api_korbanel) AS utiliza_integ_api_korbanel,
       max(lp.modo_operacao_integracao) AS modo_operacao_integracao,
       max(lp.id_linha_producao) AS id_linha_producao
  FROM vegra_pec.lote_abate l
  JOIN vegra_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = l.id_ordem_compra_gado
  JOIN vegra_pcp.linha_producao lp ON lp.id_linha_producao = oc.id_linha_producao
 WHERE l.data = :data_abate
   AND oc.id_ordem_compra_integracao IS NOT NULL
)");
}

// There is no aggregate here, so an unknown order, or one without a production line, gives no row
// instead of a row of nulls. The integration id is returned, not filtered on, so it may be null.
QString Q_LinhaProducaoOrdemCompra()
{
    return QStringLiteral(R"(
SELECT lp.utiliza_integ_api_korbanel, lp.modo_operacao_integracao, lp.id_linha_producao,
       oc.id_ordem_compra_integracao
  FROM vegra_pec.ordem_compra_gado oc
  JOIN vegra_pcp.linha_producao lp ON lp.id_linha_producao = oc.id_linha_producao
 WHERE oc.id_ordem_compra_gado = :id_ordem_compra_gado
)");
}

// Open means data_fim is null. If a line has several open, max picks the highest id; if none, the
// one row holds a null.
QString Q_KorbanelApi_Contingencia()
{
    return QStringLiteral(R"(
SELECT max(c.id_korbanelapi_contingencia) AS id_korbanelapi_contingencia
  FROM vegra_pcp.korbanelapi_contingencia c
 WHERE c.id_linha_producao = :id_linha_producao
   AND c.data_fim IS NULL
)");
}

// The login comes from a database function used as a table. The row includes the password, so its
// values must not go into a log as they are.
QString Q_Configuracao()
{
    return QStringLiteral(R"(
SELECT i.url, i.usuario, i.senha
  FROM vegra_mat.credencial_api('KORBANELAPI', 0) i
)");
}

// The service name matches in any case, but nome_recurso must match exactly. An empty result may
// mean a missing resource or a missing service; Q_BuscaApi tells the two apart. If a name is
// registered twice, the lowest id comes first.
QString SQLBuscaRecurso()
{
    return QStringLiteral(R"(
SELECT r.id_integracao_recurso, a.id_integracao_api, r.nome_recurso, r.stored_procedure
  FROM vegra_mat.integracao_recurso r
  JOIN vegra_mat.integracao_api a ON r.id_integracao_api = a.id_integracao_api
 WHERE upper(a.nome) = 'KORBANELAPI'
   AND r.nome_recurso = :nome_recurso
 ORDER BY r.id_integracao_recurso
)");
}

// Uses the same name condition as SQLBuscaRecurso; the two must stay alike for their answers to be
// compared.
QString Q_BuscaApi()
{
    return QStringLiteral(
        "SELECT a.id_integracao_api FROM vegra_mat.integracao_api a WHERE upper(a.nome) = 'KORBANELAPI'");
}

// The text key wins over the numeric one, which is cast because coalesce needs a single type. The
// quotes keep the capitals of nomeAPI, which PostgreSQL would otherwise fold to lower case.
QString q_log_integracao()
{
    return QStringLiteral(R"(
SELECT l.identificador, a.nome AS "nomeAPI", coalesce(l.chave_caracter, l.chave::text) AS chave,
       l.id_korbanelapi_contingencia
  FROM vegra_mat.integracao_log l
  JOIN vegra_mat.integracao_recurso r ON r.id_integracao_recurso = l.id_integracao_recurso
  JOIN vegra_mat.integracao_api a ON a.id_integracao_api = r.id_integracao_api
 WHERE l.id_integracao_log = :id_integracao_log
)");
}

// Named notation ties each value to its parameter by name, not by position. The casts give each
// placeholder a definite type, so PostgreSQL can resolve the function even when the bound value is
// a null.
QString Q_InsereLog()
{
    return QStringLiteral(R"(
SELECT pkg_integracao_log.inserir_log(
           p_id_integracao_recurso => CAST(:p_id_integracao_recurso AS integer),
           p_identificador => CAST(:p_identificador AS varchar),
           p_chave => CAST(:p_chave AS varchar),
           p_situacao => CAST(:p_situacao AS varchar),
           p_jsonenvio => CAST(:p_jsonenvio AS text),
           p_jsonretorno => CAST(:p_jsonretorno AS text),
           p_mensagemretorno => CAST(:p_mensagemretorno AS text),
           p_resolve_pendencia => CAST(:p_resolve_pendencia AS integer),
           p_id_korbanelapi_contingencia => CAST(:p_id_korbanelapi_contingencia AS integer))
)");
}

} // namespace korbanel::consultas
