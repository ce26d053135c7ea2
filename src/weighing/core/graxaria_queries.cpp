/*
 * Supplies the SQL for rendering: finding a slaughter record by badge, reading the reader
 * settings, storing the carcass and naming species by sex. Nothing is run here; each function
 * returns text with named parameters for its caller to bind. The two look-ups come back as line
 * lists, the other statements as single strings.
 */
#include "weighing/core/graxaria_queries.h"

#include "data/sql_text.h"

namespace weighing {

// Served by the badge index (data_abate, substr(cracha, 1, 4)).
QStringList Q_Registro()
{
    // The CASE gives the lot being weighed 0 and other lots 1, so its records sort first even when
    // their slaughter sequence is higher. With a null lot the comparison is unknown and every row
    // gets 1. The substr on the badge column must keep this form, because an expression index
    // serves only the same expression.
    return db::sqlLines(R"(
SELECT R.id_registro_abate AS "ID_REGISTRO_ABATE",
       R.id_lote_abate AS "ID_LOTE_ABATE",
       L.sequencia AS "SEQUENCIA",
       L.data AS "DATA"
  FROM vegra_pec.registro_abate R
  JOIN vegra_pec.lote_abate L ON L.id_lote_abate = R.id_lote_abate
 WHERE R.data_abate = CAST(:DATA_ABATE AS date)
   AND substr(R.cracha, 1, 4) = substr(CAST(:CRACHA AS text), 1, 4)
   AND R.id_carcaca_pesagem IS NULL
 ORDER BY CASE WHEN R.id_lote_abate = CAST(:ID_LOTE_ABATE AS integer) THEN 0 ELSE 1 END,
          R.sequencia_abate, R.id_registro_abate
)");
}

QStringList Q_ParametroLeitor()
{
    return db::sqlLines(R"(
SELECT P.tipo_leitor AS "TIPO_LEITOR",
       P.porta_leitor AS "PORTA_LEITOR",
       P.bits_segundos_leitor AS "BITS_SEGUNDOS_LEITOR",
       P.bits_dados_leitor AS "BITS_DADOS_LEITOR",
       P.paridade_leitor AS "PARIDADE_LEITOR",
       P.bits_parada_leitor AS "BITS_PARADA_LEITOR",
       P.controle_fluxo_leitor AS "CONTROLE_FLUXO_LEITOR",
       P.string_inicio_leitor AS "STRING_INICIO_LEITOR",
       P.string_fim_leitor AS "STRING_FIM_LEITOR"
  FROM vegra_pcp.parametro_balanca P
 WHERE P.estacao = :P_ESTACAO
   AND P.codigo_empresa = CAST(:P_EMPRESA AS integer)
)");
}

QString GeraCarcacaGraxaria()
{
    // The function is called by position, so the order of the casts is what ties each parameter to
    // its argument.
    return db::sqlText(R"(
SELECT pkg_carcaca_pesagem.gera_carcaca_graxaria(
           CAST(:ID_ESPECIE_GADO AS integer), CAST(:CODIGO_EMPRESA AS integer),
           CAST(:CARCACA1 AS integer), CAST(:CARCACA2 AS integer),
           CAST(:ID_QUALIDADE_CARCACA AS integer), CAST(:ID_TIPIFICACAO_GADO AS integer),
           CAST(:ID_LOTE_ABATE AS integer), CAST(:ID_TIPIFICACAO_CARCACA AS integer),
           CAST(:ID_ENDERECO_ALMOXARIFADO AS integer), CAST(:ID_REGISTRO_ABATE AS integer),
           CAST(:NOME_TERMINAL AS varchar))
)");
}

// The receipts by their purchase order, their items by receipt.
QString EspeciesGraxaria()
{
    // Several receipts or items may carry the same species; DISTINCT leaves one row for each.
    return db::sqlText(R"(
SELECT DISTINCT E.id_especie_gado AS "Código",
       E.descricao AS "Descrição"
  FROM vegra_pec.recebimento_gado R
  JOIN vegra_pec.item_recebimento_gado I ON I.id_recebimento_gado = R.id_recebimento_gado
  JOIN vegra_pec.especie_gado E ON E.id_especie_gado = I.id_especie_gado
 WHERE R.id_ordem_compra_gado = CAST(:ID_ORDEM_COMPRA_GADO AS integer)
   AND E.sexo = :SEXO
)");
}

QString DescricaoEspecieGraxaria()
{
    // No row comes back when the species exists but is of the other sex.
    return db::sqlText(R"(
SELECT E.descricao
  FROM vegra_pec.especie_gado E
 WHERE E.id_especie_gado = CAST(:ID_ESPECIE_GADO AS integer)
   AND E.sexo = :SEXO
)");
}

} // namespace weighing
