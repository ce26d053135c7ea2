#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Database;
class Query;
} // namespace db

// The traceability service's barcodes of a lot's sides. The closure asks for every side; the sides
// the service handed out nothing for (down, refusing) are kept, the operator is told which, and the
// lot list can ask again for exactly those.
namespace lots {

struct LadoSemCodigo
{
    long long sequencia = 0; // the slaughter record's sequencia_abate
    int lado = 0;            // 1 or 2
};

// The request's rows (the columns of Q_SolicitaCodigoBarras) for the lot's sides still without a
// barcode.
QStringList Q_LadosSemCodigoBarras();

// After a walk of the request over `pedidos` (Q_SolicitaCodigoBarras or Q_LadosSemCodigoBarras)
// that stopped at its current row (obteve false) or went through (obteve true): the sides from the
// current row on are kept as without a barcode, those before it no longer are. Runs in the
// caller's transaction.
void registraLadosSemCodigo(db::Database& base, long long idLote, db::Query& pedidos, bool obteve);

// The lot's sides kept as without a barcode, by sequence and side.
QList<LadoSemCodigo> ladosSemCodigo(db::Database& base, long long idLote);

// What the operator reads when sides are left without a barcode (after a closure or a new request).
QString avisoLadosSemCodigo(const QList<LadoSemCodigo>& lados, bool encerrou);

} // namespace lots
