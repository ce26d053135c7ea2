#pragma once

namespace db {
class Database;
}

// The station's single connection (connection name Data_Base), owned by the shared data module.
// Every query of the station runs on it. Throws db::Error when the data module does not exist.
// On a thread that set a connection of its own (ConexaoDaThread), that connection instead.
db::Database& Data_Base();

// Lets tests and the start-up code say which connection Data_Base() is (nullptr: none).
void setData_Base(db::Database* database);

// While it lives, Data_Base() on this thread is the given connection: a worker runs the station's
// routines on a connection of its own, never on the screen's, which is not safe across threads.
class ConexaoDaThread
{
public:
    explicit ConexaoDaThread(db::Database& conexao);
    ~ConexaoDaThread();
    ConexaoDaThread(const ConexaoDaThread&) = delete;
    ConexaoDaThread& operator=(const ConexaoDaThread&) = delete;

private:
    db::Database* anterior_;
};
