/*
 * Builds the SQL of the carcass weighing screen: company, scale and permission settings, the
 * species and slaughter record to weigh next, and the totals and averages shown for the lot and
 * the day. Each function returns the statement as lines with named parameters, and nothing is
 * executed here. Q_Total and Q_TotalDia splice in the same two head-count expressions, so a change
 * to either expression alters both panels together. The other summaries count carcass rows or
 * typification sources by their own rules, so their head counts can differ from those totals.
 */
#include "weighing/core/pesagem_queries.h"

#include "data/globals.h"
#include "data/sql_text.h"

namespace weighing {

namespace {

// How many heads a carcass record stands for: a species weighed once counts whole, a species
// weighed in two halves counts half per weighed side.
constexpr const char* kCabecasPesadas = R"(CASE WHEN E.pesagem = 'U' THEN CASE WHEN C.peso1 <> 0 THEN 1 ELSE 0 END
                     ELSE CASE WHEN C.peso1 <> 0 THEN 0.5 ELSE 0 END + CASE WHEN C.peso2 <> 0 THEN 0.5 ELSE 0 END END)";
// A carcass stored for an animal sent to rendering (condemned, never weighed) is one head of the
// lot's rendering, beside the head counts kept on the lot.
constexpr const char* kCabecaGraxaria =
    R"(CASE WHEN C.condenado = 1 AND C.peso1 = 0 AND C.peso2 = 0 THEN 1 ELSE 0 END)";

} // namespace

// The classification label layout is optional.
QStringList Q_Parametro()
{
    // The left join keeps the company's row when no layout is set; layout_ativo is then null, not
    // 0.
    return db::sqlLines(R"(
SELECT P.*,
       P.exibir_media_pesagem_carcaca AS "Media",
       LE.ativo AS layout_ativo
  FROM vegra_pec.parametros P
  LEFT JOIN vegra_ven.layout_exp LE ON LE.id_layout_exp = P.layout_etiqueta_classificacao
 WHERE P.codigo_empresa = CAST(:codigo_empresa AS integer)
)");
}

QStringList Q_IdEspecie()
{
    // Descriptions may repeat, so the lowest id is taken to make the answer the same on each call.
    return db::sqlLines(R"(
SELECT id_especie_gado, id_grupo_especie, id_genero, sexo, pesagem
  FROM vegra_pec.especie_gado
 WHERE descricao = CAST(:descricao AS text)
 ORDER BY id_especie_gado
 LIMIT 1
)");
}

QStringList Q_RegistroAbate()
{
    // An aggregate without GROUP BY returns one row even when nothing matches, so the caller reads
    // 0 and not an empty result.
    return db::sqlLines(R"(
SELECT count(*) AS "QUANTIDADE"
  FROM vegra_pec.registro_abate
 WHERE id_lote_abate = CAST(:id_lote_abate AS integer)
   AND data_abate = CAST(:data_abate AS date)
)");
}

QStringList Q_Balanca()
{
    // Only the company is filtered, so a company with several scale rows gets them all. A row
    // without a matching scale stays, with null model and routine.
    return db::sqlLines(R"(
SELECT P.*, B.nome_modelo_balanca, B.rotina
  FROM vegra_pcp.parametro_balanca P
  LEFT JOIN vegra_pcp.balanca B ON B.id_balanca = P.id_balanca
 WHERE P.codigo_empresa = CAST(:codigo_empresa AS integer)
)");
}

QStringList Q_Veri_Permissao()
{
    // The employee is matched to the database login, ignoring case. The coalesce covers null flags
    // only: a login without an employee row returns no row, which is different from a row of
    // zeros.
    return db::sqlLines(R"(
SELECT coalesce(imprimir_pesagem_carcaca, 0) AS "IMPRIMIR_PESAGEM_CARCACA",
       coalesce(permite_acompanhar_peso_abate, 0) AS "PERMITE_ACOMPANHAR_PESO_ABATE"
  FROM vegra_rh.funcionario
 WHERE upper(username) = upper(session_user)
)");
}

QStringList qryTaraGrupoEspecie()
{
    // No row comes back when the group has no tare for this company, so the caller has to handle
    // an empty result.
    return db::sqlLines(R"(
SELECT tara
  FROM vegra_pec.tara_grupo_especie
 WHERE id_grupo_especie = CAST(:id_grupo_especie AS integer)
   AND codigo_empresa = CAST(:codigo_empresa AS integer)
)");
}

QStringList Q_Especie()
{
    // The max makes the parameter subquery return one row even for a company without parameters;
    // without it the cross join would drop every species. With the flag at 1 all active species
    // are offered, otherwise just those received in the lot's pens. EXISTS keeps a species on one
    // row however many pens hold it.
    return db::sqlLines(R"(
SELECT E.id_especie_gado, E.descricao, E.sexo, E.pesagem, E.peso_minimo, E.id_genero, E.id_grupo_especie,
       P.abate_genero_nao_negociado
  FROM vegra_pec.especie_gado E
 CROSS JOIN (SELECT coalesce(max(P.abate_genero_nao_negociado), 0) AS abate_genero_nao_negociado
               FROM vegra_pec.parametros P
              WHERE P.codigo_empresa = CAST(:codigo_empresa AS integer)) P
 WHERE E.ativo = 1
   AND (P.abate_genero_nao_negociado = 1
        OR EXISTS (SELECT 1
                     FROM vegra_pec.lote_abate_curral LC
                     JOIN vegra_pec.item_recebimento_gado I ON I.id_item_recebimento_gado = LC.id_item_recebimento_gado
                    WHERE LC.id_lote_abate = CAST(:id_lote_abate AS integer)
                      AND I.id_especie_gado = E.id_especie_gado))
 ORDER BY E.descricao
)");
}

// First the slaughter record this carcass already took, then the company's classified records of the
// date still waiting for a carcass, in the order they were classified (banda B's when the bandas are
// classified apart). The carcass being weighed does not count among the lot's weighed ones, so a
// resumed carcass expects its own sequence.
QStringList Q_ProxRegistroAbate()
{
    // The part named par has one row by its aggregate, and lote by having no FROM, so the cross
    // joins never lose or multiply records. IS DISTINCT FROM is needed for a new carcass: with a
    // null id, <> would be unknown and discard every weighed record. Example: records 10, 11 and
    // 12, the first two taken; resuming the carcass of 11 gives a last weighed sequence of 10,
    // while a new carcass gives 11. The last sequence is 0 when none is weighed, but the lot's
    // first sequence is null when it has no records.
    return db::sqlLines(R"(
WITH par AS (
    SELECT coalesce(max(utiliza_desclassificacao_banda), 0) AS desclassificacao
      FROM vegra_pec.parametros
     WHERE codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)),
lote AS (
    SELECT coalesce((SELECT max(R.sequencia_abate)
                       FROM vegra_pec.registro_abate R
                      WHERE R.id_lote_abate = CAST(:id_lote_abate AS integer)
                        AND R.id_carcaca_pesagem IS NOT NULL
                        AND R.id_carcaca_pesagem IS DISTINCT FROM CAST(:id_carcaca_pesagem AS integer)
                        AND coalesce(R.classificado_dif, 0) = CAST(:classificado_dif AS integer)), 0)
               AS ultima_sequencia_abate_pesada,
           (SELECT min(R.sequencia_abate)
              FROM vegra_pec.registro_abate R
             WHERE R.id_lote_abate = CAST(:id_lote_abate AS integer)) AS primeira_sequencia_lote),
registros AS (
    SELECT 0 AS ordem, R.id_registro_abate, R.id_lote_abate, R.sequencia_abate, R.data_classificacao,
           R.sequencia_classificacao, R.data_classificacao AS data_ordem
      FROM vegra_pec.registro_abate R
     WHERE R.id_carcaca_pesagem = CAST(:id_carcaca_pesagem AS integer)
    UNION ALL
    SELECT 1, R.id_registro_abate, R.id_lote_abate, R.sequencia_abate, R.data_classificacao,
           R.sequencia_classificacao,
           CASE WHEN par.desclassificacao = 1 THEN R.data_class_banda_b ELSE R.data_classificacao END
      FROM vegra_pec.registro_abate R
     CROSS JOIN par
     WHERE R.codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
       AND R.data_abate = CAST(:DATA_ABATE AS date)
       AND R.id_carcaca_pesagem IS NULL
       AND coalesce(R.classificado_dif, 0) = CAST(:classificado_dif AS integer)
       AND R.classificado = 1
       AND (par.desclassificacao <> 1 OR R.classificado_banda_b = 1))
SELECT X.ordem, X.id_registro_abate, X.id_lote_abate, X.sequencia_abate AS "SEQUENCIA_ABATE",
       X.data_classificacao, X.sequencia_classificacao,
       LT.ultima_sequencia_abate_pesada, LT.primeira_sequencia_lote,
       O.id_linha_producao AS linha_producao_registro_abate,
       LP.descricao AS descricao_linha_registro_abate
  FROM registros X
 CROSS JOIN lote LT
  JOIN vegra_pec.lote_abate L ON L.id_lote_abate = X.id_lote_abate
  JOIN vegra_pec.ordem_compra_gado O ON O.id_ordem_compra_gado = L.id_ordem_compra_gado
  LEFT JOIN vegra_pcp.linha_producao LP ON LP.id_linha_producao = O.id_linha_producao
 ORDER BY X.ordem, X.data_ordem, X.sequencia_classificacao, X.id_registro_abate
)");
}

// Side B's typification is a second row source only when the sides are classified apart; each
// source then stands for half of the animal.
QStringList Q_Tipificacao()
{
    // Only fully weighed carcasses enter. With the flag off, each gives one row with both weights
    // and the divisor is 1. With it on, each side gives a row and the divisor is 2: sides of 120
    // and 118 with different typifications give 0.5 head each and averages of 240 and 236; with
    // the same one they give 1 head, total 238, average 238. A null flag counts as off, since just
    // the first branch coalesces it and the others then match nothing. Side B falls back to the
    // main typification when it has none of its own.
    return db::sqlLines(R"(
WITH pesadas AS (
    SELECT C.id_tipificacao_gado, C.id_tipificacao_gado_b, C.peso1, C.peso2, E.pesagem
      FROM vegra_pec.carcaca_pesagem C
      JOIN vegra_pec.especie_gado E ON E.id_especie_gado = C.id_especie_gado
     WHERE C.id_lote_abate = CAST(:id_lote_abate AS integer)
       AND C.peso1 > 0
       AND (E.pesagem = 'U' OR C.peso2 > 0)),
origem AS (
    SELECT id_tipificacao_gado AS id_tipificacao, peso1 + peso2 AS peso
      FROM pesadas
     WHERE coalesce(CAST(:utiliza_desclassificacao_banda AS integer), 0) <> 1
    UNION ALL
    SELECT id_tipificacao_gado, peso1
      FROM pesadas
     WHERE CAST(:utiliza_desclassificacao_banda AS integer) = 1
    UNION ALL
    SELECT coalesce(id_tipificacao_gado_b, id_tipificacao_gado), peso2
      FROM pesadas
     WHERE CAST(:utiliza_desclassificacao_banda AS integer) = 1
       AND pesagem <> 'U'),
divisor AS (
    SELECT CASE WHEN CAST(:utiliza_desclassificacao_banda AS integer) = 1 THEN 2 ELSE 1 END AS d)
SELECT coalesce(T.descricao, 'Sem Tipificação') AS "Tipificação",
       count(*)::numeric / D.d AS "Cabeças",
       sum(O.peso) AS "Total",
       round(sum(O.peso) / (count(*)::numeric / D.d), 2) AS "Média"
  FROM origem O
 CROSS JOIN divisor D
  LEFT JOIN vegra_pec.tipificacao_gado T ON T.id_tipificacao_gado = O.id_tipificacao
 GROUP BY T.descricao, D.d
 ORDER BY 1
)");
}

QStringList Q_Classificacao()
{
    // Uses the same test for a fully weighed carcass as Q_Tipificacao, but each carcass is one row
    // and one head. Carcasses without a class are grouped under 'Sem Classificação' by the left
    // join and the coalesce.
    return db::sqlLines(R"(
SELECT coalesce(CP.descricao, 'Sem Classificação') AS "Classificação",
       count(*) AS "Cabeças",
       sum(C.peso1 + C.peso2) AS "Total",
       round(avg(C.peso1 + C.peso2), 2) AS "Média"
  FROM vegra_pec.carcaca_pesagem C
  JOIN vegra_pec.especie_gado E ON E.id_especie_gado = C.id_especie_gado
  LEFT JOIN vegra_pec.classificacao_pesagem CP ON CP.id_classificacao_pesagem = C.id_classificacao_pesagem
 WHERE C.id_lote_abate = CAST(:id_lote_abate AS integer)
   AND C.peso1 > 0
   AND (E.pesagem = 'U' OR C.peso2 > 0)
 GROUP BY CP.descricao
 ORDER BY 1
)");
}

QStringList Q_Total()
{
    // Built line by line so that each arg call fills the %1 of its own line. With 50 heads, 30.5
    // weighed, 1 on the lot's rendering counts and 1 condemned carcass, 50 - 30.5 - 1 - 1 leaves
    // 17.5. A weight of 7320 over those 30.5 heads averages 240 kg, or 16 after dividing by 15.
    // The CASE avoids dividing by zero before the first weighing. The lateral subquery is a bare
    // aggregate, so a lot without carcasses still returns its row.
    return QStringList{
        QStringLiteral("SELECT T.pesadas AS \"Pesadas\","),
        QStringLiteral("       coalesce(CAST(:QUANTIDADE AS numeric), 0) - T.pesadas - L.qtde_graxa_boi - "
                       "L.qtde_graxa_vaca - T.graxaria AS \"Restantes\","),
        QStringLiteral("       T.peso AS \" Total Peso\","),
        QStringLiteral("       L.qtde_graxa_boi + L.qtde_graxa_vaca + T.graxaria AS \"Graxaria\","),
        QStringLiteral("       CASE WHEN T.pesadas = 0 THEN 0 ELSE round(T.peso / T.pesadas, 2) END AS \"Média Kg\","),
        QStringLiteral(
            "       CASE WHEN T.pesadas = 0 THEN 0 ELSE round(T.peso / T.pesadas / 15, 2) END AS \"Média @\""),
        QStringLiteral("  FROM vegra_pec.lote_abate L"),
        QStringLiteral(" CROSS JOIN LATERAL (SELECT coalesce(sum(%1), 0) AS pesadas,")
            .arg(QString::fromUtf8(kCabecasPesadas)),
        QStringLiteral("                            coalesce(sum(C.peso1 + C.peso2), 0) AS peso,"),
        QStringLiteral("                            coalesce(sum(%1), 0) AS graxaria")
            .arg(QString::fromUtf8(kCabecaGraxaria)),
        QStringLiteral("                       FROM vegra_pec.carcaca_pesagem C"),
        QStringLiteral(
            "                       LEFT JOIN vegra_pec.especie_gado E ON E.id_especie_gado = C.id_especie_gado"),
        QStringLiteral("                      WHERE C.id_lote_abate = L.id_lote_abate) T"),
        QStringLiteral(" WHERE L.id_lote_abate = CAST(:id_lote_abate AS integer)"),
    };
}

// Found through the day's lots (the lot date index) so it stays flat with years of history.
QStringList Q_TotalDia()
{
    // Pens and carcasses are summed in separate subqueries for each lot, because joining both to
    // the lot at once would repeat every pen for every carcass. Example: lots of 50 and 40 heads,
    // with 50 and 10.5 weighed and 0 and 2 to rendering, give 90 - 60.5 - 2 = 27.5 remaining. A
    // day without lots gives one row of zeros. The day is narrowed to one production line through
    // the purchase order.
    return QStringList{
        // The per-lot counts are summed once; the remaining heads are derived from the sums.
        QStringLiteral("SELECT T.\"CABECAS\", T.\"PESADAS\", T.\"GRAXARIA\","),
        QStringLiteral("       T.\"CABECAS\" - T.\"PESADAS\" - T.\"GRAXARIA\" AS \"RESTANTES\""),
        QStringLiteral("  FROM (SELECT coalesce(sum(X.cabecas), 0) AS \"CABECAS\","),
        QStringLiteral("       coalesce(sum(X.pesadas), 0) AS \"PESADAS\","),
        QStringLiteral("       coalesce(sum(X.graxaria), 0) AS \"GRAXARIA\""),
        QStringLiteral("  FROM (SELECT (SELECT coalesce(sum(LC.quantidade), 0)"),
        QStringLiteral("                  FROM vegra_pec.lote_abate_curral LC"),
        QStringLiteral("                 WHERE LC.id_lote_abate = L.id_lote_abate) AS cabecas,"),
        QStringLiteral("               (SELECT coalesce(sum(%1), 0)").arg(QString::fromUtf8(kCabecasPesadas)),
        QStringLiteral("                  FROM vegra_pec.carcaca_pesagem C"),
        QStringLiteral("                  LEFT JOIN vegra_pec.especie_gado E ON E.id_especie_gado = C.id_especie_gado"),
        QStringLiteral("                 WHERE C.id_lote_abate = L.id_lote_abate) AS pesadas,"),
        QStringLiteral("               L.qtde_graxa_boi + L.qtde_graxa_vaca +"),
        QStringLiteral("               (SELECT coalesce(sum(%1), 0)").arg(QString::fromUtf8(kCabecaGraxaria)),
        QStringLiteral("                  FROM vegra_pec.carcaca_pesagem C"),
        QStringLiteral("                 WHERE C.id_lote_abate = L.id_lote_abate) AS graxaria"),
        QStringLiteral("          FROM vegra_pec.lote_abate L"),
        QStringLiteral(
            "          JOIN vegra_pec.ordem_compra_gado O ON O.id_ordem_compra_gado = L.id_ordem_compra_gado"),
        QStringLiteral("         WHERE L.data = CAST(:data_abate AS date)"),
        QStringLiteral("           AND O.id_linha_producao = CAST(:id_linha_producao AS integer)) X) T"),
    };
}

QStringList Q_Media()
{
    // The overall average is taken over carcasses, not over the species' averages: two of 200 kg
    // in one species and one of 260 in another give 220, not 230. That is 14.67 in "ARROBA",
    // divided before rounding so that the two columns do not add up rounding errors. The ordem
    // column keeps the overall row last. A lot without carcasses returns only that row, with null
    // averages.
    return db::sqlLines(R"(
SELECT *
  FROM (SELECT E.descricao AS "MEDIA",
               round(avg(C.peso1 + C.peso2), 2) AS "KG",
               round(avg(C.peso1 + C.peso2) / 15, 2) AS "ARROBA",
               0 AS ordem
          FROM vegra_pec.carcaca_pesagem C
          JOIN vegra_pec.especie_gado E ON E.id_especie_gado = C.id_especie_gado
         WHERE C.id_lote_abate = CAST(:id_lote_abate AS integer)
         GROUP BY E.descricao
        UNION ALL
        SELECT 'Média Geral',
               round(avg(C.peso1 + C.peso2), 2),
               round(avg(C.peso1 + C.peso2) / 15, 2),
               1
          FROM vegra_pec.carcaca_pesagem C
         WHERE C.id_lote_abate = CAST(:id_lote_abate AS integer)) M
 ORDER BY ordem, "MEDIA"
)");
}

QStringList Q_MediaSexo()
{
    // Grouping by description and sex splits a description used for both sexes into two rows.
    // concat treats a null sex as empty text, where || would make the whole label null. Unlike in
    // Q_Media, the overall row is coalesced, so an empty lot shows zeros.
    return db::sqlLines(R"(
SELECT *
  FROM (SELECT concat(E.descricao, ' (', E.sexo, ')') AS "ESPECIE",
               count(*) AS "CABECAS",
               sum(C.peso1 + C.peso2) AS "KG",
               round(avg(C.peso1 + C.peso2), 1) AS "MEDIA_KG",
               round(avg(C.peso1 + C.peso2) / 15, 1) AS "MEDIA_ARROBA",
               0 AS ordem
          FROM vegra_pec.carcaca_pesagem C
          JOIN vegra_pec.especie_gado E ON E.id_especie_gado = C.id_especie_gado
         WHERE C.id_lote_abate = CAST(:id_lote_abate AS integer)
         GROUP BY E.descricao, E.sexo
        UNION ALL
        SELECT 'Média Geral',
               count(*),
               coalesce(sum(C.peso1 + C.peso2), 0),
               coalesce(round(avg(C.peso1 + C.peso2), 1), 0),
               coalesce(round(avg(C.peso1 + C.peso2) / 15, 1), 0),
               1
          FROM vegra_pec.carcaca_pesagem C
         WHERE C.id_lote_abate = CAST(:id_lote_abate AS integer)) M
 ORDER BY ordem, "ESPECIE"
)");
}

QStringList Q_Nomenclatura()
{
    // Counts carcasses through their slaughter records, so a carcass without a record is in
    // neither the rows nor the total. The window sum runs over all the groups: 30 and 10 give
    // 75.00 and 25.00 percent. The total's 100 is a constant and not a sum, because rounded shares
    // may miss it, as three equal groups of 33.33 do.
    return db::sqlLines(R"(
WITH N AS (
    SELECT coalesce(R.nomenclatura, 'Sem Linha') AS nomenclatura, count(*) AS quantidade
      FROM vegra_pec.carcaca_pesagem C
      JOIN vegra_pec.registro_abate R ON R.id_carcaca_pesagem = C.id_carcaca_pesagem
     WHERE C.id_lote_abate = CAST(:id_lote_abate AS integer)
     GROUP BY coalesce(R.nomenclatura, 'Sem Linha'))
SELECT *
  FROM (SELECT nomenclatura AS "NOMENCLATURA",
               quantidade AS "QUANTIDADE",
               round(quantidade * 100.0 / sum(quantidade) OVER (), 2) AS "PERCENTUAL",
               0 AS ordem
          FROM N
        UNION ALL
        SELECT 'Total Lote', coalesce(sum(quantidade), 0), 100, 1
          FROM N) T
 ORDER BY ordem, "NOMENCLATURA"
)");
}

} // namespace weighing
