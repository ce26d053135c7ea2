#include "labels/somente_leitura.h"

#include "data/database.h"
#include "data/query.h"

#include <atomic>

SomenteLeitura::SomenteLeitura(db::Database& db) : db_(db)
{
    if (!db_.inTransaction()) {
        db_.exec(QStringLiteral("START TRANSACTION READ ONLY"));
        owns_ = true;
        return;
    }
    static std::atomic<int> counter{0};
    savepoint_ = QStringLiteral("etiqueta_leitura_%1").arg(++counter);
    db_.exec(QStringLiteral("SAVEPOINT ") + savepoint_);
    db_.exec(QStringLiteral("SET LOCAL transaction_read_only = on"));
}

SomenteLeitura::~SomenteLeitura()
{
    try {
        if (owns_) {
            db_.rollback();
        } else if (db_.inTransaction()) {
            // Rolling back to the savepoint also undoes the SET LOCAL.
            db_.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint_);
            db_.exec(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
        }
    } catch (...) {
        // A lost connection: the next statement reports it.
    }
}

QString semPontoEVirgulaFinal(const QString& sql)
{
    QString s = sql.trimmed();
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
