#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace db {
class Database;
}
class TFMXEcoTrace;

// The weighing screen's side of the traceability service: each stored half's weight goes out
// after the store, each reversed half's weight is cancelled after the reversal. Set up once when
// the screen opens; an address the client cannot use is kept as a message, said when the screen
// opens and again whenever the service is used, and never stops the screen.
class RastreabilidadePesagem
{
public:
    // empresa gives the company of the lot being weighed, read at each use: the screen is set up
    // before it knows its lot, and the lot may change while it is open.
    RastreabilidadePesagem(db::Database& dataBase, std::function<int()> empresa);
    ~RastreabilidadePesagem();

    // Why the service cannot be used; empty when it can.
    const QString& problema() const { return problema_; }

    // The stored weight of the carcass's banda (1 or 2). Throws the set-up problem, or when the
    // weight cannot be read; a service that does not take it is only logged.
    bool enviaPeso(int banda, qlonglong idCarcaca, bool terminalDIF);
    // The reversed banda of a carcass of the lot, by its slaughter sequence.
    bool cancelaPeso(int banda, const QVariant& sequencia, const QDate& dataAbate, qlonglong idLote);

private:
    void exigeCliente();

    db::Database& db_;
    std::function<int()> empresa_;
    QString problema_;
    std::unique_ptr<TFMXEcoTrace> cliente_;
};
