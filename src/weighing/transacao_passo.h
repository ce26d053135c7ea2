#pragma once

#include "data/database.h"
#include "screens/base/dialogs.h"

// The transaction of a weighing step: its own when the connection is idle, a savepoint inside a
// transaction the host left open (which the station never commits or rolls back). Messages the
// step shows meanwhile wait until it has ended, committed or rolled back, so no other station
// waits on the lot lock while the operator reads one.
struct TransacaoPasso
{
    explicit TransacaoPasso(db::Database& database) : transacao(database) {}

    dialogs::DeferMessages mensagens; // first: shown after the transaction is over
    db::TransactionGuard transacao;
};
