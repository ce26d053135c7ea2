#pragma once

#include <QString>

#include <memory>

namespace db {

class Database;

// What it takes to open another connection to the database of an open one, as the same user: for
// work that must not share the screen's connection (a background printer, a log row that has to
// survive the caller's rollback). Taken on the thread that owns the open connection; opened on
// whichever thread will use the new one.
class ConexaoIrma
{
public:
    static ConexaoIrma de(Database& origem);

    // A connection of our own; throws db::DatabaseError when the server refuses it.
    std::unique_ptr<Database> abre() const;

    bool valida() const { return !conninfo_.isEmpty(); }

private:
    QString conninfo_; // libpq keywords, password included: never logged nor shown
    QString papel_;    // the role in force on the origin when it is not the login's own
};

} // namespace db
