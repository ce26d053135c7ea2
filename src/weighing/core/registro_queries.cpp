/*
 * Holds the SQL that lists a lot's carcasses, writes them back and looks up what a carcass record
 * needs from its species, its slaughter record and the description tables. Nothing is executed
 * here: each function returns statement text, and the caller binds the named parameters.
 * Q_Principal and Upd_Principal form a pair, since the column aliases of the first are the
 * parameter names of the second. TravaLoteCarcaca has to run in the same transaction before
 * MaximoNumeroCarcaca, or two stations could read the same maxima and give out the same numbers.
 * The functions share no state.
 */
#include "weighing/core/registro_queries.h"

#include "data/sql_text.h"

namespace weighing {

// A half-weighed carcass of a two-halves species is seen only by the station that weighed its
// first half. Keys are bound as integers so that the lot index serves.
QStringList Q_Principal()
{
    // The species is an inner join, so a carcass without one is not listed; the other lookups are
    // left joins and come back null. The lateral join takes the lowest slaughter record id, which
    // keeps one row per carcass. A null pesagem counts as two halves. With peso1 = 120 and peso2 =
    // 0, a 'U' species shows at every station, any other only at the terminal that stored it,
    // whatever the letter case; once peso2 = 118 is stored, every station sees it. The filter
    // marker stands outside the OR group, so a condition put there must start with AND and narrows
    // all the branches.
    return db::sqlLines(R"(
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
       C.id_carcaca_pesagem AS "ID_CARCACA_PESAGEM",
       C.id_classificacao_pesagem AS "ID_CLASSIFICACAO_PESAGEM",
       C.id_qualidade_carcaca AS "ID_QUALIDADE_CARCACA",
       C.id_tipificacao_gado AS "ID_TIPIFICACAO_GADO",
       C.id_lote_abate AS "ID_LOTE_ABATE",
       C.id_especie_gado AS "ID_ESPECIE_GADO",
       C.sequencia1 AS "SEQUENCIA1",
       C.sequencia2 AS "SEQUENCIA2",
       E.pesagem AS "PESAGEM_UNICA",
       C.impresso AS "IMPRESSO",
       C.codigo_almoxarifado AS "CODIGO_ALMOXARIFADO",
       C.id_endereco_almoxarifado AS "ID_ENDERECO_ALMOXARIFADO",
       C.id_tipificacao_carcaca AS "ID_TIPIFICACAO_CARCACA",
       E.sexo AS "SEXO",
       C.tara AS "TARA",
       C.nome_terminal AS "NOME_TERMINAL",
       C.percentual_desconto_peso AS "PERCENTUAL_DESCONTO_PESO",
       R.sequencia_abate AS "Rastreabilidade",
       (SELECT max(T.identificacao) FROM vegra_pcp.tag_rfid T
         WHERE T.id_registro_abate = R.id_registro_abate AND T.banda = 1) AS "TAG_PESO1",
       (SELECT max(T.identificacao) FROM vegra_pcp.tag_rfid T
         WHERE T.id_registro_abate = R.id_registro_abate AND T.banda = 2) AS "TAG_PESO2",
       C.id_raca AS "ID_RACA",
       C.id_idade AS "ID_IDADE",
       C.id_destino_abate AS "ID_DESTINO_ABATE",
       C.id_ocorrencia_abate AS "ID_OCORRENCIA_ABATE",
       C.id_endereco_almoxarifado_b AS "ID_ENDERECO_ALMOXARIFADO_B",
       CASE WHEN coalesce(TG.gera_quarteio_virtual, 0) = 1 OR coalesce(TGB.gera_quarteio_virtual, 0) = 1
            THEN 1 ELSE 0 END AS "GERA_QUARTEIO_VIRTUAL",
       TGB.descricao AS "DESCRICAO_DESTINO_B",
       C.id_tipificacao_gado_b AS "ID_TIPIFICACAO_GADO_B",
       C.id_qualidade_carcaca_b AS "ID_QUALIDADE_CARCACA_B",
       QB.descricao AS "DESCRICAO_QUALIDADE_B"
  FROM vegra_pec.carcaca_pesagem C
  JOIN vegra_pec.especie_gado E ON E.id_especie_gado = C.id_especie_gado
  LEFT JOIN vegra_pec.classificacao_pesagem CP ON CP.id_classificacao_pesagem = C.id_classificacao_pesagem
  LEFT JOIN vegra_pec.qualidade_carcaca Q ON Q.id_qualidade_carcaca = C.id_qualidade_carcaca
  LEFT JOIN vegra_pec.qualidade_carcaca QB ON QB.id_qualidade_carcaca = C.id_qualidade_carcaca_b
  LEFT JOIN vegra_pec.tipificacao_gado TG ON TG.id_tipificacao_gado = C.id_tipificacao_gado
  LEFT JOIN vegra_pec.tipificacao_gado TGB ON TGB.id_tipificacao_gado = C.id_tipificacao_gado_b
  LEFT JOIN LATERAL (SELECT RA.id_registro_abate, RA.sequencia_abate
                       FROM vegra_pec.registro_abate RA
                      WHERE RA.id_carcaca_pesagem = C.id_carcaca_pesagem
                      ORDER BY RA.id_registro_abate
                      LIMIT 1) R ON true
 WHERE C.id_lote_abate = CAST(:ID_LOTE_ABATE AS integer)
   AND ((C.peso2 = 0 AND E.pesagem = 'U')
     OR (C.peso2 = 0 AND coalesce(E.pesagem, 'D') <> 'U' AND upper(C.nome_terminal) = upper(:NOME_TERMINAL))
     OR (C.peso1 > 0 AND C.peso2 > 0 AND coalesce(E.pesagem, 'D') <> 'U')
     OR (C.peso1 = 0 AND C.peso2 = 0 AND C.condenado = 1))
/*FILTRO*/
 ORDER BY C.id_carcaca_pesagem
)");
}

// The parameters carry the aliases of Q_Principal, quoted where a name has a space, and the OLD_
// ones carry the values as read. Renaming an alias there means renaming it here too.
db::UpdateSql Upd_Principal()
{
    db::UpdateSql u;
    // The carcass id is a parameter like the others, so it must be known before the insert runs.
    u.insertSql = db::sqlText(R"(
INSERT INTO vegra_pec.carcaca_pesagem
       (id_carcaca_pesagem, id_lote_abate, carcaca1, carcaca2, peso1, peso2, sequencia1, sequencia2, tara,
        id_especie_gado, id_tipificacao_gado, id_tipificacao_gado_b, id_tipificacao_carcaca,
        id_qualidade_carcaca, id_qualidade_carcaca_b, id_classificacao_pesagem, percentual_desconto_peso,
        codigo_almoxarifado, id_endereco_almoxarifado, id_endereco_almoxarifado_b,
        id_raca, id_idade, id_destino_abate, id_ocorrencia_abate, impresso, nome_terminal)
VALUES (:ID_CARCACA_PESAGEM, :ID_LOTE_ABATE, :"Número Carcaça1", :"Número Carcaça2", :Peso, :Peso2,
        :SEQUENCIA1, :SEQUENCIA2, :TARA,
        :ID_ESPECIE_GADO, :ID_TIPIFICACAO_GADO, :ID_TIPIFICACAO_GADO_B, :ID_TIPIFICACAO_CARCACA,
        :ID_QUALIDADE_CARCACA, :ID_QUALIDADE_CARCACA_B, :ID_CLASSIFICACAO_PESAGEM, :PERCENTUAL_DESCONTO_PESO,
        :CODIGO_ALMOXARIFADO, :ID_ENDERECO_ALMOXARIFADO, :ID_ENDERECO_ALMOXARIFADO_B,
        :ID_RACA, :ID_IDADE, :ID_DESTINO_ABATE, :ID_OCORRENCIA_ABATE, :IMPRESSO, :NOME_TERMINAL)
)");
    // The weights in the WHERE act as an optimistic lock. If the row was read with peso2 = 0 and
    // another station has since stored 118, no row matches and nothing is changed, so the affected
    // row count tells whether the write took place. A null old weight is compared as 0. The lot is
    // not in the SET list: a carcass stays in the lot it was inserted with.
    u.modifySql = db::sqlText(R"(
UPDATE vegra_pec.carcaca_pesagem
   SET carcaca1 = :"Número Carcaça1", carcaca2 = :"Número Carcaça2", peso1 = :Peso, peso2 = :Peso2,
       sequencia1 = :SEQUENCIA1, sequencia2 = :SEQUENCIA2, tara = :TARA,
       id_especie_gado = :ID_ESPECIE_GADO, id_tipificacao_gado = :ID_TIPIFICACAO_GADO,
       id_tipificacao_gado_b = :ID_TIPIFICACAO_GADO_B, id_tipificacao_carcaca = :ID_TIPIFICACAO_CARCACA,
       id_qualidade_carcaca = :ID_QUALIDADE_CARCACA, id_qualidade_carcaca_b = :ID_QUALIDADE_CARCACA_B,
       id_classificacao_pesagem = :ID_CLASSIFICACAO_PESAGEM, percentual_desconto_peso = :PERCENTUAL_DESCONTO_PESO,
       id_endereco_almoxarifado = :ID_ENDERECO_ALMOXARIFADO, id_endereco_almoxarifado_b = :ID_ENDERECO_ALMOXARIFADO_B,
       id_raca = :ID_RACA, id_idade = :ID_IDADE, id_destino_abate = :ID_DESTINO_ABATE,
       id_ocorrencia_abate = :ID_OCORRENCIA_ABATE, impresso = :IMPRESSO, nome_terminal = :NOME_TERMINAL
 WHERE id_carcaca_pesagem = :OLD_ID_CARCACA_PESAGEM
   -- As it was read: a weight another station stored meanwhile is never overwritten.
   AND peso1 = coalesce(CAST(:OLD_Peso AS numeric), 0) AND peso2 = coalesce(CAST(:OLD_Peso2 AS numeric), 0)
)");
    // The delete matches on the old id alone and does not compare the weights as the modify does.
    u.deleteSql = db::sqlText(R"(
DELETE FROM vegra_pec.carcaca_pesagem WHERE id_carcaca_pesagem = :OLD_ID_CARCACA_PESAGEM
)");
    return u;
}

// The aggregates return one row even for a lot without carcasses, with both maxima null. The two
// are kept apart because either half may hold the higher number; regras::proximosNumeros picks it.
QString MaximoNumeroCarcaca()
{
    return QStringLiteral("SELECT max(carcaca1) AS carcaca1, max(carcaca2) AS carcaca2 "
                          "FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = CAST(:id_lote_abate AS integer)");
}

// A carcass that took no slaughter record gives no row, which differs from a row whose badge is
// null.
QString CrachaDaCarcaca()
{
    return QStringLiteral("SELECT cracha FROM vegra_pec.registro_abate "
                          "WHERE id_carcaca_pesagem = CAST(:id_carcaca_pesagem AS bigint) LIMIT 1");
}

// The locking itself is done by the database function. Besides the lot, :espera_ms must be bound
// as well.
QString TravaLoteCarcaca()
{
    return QStringLiteral("SELECT pkg_carcaca_pesagem.trava_lote_carcaca(CAST(:id_lote_abate AS integer), "
                          "CAST(:espera_ms AS integer))");
}

// Being an aggregate, it gives a row with a null id, not an empty result, when the lot has no
// carcass.
QStringList Q_PegaTotal()
{
    return {QStringLiteral("SELECT min(id_carcaca_pesagem) AS id_carcaca_pesagem FROM vegra_pec.carcaca_pesagem "
                           "WHERE id_lote_abate = CAST(:id_lote_abate AS integer)")};
}

// Both columns come as stored: a null pesagem is left to the reader, whereas Q_Principal counts it
// as two halves.
QString PesoMinimoEspecie()
{
    return QStringLiteral("SELECT peso_minimo, pesagem FROM vegra_pec.especie_gado "
                          "WHERE id_especie_gado = CAST(:ID_ESPECIE_GADO AS integer)");
}

// The join to the company parameters works as a switch: in any mode other than 0 the result is
// empty even though the carcass has its record. A null mode counts as 0, but a company without a
// parameter row gives nothing. The lowest record id wins, the same choice Q_Principal makes for
// its traceability column.
QString RegistroAbateDaCarcaca()
{
    return QStringLiteral("SELECT R.id_idade, R.sequencia_abate FROM vegra_pec.registro_abate R "
                          "JOIN vegra_pec.parametros P ON P.codigo_empresa = R.codigo_empresa "
                          "WHERE R.id_carcaca_pesagem = CAST(:ID_CARCACA_PESAGEM AS integer) "
                          "AND coalesce(P.modo_classificacao_final, 0) = 0 ORDER BY R.id_registro_abate LIMIT 1");
}

// A record whose classificado is null or 0 gives no row, and neither does one without a species,
// because the species is an inner join.
QString EspecieClassificadaDaCarcaca()
{
    return QStringLiteral("SELECT R.id_especie, E.descricao FROM vegra_pec.registro_abate R "
                          "JOIN vegra_pec.especie_gado E ON E.id_especie_gado = R.id_especie "
                          "WHERE R.id_carcaca_pesagem = CAST(:ID_CARCACA_PESAGEM AS integer) AND R.classificado = 1 "
                          "ORDER BY R.id_registro_abate LIMIT 1");
}

// First means lowest sequencia_abate. Linking a carcass to a record takes it out of the running,
// so the answer moves on as the lot is weighed: with 41 linked and 42 and 43 free, the quality of
// 42 is returned.
QString QualidadeAutomatica()
{
    return QStringLiteral("SELECT id_qualidade FROM vegra_pec.registro_abate "
                          "WHERE id_lote_abate = CAST(:id_lote_abate AS integer) AND id_classificacao_auto IS NOT NULL "
                          "AND id_carcaca_pesagem IS NULL ORDER BY sequencia_abate LIMIT 1");
}

// A null key equals nothing in SQL, so it gives no row, as an unknown key does; the same holds for
// DescricaoQualidade.
QString DescricaoTipificacaoGado()
{
    return QStringLiteral("SELECT descricao, sigla FROM vegra_pec.tipificacao_gado "
                          "WHERE id_tipificacao_gado = CAST(:id AS integer)");
}

QString DescricaoQualidade()
{
    return QStringLiteral("SELECT descricao FROM vegra_pec.qualidade_carcaca "
                          "WHERE id_qualidade_carcaca = CAST(:id AS integer)");
}

} // namespace weighing
