#pragma once

#include "data/errors.h"
#include "data/sql_params.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace db {

class Query;

enum class TransactionStatus
{
    NotConnected,
    Idle,          // no transaction open
    InTransaction, // a transaction is open and healthy
    Failed,        // a statement failed: only a rollback (to a savepoint) is accepted
};

// One result set as the server sent it (text format), owned and freed by this object.
class Result
{
public:
    Result() = default;
    explicit Result(PGresult* res);
    Result(Result&&) noexcept;
    Result& operator=(Result&&) noexcept;
    ~Result();

    int rowCount() const;
    int columnCount() const;
    QString columnName(int column) const;
    unsigned columnType(int column) const; // PostgreSQL type OID
    bool isNull(int row, int column) const;
    QByteArray text(int row, int column) const;
    QVariant value(int row, int column) const; // typed, see toVariant()
    long long rowsAffected() const;
    QByteArray commandStatus() const; // the command tag: "INSERT 0 1", "COMMIT", "ROLLBACK"...

private:
    PGresult* res_ = nullptr;
};

// What a connection has asked of the server: the statements it sent and the waits for an answer
// they took (a script of several statements sent at once counts as one of each).
struct Traffic
{
    long long statements = 0;
    long long roundTrips = 0;
};

// The station's connection. It either attaches to a connection that somebody else opened (the
// host's), which it never closes, or opens and owns its own.
class Database : public QObject
{
    Q_OBJECT
public:
    explicit Database(QObject* parent = nullptr);
    ~Database() override;

    // Attach to an open connection that stays owned by the caller.
    void attach(PGconn* handle);
    // Open our own connection from a libpq connection string; the after-connect hook runs.
    void open(const QString& connectionString);
    // Forget the connection: an attached one is left open, our own is closed.
    void close();

    bool isConnected() const { return conn_ != nullptr; }
    bool ownsConnection() const { return owned_; }
    PGconn* handle() const { return conn_; }

    // The connection's name=value parameter list.
    const QStringList& params() const { return params_; }
    void setParams(const QStringList& params) { params_ = params; }
    QString param(const QString& name) const;

    // Runs after open() made our own connection (not after attach()).
    std::function<void(Database&)> afterConnect;

    TransactionStatus transactionStatus() const;
    bool inTransaction() const;
    // readOnly: the transaction may not write (START TRANSACTION READ ONLY).
    void startTransaction(bool readOnly = false);
    void commit();
    void rollback();

    // Runs one statement with bound parameters ($1.. or :name), returns its result.
    Result exec(const QString& sql, const std::vector<QVariant>& params = {});
    Result exec(const ParsedSql& sql, const std::vector<QVariant>& params);
    // A script of several statements sent at once (schema files, test fixtures): the station's own
    // texts only, never one read from the database or typed. Returns the last statement's result.
    Result execScript(const QString& script);

    // Closes every query open on this connection.
    void closeDataSets();

    // How many times a lost connection was made again (see exec()).
    int reconnections() const { return reconnections_; }

    // Counted since the object was made, whatever connection it was on.
    const Traffic& traffic() const { return traffic_; }

    // For the queries' own bookkeeping.
    void registerQuery(Query* q);
    void unregisterQuery(Query* q);

signals:
    void connectionChanged();
    // The server was lost and the connection made again, its session put back as it was.
    void reconnected();

private:
    void requireConnection() const;
    void prepareSession();

    void keepIsoDates();
    void restoreHostSession();
    void rememberSession();
    void reconnect(const QString& statement);
    void noteTransactionStatus();
    void noteSessionEnd();
    Result finish(PGresult* res, const QString& statement);

    PGconn* conn_ = nullptr;
    bool owned_ = false;
    // What the host had set on its connection before we changed it, to give it back at close.
    QByteArray hostEncoding_;
    QByteArray hostDateStyle_;
    QStringList params_;
    std::vector<Query*> queries_;
    Traffic traffic_;
    // What a new server session needs to be this one again: the role in force when it is not the
    // login's, and the plant's own settings (vegra.*, the company).
    QString sessionRole_;
    std::vector<std::pair<QString, QString>> sessionSettings_;
    // A transaction was open when the server last answered: losing the connection then loses
    // the transaction, which only its owner's rollback acknowledges.
    bool transactionOpen_ = false;
    int reconnections_ = 0;
};

// Runs a block in a transaction of its own unless one is already open; commits at the end,
// rolls back when it throws. Inside an open transaction it uses a savepoint so that a failure
// does not leave the caller's transaction aborted.
class TransactionGuard
{
public:
    // readOnly: nothing written in its scope (a savepoint's SET LOCAL inside the caller's
    // transaction, undone with the savepoint).
    explicit TransactionGuard(Database& db, bool readOnly = false);
    ~TransactionGuard(); // rolls back unless committed
    void commit();
    bool ownsTransaction() const { return owns_; }

private:
    Database& db_;
    bool owns_ = false;
    bool done_ = false;
    QString savepoint_;
};

// Parameter value conversion shared by the connection and the queries.
// A QVariant parameter is sent as: null → NULL; bool and integers → int4/int8; double → numeric
// written as the shortest text that reads back to the same double (250.1, never 250.0999…);
// QString → untyped text (the server infers the type, as for a literal); QDate → date;
// QDateTime → timestamp; QByteArray → bytea, sent in binary.
// A result value comes back as: int2/int4/int8/oid → qlonglong; numeric/float → double;
// bool → bool; date → QDate; timestamp(tz) → QDateTime; time → QTime; bytea → QByteArray;
// everything else → QString.
QVariant toVariant(unsigned typeOid, const QByteArray& text);
QString shortestDecimal(double value);

} // namespace db
