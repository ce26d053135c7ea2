#include "weighing/enderecamento_queries.h"

namespace weighing {

// The occupation counts only the carcasses of the date's lots: found through the lots of the date,
// it stays as fast with years of history as on the first day.
QStringList Q_Enderecamento()
{
    return QStringLiteral(R"(SELECT E.id_endereco_almoxarifado,
       E.descricao,
       E.busca,
       E.id_camara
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
 ORDER BY E.descricao, E.busca)")
        .split(QLatin1Char('\n'));
}

} // namespace weighing
