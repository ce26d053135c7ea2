/*
 * Builds the SQL for undoing a station's last weighing, plus lot and production-order statements.
 * UltimoPesoEstacao supplies the carcass id and stock entry numbers that the reversal statements
 * take as parameters. These must be read before ApagaCarcaca or EstornaSegundaBanda, which remove
 * them from the carcass row.
 */
#include "weighing/core/estorno_queries.h"

#include "data/sql_text.h"

namespace weighing {

QString UltimoPesoEstacao()
{
    // The inner query picks the carcass by the greater of its two numbers, so one holding 101 and
    // 104 ranks above one holding 103. Terminal names match regardless of case. The lock names C
    // because PostgreSQL refuses FOR UPDATE on the nullable side of the outer joins to TG and TGB.
    return db::sqlText(R"(
SELECT C.id_carcaca_pesagem, C.carcaca1, C.carcaca2, C.peso1, C.peso2,
       C.sequencial_conta_corrente1, C.sequencial_conta_corrente2,
       CASE WHEN coalesce(TG.gera_quarteio_virtual, 0) = 1 OR coalesce(TGB.gera_quarteio_virtual, 0) = 1
            THEN 1 ELSE 0 END AS gera_quarteio_virtual,
       (SELECT RA.sequencia_abate FROM vegra_pec.registro_abate RA
         WHERE RA.id_carcaca_pesagem = C.id_carcaca_pesagem
         ORDER BY RA.id_registro_abate LIMIT 1) AS rastreabilidade
  FROM vegra_pec.carcaca_pesagem C
  LEFT JOIN vegra_pec.tipificacao_gado TG ON TG.id_tipificacao_gado = C.id_tipificacao_gado
  LEFT JOIN vegra_pec.tipificacao_gado TGB ON TGB.id_tipificacao_gado = C.id_tipificacao_gado_b
 WHERE C.id_carcaca_pesagem =
       (SELECT U.id_carcaca_pesagem
          FROM vegra_pec.carcaca_pesagem U
         WHERE U.id_lote_abate = CAST(:id_lote_abate AS integer)
           AND upper(U.nome_terminal) = upper(:nome_terminal)
         ORDER BY greatest(U.carcaca1, U.carcaca2) DESC
         LIMIT 1)
   FOR UPDATE OF C
)");
}

QString EncerramentoLote()
{
    return QStringLiteral("SELECT numero_lote, data_encerramento FROM vegra_pec.lote_abate "
                          "WHERE id_lote_abate = CAST(:id_lote_abate AS integer)");
}

QString ContaCorrenteDaCarcaca()
{
    return QStringLiteral("SELECT sequencial_conta_corrente FROM vegra_ven.conta_corrente_produto "
                          "WHERE id_carcaca_pesagem = CAST(:id_carcaca_pesagem AS integer) "
                          "ORDER BY sequencial_conta_corrente LIMIT 1");
}

// Takes effect only after the carcass is deleted or its half unlinked; run earlier, the NOT EXISTS
// tests find the reference and no row is deleted, without an error. Both halves are tested because
// either may hold the entry.
QString RemoveContaCorrenteSemCarcaca()
{
    return db::sqlText(R"(
DELETE FROM vegra_ven.conta_corrente_produto
 WHERE sequencial_conta_corrente = CAST(:sequencial_conta_corrente AS integer)
   AND NOT EXISTS (SELECT 1 FROM vegra_pec.carcaca_pesagem
                    WHERE sequencial_conta_corrente1 = CAST(:sequencial_conta_corrente AS integer))
   AND NOT EXISTS (SELECT 1 FROM vegra_pec.carcaca_pesagem
                    WHERE sequencial_conta_corrente2 = CAST(:sequencial_conta_corrente AS integer))
)");
}

QString EstornaQuarteio()
{
    return QStringLiteral(
        "SELECT pkg_quarteio.estorna_quart_pesagem_carcaca(CAST(:id_carcaca_pesagem AS integer), 0)");
}

QString ApagaCarcaca()
{
    return QStringLiteral("DELETE FROM vegra_pec.carcaca_pesagem "
                          "WHERE id_carcaca_pesagem = CAST(:id_carcaca_pesagem AS integer)");
}

// The row and its first half stay. The entry number is lost here, so it has to be kept beforehand
// for RemoveContaCorrenteSemCarcaca.
QString EstornaSegundaBanda()
{
    return QStringLiteral("UPDATE vegra_pec.carcaca_pesagem SET peso2 = 0, sequencial_conta_corrente2 = NULL "
                          "WHERE id_carcaca_pesagem = CAST(:id_carcaca_pesagem AS integer)");
}

QString GravaFimLote()
{
    return QStringLiteral("UPDATE vegra_pec.lote_abate SET data_fim = :data_fim "
                          "WHERE id_lote_abate = CAST(:id_lote_abate AS integer)");
}

QString OrdensTendalAtivas()
{
    // DISTINCT folds several open history rows of the same order and line into one. An order open
    // on two lines still gives two rows, each with its own line's address and store.
    return db::sqlText(R"(
SELECT DISTINCT h.id_tabela_pcp, l.id_endereco_almoxarifado, l.codigo_almoxarifado_producao, l.id_linha_producao
  FROM vegra_pcp.historico_horas_tabela_pcp h
  JOIN vegra_pcp.tabela_pcp t ON t.id_tabela_pcp = h.id_tabela_pcp
  JOIN vegra_pcp.linha_producao l ON l.id_linha_producao = h.id_linha_producao
 WHERE t.origem = 'T'
   AND h.situacao = 'A'
   AND h.data_fim IS NULL
   AND t.codigo_empresa = CAST(:codigo_empresa AS integer)
)");
}

} // namespace weighing
