/*
 * Builds the SQL that offers addresses for carcasses and checks a chosen one: its chamber, block,
 * free positions and the products already there. Occupation is measured in two ways that must not
 * be mixed. Q_Enderecamento and Q_Camara count carcasses of one date's lots against the chamber's
 * capacity, while Q_EnderecoDisponivel counts labelled carcasses against the address's own
 * positions. Q_ProdutoEspecie supplies the kind of product number that Q_OutroProdutoEndereco
 * compares with.
 */
#include "weighing/core/enderecamento_queries.h"

#include "data/sql_text.h"

namespace weighing {

// The occupation counts only the carcasses of the date's lots: found through the lots of the date,
// it stays as fast with years of history as on the first day.
QStringList Q_Enderecamento()
{
    // An address without carcasses on the date has no row in O, so the coalesce makes its count 0
    // and keeps it in the list. With capacity 40, a count of 38 leaves room and a count of 40
    // drops the address. A null mode is treated as 0; a value other than 0 or 1 satisfies neither
    // branch and returns nothing.
    return db::sqlLines(R"(
SELECT E.id_endereco_almoxarifado,
       E.descricao,
       E.busca,
       E.id_camara,
       E.codigo_almoxarifado
  FROM vegra_mat.endereco_almoxarifado E
  JOIN vegra_mat.camara C ON C.id_camara = E.id_camara
  LEFT JOIN (SELECT CP.id_endereco_almoxarifado, count(*) AS enderecadas
               FROM vegra_pec.lote_abate L
               JOIN vegra_pec.carcaca_pesagem CP ON CP.id_lote_abate = L.id_lote_abate
              WHERE L.data = CAST(:data_abate AS date)
                AND CP.id_endereco_almoxarifado IS NOT NULL
              GROUP BY CP.id_endereco_almoxarifado) O ON O.id_endereco_almoxarifado = E.id_endereco_almoxarifado
 WHERE E.codigo_almoxarifado = CAST(:codigo_almoxarifado AS integer)
   AND E.ativo = 1
   AND C.tipo_camara IN ('C', 'S')
   AND ((coalesce(CAST(:utiliza_endereco_class_final AS integer), 0) = 0
         AND C.capacidade - coalesce(O.enderecadas, 0) > 0)
     OR (CAST(:utiliza_endereco_class_final AS integer) = 1
         AND C.capacidade > 0
         AND EXISTS (SELECT 1
                       FROM vegra_mat.v_almoxarifado V
                      WHERE V.codigo_almoxarifado = E.codigo_almoxarifado)))
 ORDER BY E.descricao, E.busca)");
}

QStringList Q_Camara()
{
    // The lateral count yields a row even when it finds nothing, so an empty address shows
    // enderecado 0 and its full capacity. restante is not clamped: capacity 40 with 42 carcasses
    // gives -2.
    return db::sqlLines(R"(
SELECT concat(C.numero_camara, ' - ', C.descricao) AS camara,
       C.capacidade,
       O.enderecado,
       C.capacidade - O.enderecado AS restante
  FROM vegra_mat.endereco_almoxarifado E
  JOIN vegra_mat.camara C ON C.id_camara = E.id_camara
 CROSS JOIN LATERAL (SELECT count(*) AS enderecado
                       FROM vegra_pec.lote_abate L
                       JOIN vegra_pec.carcaca_pesagem CP ON CP.id_lote_abate = L.id_lote_abate
                      WHERE L.data = CAST(:data_abate AS date)
                        AND CP.id_endereco_almoxarifado = E.id_endereco_almoxarifado) O
 WHERE E.id_endereco_almoxarifado = CAST(:id_endereco_almoxarifado AS integer))");
}

QStringList Q_TipoCamaraEndereco()
{
    return db::sqlLines(R"(
SELECT C.tipo_camara
  FROM vegra_mat.endereco_almoxarifado E
  JOIN vegra_mat.camara C ON C.id_camara = E.id_camara
 WHERE E.id_endereco_almoxarifado = CAST(:id_endereco_almoxarifado AS integer))");
}

// A block without a reason still blocks.
QStringList Q_BloqueioEndereco()
{
    // The reason is a subquery in the select list so that the row depends on situacao alone. A
    // join to the history would lose a blocked address that has no history entry. When the latest
    // block names no reason, motivo is null; an older block's reason is not used instead. The id
    // settles blocks with equal dates.
    return db::sqlLines(R"(
SELECT (SELECT M.descricao
          FROM vegra_mat.historico_bloqueio_endereco H
          LEFT JOIN vegra_mat.motivo_bloqueio_endereco M
                 ON M.id_motivo_bloqueio_endereco = H.id_motivo_bloqueio_endereco
         WHERE H.id_endereco_almoxarifado = E.id_endereco_almoxarifado
           AND H.tipo = 'B'
         ORDER BY H.data DESC, H.id_historico_bloqueio_endereco DESC
         LIMIT 1) AS motivo
  FROM vegra_mat.endereco_almoxarifado E
 WHERE E.id_endereco_almoxarifado = CAST(:id_endereco_almoxarifado AS integer)
   AND E.situacao = 'B')");
}

// Driven by the labels in stock of the last 30 days (a small partial index), never by every
// carcass the address held in its history.
QStringList Q_EnderecoDisponivel()
{
    // DISTINCT keeps a carcass with several matching labels from taking more than one position: 50
    // positions and 12 carcasses leave 38. The 30 days run back from the database's current date,
    // that day included, and not from a slaughter date.
    return db::sqlLines(R"(
SELECT E.numero_posicoes,
       O.quantidade_enderecada,
       E.numero_posicoes - O.quantidade_enderecada AS numero_posicoes_disponivel,
       concat('(', E.descricao, ')') AS endereco,
       E.alocado,
       E.tipo_endereco,
       E.modo_armazenagem,
       E.permite_misturar_produtos
  FROM vegra_mat.endereco_almoxarifado E
 CROSS JOIN LATERAL (SELECT count(DISTINCT CP.id_carcaca_pesagem) AS quantidade_enderecada
                       FROM vegra.v_posicao_etiqueta P
                       JOIN vegra_pec.carcaca_pesagem CP ON CP.id_carcaca_pesagem = P.id_carcaca_pesagem
                      WHERE P.tipo = 'G'
                        AND P.cancelada = 0
                        AND P.liberada_saida = 0
                        AND P.banda = 1
                        AND P.data_abate >= current_date - 30
                        AND CP.id_endereco_almoxarifado = E.id_endereco_almoxarifado) O
 WHERE E.id_endereco_almoxarifado = CAST(:id_endereco_almoxarifado AS integer)
   AND E.ativo = 1)");
}

QStringList Q_ProdutoEspecie()
{
    // The 0 also covers a species whose product number matches no product; an unknown species
    // gives no row.
    return db::sqlLines(R"(
SELECT E.descricao,
       coalesce(P.sequencial_produto, 0) AS sequencial_produto
  FROM vegra_pec.especie_gado E
  LEFT JOIN vegra_ven.produto P ON P.sequencial_produto = E.sequencial_produto
 WHERE E.id_especie_gado = CAST(:id_especie_gado AS integer))");
}

// One probe per species of another product (an index on the address's carcasses in stock per
// species), however many carcasses the address held in its history.
QStringList Q_OutroProdutoEndereco()
{
    // Species without a product drop out at the inner join, so their carcasses never count as
    // another product. A null :sequencial_produto makes the comparison unknown and returns no row,
    // whereas the 0 from Q_ProdutoEspecie differs from every product not numbered 0. Only the
    // lowest codigo_produto is reported.
    return db::sqlLines(R"(
SELECT P.codigo_produto,
       P.descricao
  FROM vegra_pec.especie_gado S
  JOIN vegra_ven.produto P ON P.sequencial_produto = S.sequencial_produto
 WHERE P.sequencial_produto <> CAST(:sequencial_produto AS integer)
   AND EXISTS (SELECT 1
                 FROM vegra_pec.carcaca_pesagem CP
                WHERE CP.id_endereco_almoxarifado = CAST(:id_endereco_almoxarifado AS integer)
                  AND CP.id_especie_gado = S.id_especie_gado
                  AND CP.data_baixa IS NULL)
 ORDER BY P.codigo_produto
 LIMIT 1)");
}

} // namespace weighing
