#include "data/data_base.h"

#include "data/database.h"

namespace {
db::Database* g_database = nullptr;
thread_local db::Database* t_conexao = nullptr;
} // namespace

db::Database& Data_Base()
{
    if (t_conexao)
        return *t_conexao;
    if (!g_database)
        throw db::Error(QStringLiteral("A conexão Data_Base não está disponível."));
    return *g_database;
}

void setData_Base(db::Database* database)
{
    g_database = database;
}

ConexaoDaThread::ConexaoDaThread(db::Database& conexao) : anterior_(t_conexao)
{
    t_conexao = &conexao;
}

ConexaoDaThread::~ConexaoDaThread()
{
    t_conexao = anterior_;
}
