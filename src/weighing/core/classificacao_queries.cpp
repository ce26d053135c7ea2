/*
 * Builds the SQL text for classifying a carcass; nothing here runs a statement or keeps state. The
 * lists and weight-class lookups come back as lines, the single-row statements as one string.
 * Parameters are cast in the SQL, so a null binding still has a definite type. ExisteFaixaEspecie
 * and Q_ClassifPeso share their company, species and active filters, and a change to one belongs
 * in the other. The statements on slaughter records tell a free record from a used one by
 * id_carcaca_pesagem.
 */
#include "weighing/core/classificacao_queries.h"

#include "data/sql_text.h"

namespace weighing {

QStringList Q_SiglaTipificacao()
{
    return db::sqlLines(R"(
SELECT id_tipificacao_gado, descricao, desconto, sigla, graxaria
  FROM vegra_pec.tipificacao_gado
 WHERE ativo = 1
 ORDER BY padrao DESC, descricao
)");
}

QStringList Q_TipificacaoCarcaca()
{
    return db::sqlLines(R"(
SELECT id_tipificacao_carcaca, descricao
  FROM vegra_pec.tipificacao_carcaca
 WHERE ativo = 1
 ORDER BY descricao
)");
}

QStringList Q_QualidadeCarcaca()
{
    return db::sqlLines(R"(
SELECT id_qualidade_carcaca, descricao
  FROM vegra_pec.qualidade_carcaca
 ORDER BY descricao
)");
}

QStringList Q_Raca()
{
    return db::sqlLines(R"(
SELECT id_raca, descricao
  FROM vegra_pec.raca
 ORDER BY descricao
)");
}

// The first branch is true when the species leads to no age link at all, which includes a null or
// unknown species, and then lets every age through. Otherwise only the second branch can match: a
// gender linked to ages 2 and 5 lists just those two. Both branches need the same join, or a
// species could fall between them and get an empty list.
QStringList Q_Idade()
{
    return db::sqlLines(R"(
SELECT I.id_idade, I.descricao
  FROM vegra_pec.idade I
 WHERE NOT EXISTS (SELECT 1
                     FROM vegra_pec.especie_gado E
                     JOIN vegra_pec.genero_idade GI ON GI.id_genero = E.id_genero
                    WHERE E.id_especie_gado = CAST(:id_especie_gado AS integer))
    OR EXISTS (SELECT 1
                 FROM vegra_pec.especie_gado E
                 JOIN vegra_pec.genero_idade GI ON GI.id_genero = E.id_genero
                WHERE E.id_especie_gado = CAST(:id_especie_gado AS integer)
                  AND GI.id_idade = I.id_idade)
 ORDER BY I.descricao
)");
}

QStringList Q_Mercado()
{
    // A null ativo counts as active here, whereas the typification lists drop such rows because
    // they test ativo = 1 directly.
    return db::sqlLines(R"(
SELECT id_destino_abate, descricao, sigla
  FROM vegra_pec.destino_abate
 WHERE tipo_destino = 'D'
   AND coalesce(ativo, 1) = 1
 ORDER BY descricao
)");
}

QStringList Q_Ocorrencia()
{
    return db::sqlLines(R"(
SELECT id_ocorrencia_abate, descricao
  FROM vegra_pec.ocorrencia_abate
 ORDER BY descricao
)");
}

// Overlapping classes resolve to the class registered first, the same on every station.
QStringList Q_ClassifPeso()
{
    // Both bounds are inclusive, so neighbouring classes 100 to 200 and 200 to 300 both match a
    // weight of 200, and the lower id comes first. There is no LIMIT: the order alone decides
    // which class leads.
    return db::sqlLines(R"(
SELECT id_classificacao_pesagem, descricao, peso_inicial, peso_final, codigo_empresa, id_especie_gado, renegociar
  FROM vegra_pec.classificacao_pesagem
 WHERE CAST(:PESO_TOTAL AS numeric) BETWEEN peso_inicial AND peso_final
   AND ativo = 1
   AND id_especie_gado = CAST(:ID_ESPECIE_GADO AS integer)
   AND codigo_empresa = CAST(:CODIGO_EMPRESA AS integer)
 ORDER BY id_classificacao_pesagem
)");
}

// An aggregate without GROUP BY returns one row even when no class matches, so a species without
// classes shows as a null peso_inicial and not as an empty result.
QStringList Q_ClassificacaoPesagem()
{
    return db::sqlLines(R"(
SELECT min(peso_inicial) AS peso_inicial
  FROM vegra_pec.classificacao_pesagem
 WHERE codigo_empresa = CAST(:codigo_empresa AS integer)
   AND id_especie_gado = CAST(:id_especie_gado AS integer)
   AND ativo = 1
)");
}

// A class of another company or an inactive one would let the operator go on to a weighing that
// finds no class.
QString ExisteFaixaEspecie()
{
    return db::sqlText(R"(
SELECT EXISTS (SELECT 1
                 FROM vegra_pec.classificacao_pesagem
                WHERE id_especie_gado = CAST(:id_especie_gado AS integer)
                  AND codigo_empresa = CAST(:codigo_empresa AS integer)
                  AND ativo = 1) AS existe
)");
}

// The order is the one the database follows when it links a new carcass to its slaughter record.
QString ProximoRegistroClassificado()
{
    // The record is picked, with its LIMIT 1, before the descriptions are joined. If the oldest
    // record lacks a quality, the result is therefore empty and does not move on to the next
    // record; joining inside the CTE would silently skip it. The address uses a LEFT JOIN because
    // a record may have none, which leaves codigo_almoxarifado null. A null classificado_dif is
    // matched as 0.
    return db::sqlText(R"(
WITH proximo AS (
    SELECT R.id_registro_abate, R.id_especie, R.id_tipificacao, R.id_tipificacao_b, R.id_tipificacao_carcaca,
           R.id_qualidade, R.id_qualidade_b, R.id_raca, R.id_idade, R.id_destino_abate, R.id_ocorrencia_abate,
           R.id_endereco_almoxarifado, R.id_endereco_almoxarifado_b
      FROM vegra_pec.registro_abate R
     WHERE R.id_lote_abate = CAST(:id_lote_abate AS integer)
       AND R.classificado = 1
       AND R.id_carcaca_pesagem IS NULL
       AND coalesce(R.classificado_dif, 0) = CAST(:classificado_dif AS integer)
     ORDER BY R.data_classificacao, R.sequencia_classificacao, R.id_registro_abate
     LIMIT 1)
SELECT P.id_registro_abate,
       P.id_especie, E.descricao AS especie,
       P.id_tipificacao, P.id_tipificacao_b, TG.descricao AS tipificacao,
       P.id_tipificacao_carcaca, TC.descricao AS tipificacao_carcaca,
       P.id_qualidade, P.id_qualidade_b, Q.descricao AS qualidade,
       P.id_raca, P.id_idade, P.id_destino_abate, P.id_ocorrencia_abate,
       P.id_endereco_almoxarifado, P.id_endereco_almoxarifado_b, EA.codigo_almoxarifado
  FROM proximo P
  JOIN vegra_pec.especie_gado E ON E.id_especie_gado = P.id_especie
  JOIN vegra_pec.tipificacao_gado TG ON TG.id_tipificacao_gado = P.id_tipificacao
  JOIN vegra_pec.tipificacao_carcaca TC ON TC.id_tipificacao_carcaca = P.id_tipificacao_carcaca
  JOIN vegra_pec.qualidade_carcaca Q ON Q.id_qualidade_carcaca = P.id_qualidade
  LEFT JOIN vegra_mat.endereco_almoxarifado EA ON EA.id_endereco_almoxarifado = P.id_endereco_almoxarifado
)");
}

QString ProximaEspecie()
{
    return db::sqlText(R"(
SELECT pkg_carcaca_pesagem.atualiza_genero_abate(CAST(:p_id_lote_abate AS integer)) AS prox_especie
)");
}

// The company is reached from the record through its lot and the lot's purchase order, and a
// missing link or parameter row gives no row at all. Each banda B column falls back on its own:
// quality 3 with a null quality B returns 3 for both, even if typification B is set. Should
// several records point to the carcass, the lowest id is used.
QString ClassificacaoFinalDaCarcaca()
{
    return db::sqlText(R"(
SELECT P.modo_classificacao_final,
       P.utiliza_end_class_final,
       R.id_tipificacao,
       coalesce(R.id_tipificacao_b, R.id_tipificacao) AS id_tipificacao_b,
       R.id_qualidade,
       coalesce(R.id_qualidade_b, R.id_qualidade) AS id_qualidade_b,
       R.id_endereco_almoxarifado,
       coalesce(R.id_endereco_almoxarifado_b, R.id_endereco_almoxarifado) AS id_endereco_almoxarifado_b
  FROM vegra_pec.registro_abate R
  JOIN vegra_pec.lote_abate L ON L.id_lote_abate = R.id_lote_abate
  JOIN vegra_pec.ordem_compra_gado O ON O.id_ordem_compra_gado = L.id_ordem_compra_gado
  JOIN vegra_pec.parametros P ON P.codigo_empresa = O.codigo_empresa
 WHERE R.id_carcaca_pesagem = CAST(:id_carcaca_pesagem AS integer)
 ORDER BY R.id_registro_abate
 LIMIT 1
)");
}

QString ExisteRegistroClassificado()
{
    // The max and coalesce turn a company without a parameter row, or with a null setting, into 0,
    // so banda B is then not required. With the setting at 1, a record whose classificado_banda_b
    // is 0 or null does not count.
    return db::sqlText(R"(
SELECT EXISTS (SELECT 1
                 FROM vegra_pec.registro_abate R
                WHERE R.codigo_empresa = CAST(:codigo_empresa AS integer)
                  AND R.data_abate = CAST(:data_abate AS date)
                  AND R.id_carcaca_pesagem IS NULL
                  AND R.classificado = 1
                  AND coalesce(R.classificado_dif, 0) = CAST(:classificado_dif AS integer)
                  AND (R.classificado_banda_b = 1
                       OR (SELECT coalesce(max(P.utiliza_desclassificacao_banda), 0)
                             FROM vegra_pec.parametros P
                            WHERE P.codigo_empresa = R.codigo_empresa) = 0)) AS existe
)");
}

} // namespace weighing
