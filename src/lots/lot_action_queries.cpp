/*
 * Supplies the SQL that reads one lot before it is re-opened: two plain reads for the early
 * checks, and one that locks the lot row for the deciding check inside the transaction.
 */
#include "lots/lot_action_queries.h"

namespace lots {

QStringList Q_DataLiberacaoFat()
{
    return {QStringLiteral("SELECT data_liberacao_fat FROM vegra_pec.lote_abate"),
            QStringLiteral(" WHERE id_lote_abate = CAST(:id_lote_abate AS integer)")};
}

QStringList Q_LoteIntegracao()
{
    return {QStringLiteral("SELECT id_lote_abate_integra FROM vegra_pec.lote_abate"),
            QStringLiteral(" WHERE id_lote_abate = CAST(:id_lote_abate AS integer)")};
}

QStringList Q_LoteReabertura()
{
    // OF L locks the lot row alone. The employee's permission comes from a subquery rather than a
    // join, so a user without an employee record still gets the lot, with a null permission.
    return QStringLiteral(R"(SELECT L.data_encerramento,
       L.data_liberacao_fat,
       L.id_lote_abate_integra,
       (SELECT F.permite_liberar_pes_carcaca
          FROM vegra_rh.funcionario F
         WHERE upper(F.username) = upper(session_user)) AS permite_liberar_pes_carcaca,
       CASE WHEN EXISTS (SELECT 1
                           FROM vegra_pec.acerto_lote AL
                           JOIN vegra_pec.acerto AC ON AC.id_acerto = AL.id_acerto
                          WHERE AL.id_lote_abate = L.id_lote_abate
                            AND AC.encerrado = 1
                            AND AC.cancelado = 0) THEN 1 ELSE 0 END AS acerto_encerrado
  FROM vegra_pec.lote_abate L
 WHERE L.id_lote_abate = CAST(:id_lote_abate AS integer)
   FOR UPDATE OF L)")
        .split(QLatin1Char('\n'));
}

} // namespace lots
