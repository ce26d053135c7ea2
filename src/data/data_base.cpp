#include "data/data_base.h"

#include "data/database.h"

namespace {
db::Database* g_database = nullptr;
}

db::Database& Data_Base()
{
    if (!g_database)
        throw db::Error(QStringLiteral("A conexão Data_Base não está disponível."));
    return *g_database;
}

void setData_Base(db::Database* database)
{
    g_database = database;
}
