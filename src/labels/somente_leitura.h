#pragma once

#include "data/database.h"

#include <QString>

namespace db {
class Query;
} // namespace db

// A layout's SQL comes from the plant's configuration, not from this code: it runs read-only, as
// one SELECT. Outside a transaction it gets one of its own (READ ONLY, rolled back at the end);
// inside the caller's, a savepoint with SET LOCAL transaction_read_only, rolled back to, so the
// caller's transaction is left as it was (and never ended).
class SomenteLeitura
{
public:
    explicit SomenteLeitura(db::Database& db);

private:
    db::TransactionGuard guarda_; // never committed: rolled back (to its savepoint) at the end
};

// The layout's SQL as a derived table: "SELECT * FROM (sql) T". A second statement after a ';'
// (one that could end the read-only transaction) or a data-changing statement does not parse
// there. A trailing ';' is dropped; the line break keeps a trailing "--" comment from eating ")".
QString comoTabelaDerivada(const QString& sql);
QString semPontoEVirgulaFinal(const QString& sql);

// Opens the query (all its rows read) inside a SomenteLeitura.
void abreSomenteLeitura(db::Query& query);
