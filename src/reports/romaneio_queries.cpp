/*
 * Builds the SQL text for a lot's summaries, its carcass lists and its printed mark; the functions
 * only return text, and the caller binds the parameters and runs it. The summaries by range pass
 * through comFaixa, which adds the shared condition kFaixa, so their SELECT must name
 * carcaca_pesagem as C. The carcass lists begin with kColunas and bring their own WHERE. All of
 * them but Q_Auxiliar then append kVisivel, which starts with AND and therefore has to follow a
 * WHERE.
 */
#include "reports/romaneio_queries.h"

#include "data/sql_text.h"

namespace reports::sql {

namespace {

// The range of a summary; keys bound as integers so that the lot index serves.
constexpr const char* kFaixa = R"(
 WHERE C.id_lote_abate = CAST(:ID_LOTE_ABATE AS integer)
   AND C.id_carcaca_pesagem BETWEEN CAST(:PRIMEIRA_CABECA AS integer) AND CAST(:ULTIMA_CABECA AS integer)
   AND (CAST(:ID_ESPECIE_GADO AS integer) = 0 OR C.id_especie_gado = CAST(:ID_ESPECIE_GADO AS integer)))";

// Puts the range between the SELECT part and the optional GROUP BY and ORDER BY tail. The line
// breaks keep the last word of one part from running into the first of the next.
QString comFaixa(const char* antes, const char* depois = "")
{
    return db::sqlText(antes) + QLatin1Char('\n') + db::sqlText(kFaixa) + QLatin1Char('\n') + db::sqlText(depois);
}

// The record query's columns and its rule for what a station sees (a half-weighed carcass of a
// two-halves species only on the station that weighed it).
constexpr const char* kColunas = R"(
SELECT E.descricao AS "Espécie",
       C.carcaca1 AS "Número Carcaça1",
       C.peso1 AS "Peso",
       C.carcaca2 AS "Número Carcaça2",
       C.peso2 AS "Peso2",
       C.peso1 + C.peso2 AS "Total",
       TG.sigla AS "SIGLA",
       TG.descricao AS "Tipificação",
       Q.descricao AS "Qualidade",
       CP.descricao AS "Classificação",
       E.pesagem AS "PESAGEM_UNICA",
       C.id_carcaca_pesagem AS "ID_CARCACA_PESAGEM",
       C.id_lote_abate AS "ID_LOTE_ABATE"
  FROM vegra_pec.carcaca_pesagem C
  JOIN vegra_pec.especie_gado E ON E.id_especie_gado = C.id_especie_gado
  LEFT JOIN vegra_pec.classificacao_pesagem CP ON CP.id_classificacao_pesagem = C.id_classificacao_pesagem
  LEFT JOIN vegra_pec.qualidade_carcaca Q ON Q.id_qualidade_carcaca = C.id_qualidade_carcaca
  LEFT JOIN vegra_pec.tipificacao_gado TG ON TG.id_tipificacao_gado = C.id_tipificacao_gado)";

// A null pesagem counts as 'D', and terminal names are compared without regard to case. For
// example, a carcass with peso1 120, peso2 0 and a null pesagem, weighed on P1, shows on P1 only;
// once peso2 is 118 the third case applies and every station sees it. The last case lets a
// condemned carcass with no weight through.
constexpr const char* kVisivel = R"(
   AND ((C.peso2 = 0 AND E.pesagem = 'U')
     OR (C.peso2 = 0 AND coalesce(E.pesagem, 'D') <> 'U' AND upper(C.nome_terminal) = upper(:NOME_TERMINAL))
     OR (C.peso1 > 0 AND C.peso2 > 0 AND coalesce(E.pesagem, 'D') <> 'U')
     OR (C.peso1 = 0 AND C.peso2 = 0 AND C.condenado = 1)))";

} // namespace

// With no GROUP BY, one row comes back even for an empty range; nullif avoids the division by zero
// and coalesce turns the null results into 0. Both averages are rounded once, from the unrounded
// quotient: 3 heads weighing 700 give 233.33 and, divided by 15, 15.56.
QString Q_Totalizacao()
{
    return comFaixa(R"(
SELECT coalesce(sum(C.peso1 + C.peso2), 0) AS "Total Final",
       count(*) AS "Qtde Cabeças",
       coalesce(round(sum(C.peso1 + C.peso2) / nullif(count(*), 0), 2), 0) AS "Média",
       coalesce(round(sum(C.peso1 + C.peso2) / nullif(count(*), 0) / 15, 2), 0) AS "Média Arroba"
  FROM vegra_pec.carcaca_pesagem C)");
}

// The id is part of the grouping, so two species with the same description stay separate rows, in
// a fixed order.
QString Q_TotalEspecie()
{
    return comFaixa(R"(
SELECT E.id_especie_gado AS "ID_ESPECIE_GADO", E.descricao AS "DESCRICAO"
  FROM vegra_pec.carcaca_pesagem C
  JOIN vegra_pec.especie_gado E ON E.id_especie_gado = C.id_especie_gado)",
                    R"(
 GROUP BY E.id_especie_gado, E.descricao
 ORDER BY E.descricao, E.id_especie_gado)");
}

// The LEFT JOIN keeps carcasses without a classification, gathered in one row with a null
// description, so the quantities still add up to the whole range. Grouping is by text:
// classifications that share a description become one row. A group has at least one carcass, so
// count(*) needs no guard against zero.
QString Q_CalcTotalClassif()
{
    return comFaixa(R"(
SELECT CP.descricao AS "DESCRICAO", count(*) AS "Quantidade", sum(C.peso1 + C.peso2) AS "Peso",
       round(sum(C.peso1 + C.peso2) / count(*), 2) AS "Média"
  FROM vegra_pec.carcaca_pesagem C
  LEFT JOIN vegra_pec.classificacao_pesagem CP ON CP.id_classificacao_pesagem = C.id_classificacao_pesagem)",
                    R"(
 GROUP BY CP.descricao
 ORDER BY CP.descricao)");
}

// Returns no average; a caller that needs one works it out from the weight and the quantity.
QString Q_TotalTipificacao()
{
    return comFaixa(R"(
SELECT TG.descricao AS "DESCRICAO", sum(C.peso1 + C.peso2) AS "Peso", count(*) AS "Quantidade"
  FROM vegra_pec.carcaca_pesagem C
  LEFT JOIN vegra_pec.tipificacao_gado TG ON TG.id_tipificacao_gado = C.id_tipificacao_gado)",
                    R"(
 GROUP BY TG.descricao
 ORDER BY TG.descricao)");
}

QString Q_TotalQualidade()
{
    return comFaixa(R"(
SELECT Q.descricao AS "DESCRICAO", count(*) AS "Quantidade", sum(C.peso1 + C.peso2) AS "Peso",
       round(sum(C.peso1 + C.peso2) / count(*), 2) AS "Média"
  FROM vegra_pec.carcaca_pesagem C
  LEFT JOIN vegra_pec.qualidade_carcaca Q ON Q.id_qualidade_carcaca = C.id_qualidade_carcaca)",
                    R"(
 GROUP BY Q.descricao
 ORDER BY Q.descricao)");
}

// One row for each combination that occurs in the range; a combination without carcasses has no
// row.
QString Q_TotalTodos()
{
    return comFaixa(R"(
SELECT E.descricao AS "Espécie", CP.descricao AS "Classificação", TG.descricao AS "Tipificação",
       count(*) AS "Quantidade", sum(C.peso1 + C.peso2) AS "Peso",
       round(sum(C.peso1 + C.peso2) / count(*), 2) AS "Média"
  FROM vegra_pec.carcaca_pesagem C
  LEFT JOIN vegra_pec.especie_gado E ON E.id_especie_gado = C.id_especie_gado
  LEFT JOIN vegra_pec.classificacao_pesagem CP ON CP.id_classificacao_pesagem = C.id_classificacao_pesagem
  LEFT JOIN vegra_pec.tipificacao_gado TG ON TG.id_tipificacao_gado = C.id_tipificacao_gado)",
                    R"(
 GROUP BY E.descricao, CP.descricao, TG.descricao
 ORDER BY E.descricao, CP.descricao, TG.descricao)");
}

// The window sums run after the grouping, so each row repeats the totals of the whole result: two
// groups of 3 and 5 heads both carry quantidade_total 8.
QString Q_TotalLayout_D()
{
    return comFaixa(R"(
SELECT E.descricao AS "Espécie", CP.descricao AS "Classificação", TG.descricao AS "Tipificação",
       Q.descricao AS "Qualidade", count(*) AS "Quantidade", sum(C.peso1 + C.peso2) AS "Peso",
       round(sum(C.peso1 + C.peso2) / count(*), 2) AS "Média",
       sum(count(*)) OVER () AS "quantidade_total",
       sum(sum(C.peso1 + C.peso2)) OVER () AS "peso_total"
  FROM vegra_pec.carcaca_pesagem C
  LEFT JOIN vegra_pec.especie_gado E ON E.id_especie_gado = C.id_especie_gado
  LEFT JOIN vegra_pec.classificacao_pesagem CP ON CP.id_classificacao_pesagem = C.id_classificacao_pesagem
  LEFT JOIN vegra_pec.tipificacao_gado TG ON TG.id_tipificacao_gado = C.id_tipificacao_gado
  LEFT JOIN vegra_pec.qualidade_carcaca Q ON Q.id_qualidade_carcaca = C.id_qualidade_carcaca)",
                    R"(
 GROUP BY E.descricao, CP.descricao, TG.descricao, Q.descricao
 ORDER BY E.descricao, CP.descricao, TG.descricao, Q.descricao)");
}

// The column names match the range parameters of kFaixa. A lot without carcasses still gives one
// row, with both values null.
QString Q_PegaTotal()
{
    return db::sqlText(R"(
SELECT min(C.id_carcaca_pesagem) AS "PRIMEIRA_CABECA", max(C.id_carcaca_pesagem) AS "ULTIMA_CABECA"
  FROM vegra_pec.carcaca_pesagem C
 WHERE C.id_lote_abate = CAST(:ID_LOTE_ABATE AS integer)
)");
}

// DISTINCT counts skip nulls, so a carcass without a species adds nothing here.
QString Q_QtdeEspecies()
{
    return comFaixa(R"(
SELECT count(DISTINCT C.id_especie_gado) AS "QTDE"
  FROM vegra_pec.carcaca_pesagem C)");
}

// Counts the lot without the range or the visibility rule, so the number can be higher than the
// rows a station is shown.
QString Q_QtdeCabecasLote()
{
    return db::sqlText(R"(
SELECT count(1) AS "QTDE"
  FROM vegra_pec.carcaca_pesagem C
 WHERE C.id_lote_abate = CAST(:ID_LOTE_ABATE AS integer)
)");
}

// The subquery picks the highest ids before the visibility rule is applied, so a hidden carcass
// still takes up a place: with :QDE_CABECA 10 and two hidden among the last ten, eight rows come
// back. The outer ORDER BY restores ascending order.
QString Q_UltimasCarcacas()
{
    return db::sqlText(kColunas) + QLatin1Char('\n') + db::sqlText(R"(
  JOIN (SELECT U.id_carcaca_pesagem
          FROM vegra_pec.carcaca_pesagem U
         WHERE U.id_lote_abate = CAST(:ID_LOTE_ABATE AS integer)
         ORDER BY U.id_carcaca_pesagem DESC
         LIMIT CAST(:QDE_CABECA AS integer)) U ON U.id_carcaca_pesagem = C.id_carcaca_pesagem
 WHERE C.id_lote_abate = CAST(:ID_LOTE_ABATE AS integer))") +
           QLatin1Char('\n') + db::sqlText(kVisivel) + QStringLiteral("\n ORDER BY C.id_carcaca_pesagem");
}

// Takes the lowest unprinted ids, at most one fewer than :QDE_CABECA: 10 gives up to 9, and
// greatest keeps 0 from turning into a limit of -1. The rastreado and visibility conditions act
// after the limit, so they can only shorten the list; a carcass without a classification counts as
// rastreado 0.
QString Q_CarcacasNaoImpressas()
{
    return db::sqlText(kColunas) + QLatin1Char('\n') + db::sqlText(R"(
  JOIN (SELECT U.id_carcaca_pesagem
          FROM vegra_pec.carcaca_pesagem U
         WHERE U.id_lote_abate = CAST(:ID_LOTE_ABATE AS integer)
           AND U.impresso = 0
         ORDER BY U.id_carcaca_pesagem
         LIMIT greatest(CAST(:QDE_CABECA AS integer) - 1, 0)) U ON U.id_carcaca_pesagem = C.id_carcaca_pesagem
 WHERE C.id_lote_abate = CAST(:ID_LOTE_ABATE AS integer)
   AND coalesce(CP.rastreado, 0) = 0)") +
           QLatin1Char('\n') + db::sqlText(kVisivel) + QStringLiteral("\n ORDER BY C.id_carcaca_pesagem");
}

// Has no visibility rule, so it takes no :NOME_TERMINAL. The id settles the order of carcasses
// with the same number.
QString Q_Auxiliar()
{
    return db::sqlText(kColunas) + QLatin1Char('\n') + db::sqlText(R"(
 WHERE C.id_lote_abate = CAST(:ID_LOTE_ABATE AS integer)
 ORDER BY C.carcaca1, C.id_carcaca_pesagem)");
}

QString Q_Principal_LayoutA()
{
    return db::sqlText(kColunas) + QLatin1Char('\n') + db::sqlText(R"(
 WHERE C.id_lote_abate = CAST(:ID_LOTE_ABATE AS integer))") +
           QLatin1Char('\n') + db::sqlText(kVisivel) + QStringLiteral("\n ORDER BY C.id_carcaca_pesagem");
}

// A row that already holds the wanted value is left alone, so repeating the call changes no rows.
// The lot id in the condition keeps a carcass of another lot from being marked.
QString updt_impresso_carcaca()
{
    return db::sqlText(R"(
UPDATE vegra_pec.carcaca_pesagem
   SET impresso = CAST(:IMPRESSO AS smallint)
 WHERE id_lote_abate = CAST(:ID_LOTE_ABATE AS integer)
   AND impresso <> CAST(:IMPRESSO AS smallint)
   AND id_carcaca_pesagem = CAST(:ID_CARCACA_PESAGEM AS integer)
)");
}

} // namespace reports::sql
