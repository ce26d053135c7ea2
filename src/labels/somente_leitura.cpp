/*
 * Runs configured SQL inside a guard that lives just as long as the opening of the query, and
 * prepares such SQL for use as a derived table.
 */
#include "labels/somente_leitura.h"

#include "data/database.h"
#include "data/query.h"

SomenteLeitura::SomenteLeitura(db::Database& db) : guarda_(db, true) {}

QString semPontoEVirgulaFinal(const QString& sql)
{
    QString s = sql.trimmed();
    // Trimming after each cut also removes separators with blanks between them: "SELECT 1 ; ;"
    // becomes "SELECT 1".
    while (s.endsWith(QLatin1Char(';')))
        s = s.chopped(1).trimmed();
    return s;
}

QString comoTabelaDerivada(const QString& sql)
{
    return QStringLiteral("SELECT * FROM (") + semPontoEVirgulaFinal(sql) + QStringLiteral("\n) T");
}

void abreSomenteLeitura(db::Query& query)
{
    SomenteLeitura leitura(*query.database());
    query.open();
}
