/*
 * Builds the SQL with which the weighing screen moves from one lot to another: counting lots with
 * heads left, finding the next one, listing the choices and looking a lot up by sequence. The
 * statements that need head counts carry the markers $CABECAS and $PESADAS, which comCabecas
 * replaces with shared subqueries, so received and weighed heads are counted alike in all of them.
 * Company and date are bound by the caller.
 */
#include "weighing/core/navegacao_queries.h"

#include "data/sql_text.h"

namespace weighing {

namespace {
// The heads of lot L: its pens' received quantities for its purchase order.
const char* const kCabecas = R"((SELECT sum(LC.quantidade)
          FROM vegra_pec.lote_abate_curral LC
          JOIN vegra_pec.item_recebimento_gado I ON I.id_item_recebimento_gado = LC.id_item_recebimento_gado
          JOIN vegra_pec.recebimento_gado R ON R.id_recebimento_gado = I.id_recebimento_gado
         WHERE LC.id_lote_abate = L.id_lote_abate
           AND R.id_ordem_compra_gado = L.id_ordem_compra_gado))";
// Counts carcass rows whatever their weights, so a carcass with one half weighed is already one
// head here.
const char* const kPesadas =
    "(SELECT count(*) FROM vegra_pec.carcaca_pesagem C WHERE C.id_lote_abate = L.id_lote_abate)";

// Both subqueries refer to the outer alias L, so a text passed here must name lote_abate L. The
// bytes are held in a local because constData points into them during the call.
QStringList comCabecas(const char* texto)
{
    const QByteArray sql = QString::fromUtf8(texto)
                               .replace(QStringLiteral("$CABECAS"), QString::fromUtf8(kCabecas))
                               .replace(QStringLiteral("$PESADAS"), QString::fromUtf8(kPesadas))
                               .toUtf8();
    return db::sqlLines(sql.constData());
}
} // namespace

QStringList Q_SelecionaLote()
{
    // The counts are computed in the inner query so that the outer WHERE can compare them. A lot
    // with 30 heads and 29 carcasses is counted, one with 30 and 30 is not. A lot without pens has
    // a null sum, taken as 0, and is not counted either.
    return comCabecas(R"(
SELECT count(*) AS quantidade
  FROM (SELECT $CABECAS AS cabecas, $PESADAS AS pesadas
          FROM vegra_pec.lote_abate L
          JOIN vegra_pec.ordem_compra_gado O ON O.id_ordem_compra_gado = L.id_ordem_compra_gado
         WHERE O.codigo_empresa = CAST(:codigo_empresa AS integer)
           AND L.data = CAST(:data_abate AS date)
           AND L.id_lote_abate <> CAST(:id_lote_abate AS integer)
           AND L.data_encerramento IS NULL) T
 WHERE coalesce(T.cabecas, 0) > T.pesadas
)");
}

QStringList Q_ProximoLote()
{
    // The greater-than test with LIMIT 1 copes with gaps: after sequence 3, with lots 3, 5 and 6,
    // it gives 5. No row means that no later lot exists.
    return db::sqlLines(R"(
SELECT L.id_lote_abate, L.sequencia
  FROM vegra_pec.lote_abate L
  JOIN vegra_pec.ordem_compra_gado O ON O.id_ordem_compra_gado = L.id_ordem_compra_gado
 WHERE L.data = CAST(:data_abate AS date)
   AND O.codigo_empresa = CAST(:codigo_empresa AS integer)
   AND L.sequencia > CAST(:sequencia AS integer)
 ORDER BY L.sequencia
 LIMIT 1
)");
}

QStringList LotesSelecionaveis()
{
    // A lot whose heads are all weighed is still listed, since only closing it takes it out.
    // "Cabeças" is null for a lot without matching pens, because the sum is not coalesced here.
    return comCabecas(R"(
SELECT L.sequencia AS "Sequência",
       L.numero_lote AS "Lote",
       P.codigo_entidade AS "Pecuarista",
       substr(P.nome, 1, 30) AS "Nome",
       substr(pkg_especie_gado.especie_gado(O.id_ordem_compra_gado, L.id_lote_abate), 1, 15) AS "Espécie",
       $CABECAS AS "Cabeças",
       $PESADAS AS "Pesadas",
       L.id_lote_abate AS "Código"
  FROM vegra_pec.lote_abate L
  JOIN vegra_pec.ordem_compra_gado O ON O.id_ordem_compra_gado = L.id_ordem_compra_gado
  JOIN vegra_ven.entidade P ON P.id_entidade = O.id_entidade_proprietario
 WHERE O.codigo_empresa = CAST(:codigo_empresa AS integer)
   AND L.data = CAST(:data_abate AS date)
   AND L.id_lote_abate <> CAST(:id_lote_abate AS integer)
   AND L.data_encerramento IS NULL
 ORDER BY L.sequencia
)");
}

QStringList LotePorSequencia()
{
    // Closed lots are found too, and data_encerramento is returned so that the caller can tell
    // them apart. If two lots share the sequence, the lower id wins.
    return comCabecas(R"(
SELECT L.id_lote_abate, L.data_encerramento, $CABECAS AS "Cabecas", $PESADAS AS "Pesadas"
  FROM vegra_pec.lote_abate L
  JOIN vegra_pec.ordem_compra_gado O ON O.id_ordem_compra_gado = L.id_ordem_compra_gado
 WHERE O.codigo_empresa = CAST(:codigo_empresa AS integer)
   AND L.data = CAST(:data_abate AS date)
   AND L.sequencia = CAST(:sequencia AS integer)
 ORDER BY L.id_lote_abate
 LIMIT 1
)");
}

QStringList SequenciaDoLote()
{
    return db::sqlLines("SELECT sequencia FROM vegra_pec.lote_abate WHERE id_lote_abate = CAST(:id_lote_abate AS integer)");
}

} // namespace weighing
