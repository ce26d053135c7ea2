/*
 * Stores one row for a label that was printed again and builds the message for when that storing
 * fails. The insert runs in its own guarded transaction, committed as the last step, so an
 * exception from the insert leaves no row. The message function only wraps an error text: catching
 * the error and showing it is up to the caller.
 */
#include "labels/registro_reimpressao.h"

#include "data/database.h"
#include "data/globals.h"

#include <QCoreApplication>

void RegistraReimpressao(db::Database& base, const TEtiqueta& etiqueta, TipoReimpressao tipo)
{
    db::TransactionGuard transacao(base);
    // Absent values are stored as null, not as zero or blank text: an invalid date, a layout id of
    // 0 or less, a port of spaces only. A null company makes coalesce look it up from the carcass
    // through its lot to the purchase order. User and time come from the database session, the
    // station name from this program.
    base.exec(QStringLiteral("INSERT INTO vegra_pec.reimpressao_etiqueta_abate "
                             "(id_carcaca_pesagem, codigo_empresa, data_abate, banda, tipo_etiqueta, id_layout_exp, "
                             "porta_impressao, usuario, estacao_trabalho, data_reimpressao) "
                             "VALUES ($1, coalesce($2::integer, "
                             // A weighing label's reprint request names no company: the carcass's order does.
                             "(SELECT OC.codigo_empresa FROM vegra_pec.carcaca_pesagem C "
                             "JOIN vegra_pec.lote_abate L ON L.id_lote_abate = C.id_lote_abate "
                             "JOIN vegra_pec.ordem_compra_gado OC ON OC.id_ordem_compra_gado = L.id_ordem_compra_gado "
                             "WHERE C.id_carcaca_pesagem = $1::integer)), "
                             "$3, $4, $5, $6, $7, session_user, $8, localtimestamp)"),
              {etiqueta.idCarcacaPesagem, etiqueta.codigoEmpresa,
               etiqueta.dataAbate.isValid() ? QVariant(etiqueta.dataAbate) : QVariant(), etiqueta.banda,
               tipo == TipoReimpressao::Pesagem ? QStringLiteral("P") : QStringLiteral("C"),
               etiqueta.idLayoutImpressao > 0 ? QVariant(qlonglong(etiqueta.idLayoutImpressao)) : QVariant(),
               etiqueta.portaImpressora.trimmed().isEmpty() ? QVariant() : QVariant(etiqueta.portaImpressora.trimmed()),
               NomeEstacao()});
    transacao.commit();
}

QString mensagemRegistroReimpressao(const QString& erro)
{
    return QCoreApplication::translate("RegistraReimpressao",
                                       "A segunda via foi impressa, mas não foi possível registrar a reimpressão: %1")
        .arg(erro);
}
