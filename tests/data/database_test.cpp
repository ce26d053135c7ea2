/*
 * Runs db::Database against a live PostgreSQL server: how values travel as parameters and come
 * back typed, how a session is opened, borrowed from a host or made again, and what becomes of a
 * transaction when a statement or the session fails. The fixture's db serves the plain cases.
 * Tests of session settings, ownership or loss build another Database, or hand a raw libpq
 * connection to attach(). Such a raw connection stays with the test, which finishes it after the
 * Database has let go of it.
 */
#include "data/conexao_irma.h"
#include "data/database.h"
#include "data/query.h"
#include "support/test_db.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>
#include <libpq-fe.h>

using db::TransactionStatus;

namespace {

struct RoundTrip
{
    // Holds an SQL type, not a column name: it is pasted into the CREATE TABLE text.
    const char* column;
    QVariant value;
    QVariant expected; // what comes back; invalid means the value itself
};

TEST_F(DbTest, ValuesRoundTripThroughParameters)
{
    const QDateTime stamp(QDate(2024, 3, 5), QTime(14, 7, 9, 123));
    // The values sit where a conversion would lose something: the largest bigint does not fit a
    // double, 0.1 + 0.2 needs 17 digits, the text has quotes, a comment mark and something like a
    // placeholder, and the bytes include a NUL. Integers come back as 64-bit whatever the column's
    // width, so those cases name their expected value.
    const RoundTrip cases[] = {
        {"integer", QVariant(42), QVariant(42LL)},    {"bigint", QVariant(9223372036854775807LL), {}},
        {"bigint", QVariant(-5000000000LL), {}},      {"numeric(10,1)", QVariant(250.1), {}},
        {"numeric(12,3)", QVariant(-0.001), {}},      {"double precision", QVariant(0.1 + 0.2), {}},
        {"smallint", QVariant(true), QVariant(1LL)},  {"text", QVariant(QStringLiteral("Carcaça 'x' -- :y")), {}},
        {"text", QVariant(QString("")), {}},          {"bytea", QVariant(QByteArray("a\0b\xff\x00", 5)), {}},
        {"date", QVariant(QDate(2024, 2, 29)), {}},   {"timestamp", QVariant(stamp), {}},
        {"time", QVariant(QTime(23, 59, 58, 5)), {}},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.value.toString().toStdString());
        // The type under test is part of the table's definition, so the table is made again for
        // each case.
        sql(QStringLiteral("DROP TABLE IF EXISTS v; CREATE TABLE v (x %1)").arg(QLatin1String(c.column)));
        db->exec(QStringLiteral("INSERT INTO v (x) VALUES (:x)"), {c.value});
        const QVariant back = scalar(QStringLiteral("SELECT x FROM v"));
        const QVariant expected = c.expected.isValid() ? c.expected : c.value;
        // QVariant compares numbers across types, so an int 42 would equal a 64-bit 42. The type
        // has to be checked on its own.
        EXPECT_EQ(back.typeId(), expected.typeId());
        EXPECT_EQ(back, expected);
        // The same value as a parameter finds the stored row: nothing was lost on the way in.
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM v WHERE x = :x"), {c.value}), QVariant(1LL));

        sql(QStringLiteral("DELETE FROM v"));
        // An invalid QVariant goes in as NULL. The count with IS NULL tells it from a zero or an
        // empty text, which would also be a stored row.
        db->exec(QStringLiteral("INSERT INTO v (x) VALUES (:x)"), {QVariant()});
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM v WHERE x IS NULL")), QVariant(1LL));
        EXPECT_TRUE(scalar(QStringLiteral("SELECT x FROM v")).isNull());
    }
}

TEST_F(DbTest, WeightBindsAsExactDecimal)
{
    sql("CREATE TABLE classe (id int, minimo numeric(10,1), maximo numeric(10,1));"
        "INSERT INTO classe VALUES (1, 200.0, 250.0), (2, 250.1, 300.0)");
    // The classes leave a gap between 250.0 and 250.1. A weight sent with binary noise, a hair
    // under 250.1, would fall into it and match no class.
    EXPECT_EQ(scalar("SELECT id FROM classe WHERE :peso BETWEEN minimo AND maximo", {250.1}), QVariant(2LL));
    // The cast shows the digits as the server received them.
    EXPECT_EQ(scalar("SELECT (:p)::text", {250.1}), QVariant(QStringLiteral("250.1")));
}

TEST_F(DbTest, ParametersHaveTheDocumentedServerTypes)
{
    // The integer type follows the size of the value: 5 fits 32 bits and goes as integer,
    // 5000000000 does not and goes as bigint.
    const std::pair<QVariant, const char*> cases[] = {
        {QVariant(5), "integer"},
        {QVariant(5000000000LL), "bigint"},
        {QVariant(250.1), "numeric"},
        {QVariant(QByteArray("\x01", 1)), "bytea"},
        {QVariant(QDate(2024, 1, 2)), "date"},
        {QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4))), "timestamp without time zone"},
    };
    for (const auto& [value, type] : cases)
        EXPECT_EQ(scalar("SELECT pg_typeof(:v)::text", {value}).toString().toStdString(), type);
    // Text is untyped: the server reads it as it would read a literal in that place.
    EXPECT_EQ(scalar("SELECT :v + 1", {QStringLiteral("41")}), QVariant(42LL));
    EXPECT_EQ(scalar("SELECT :v::date", {QStringLiteral("2024-01-02")}), QVariant(QDate(2024, 1, 2)));
}

TEST_F(DbTest, ResultsAreTypedByColumnType)
{
    // One column for each kind of result. Both integer widths become 64-bit, numeric becomes a
    // double, and the bytea literal is the hex form of the two bytes 00 and ff.
    db::Result r = db->exec("SELECT 1::int2, 2::int8, 1.5::numeric, true, 'x'::varchar, '2024-01-02'::date,"
                            " '2024-01-02 03:04:05.678'::timestamp, '2024-01-02 03:04:05+02'::timestamptz,"
                            " '\\x00ff'::bytea, NULL::int4");
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, 0), QVariant(1LL));
    EXPECT_EQ(r.value(0, 1), QVariant(2LL));
    EXPECT_EQ(r.value(0, 2), QVariant(1.5));
    EXPECT_EQ(r.value(0, 3), QVariant(true));
    EXPECT_EQ(r.value(0, 4), QVariant(QStringLiteral("x")));
    EXPECT_EQ(r.value(0, 5), QVariant(QDate(2024, 1, 2)));
    EXPECT_EQ(r.value(0, 6), QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 678))));
    // 03:04:05 at offset +02 is 01:04:05 UTC. Both sides are compared in UTC, so the check does
    // not depend on the zone in which the value is handed back.
    EXPECT_EQ(r.value(0, 7).toDateTime().toUTC(), QDateTime(QDate(2024, 1, 2), QTime(1, 4, 5), QTimeZone::utc()));
    EXPECT_EQ(r.value(0, 8), QVariant(QByteArray("\x00\xff", 2)));
    EXPECT_TRUE(r.value(0, 9).isNull());
}

TEST_F(DbTest, DatesParseWhateverTheSessionDateStyle)
{
    // A server or host configured for another date style still gives ISO text to us.
    const QString conninfo = testDb->connectionString() + QStringLiteral(" options='-c DateStyle=German'");
    db::Database own;
    own.open(conninfo);
    EXPECT_EQ(own.exec("SELECT '2024-12-31'::date").value(0, 0), QVariant(QDate(2024, 12, 31)));

    // PQconnectdb returns a connection object even when connecting fails, so its status has to be
    // read before it is used.
    PGconn* host = PQconnectdb(conninfo.toUtf8().constData());
    ASSERT_EQ(PQstatus(host), CONNECTION_OK);
    db::Database attached;
    attached.attach(host);
    EXPECT_EQ(attached.exec("SELECT '2024-12-31 10:00'::timestamp").value(0, 0),
              QVariant(QDateTime(QDate(2024, 12, 31), QTime(10, 0))));
    // The host shares the session and may change the style again.
    PQclear(PQexec(host, "SET DateStyle TO SQL, DMY"));
    // Setting the style once in attach() would not be enough: the host has just changed it on the
    // same session, and this date would arrive as 31/12/2024.
    EXPECT_EQ(attached.exec("SELECT '2024-12-31'::date").value(0, 0), QVariant(QDate(2024, 12, 31)));
    // Detach before PQfinish: giving the style back sends a statement, which needs the connection
    // still open.
    attached.close();
    PQfinish(host);
}

TEST_F(DbTest, TrafficCountsEveryExchangeWithTheServer)
{
    // The date style the session starts with costs one SET at open, and one more each time the host
    // changes it; reading what a reconnection would restore costs one at open; a guard's transaction
    // costs its BEGIN and COMMIT.
    const QString conninfo = testDb->connectionString() + QStringLiteral(" options='-c DateStyle=German'");
    PGconn* host = PQconnectdb(conninfo.toUtf8().constData());
    ASSERT_EQ(PQstatus(host), CONNECTION_OK);
    db::Database attached;
    attached.attach(host);
    // One read of the settings to restore and one SET, because the session began in the German
    // style.
    EXPECT_EQ(attached.traffic().statements, 2);

    attached.exec("SELECT $1::int", {QVariant(1)});
    {
        db::TransactionGuard guard(attached);
        db::Query q(&attached);
        q.setSql(QStringLiteral("SELECT :A::int"));
        q.setParam(QStringLiteral("A"), 2);
        q.open();
        guard.commit();
    }
    // The two from attaching, the plain SELECT, then BEGIN, the query and COMMIT: 2 + 1 + 3 = 6.
    EXPECT_EQ(attached.traffic().statements, 6);
    PQclear(PQexec(host, "SET DateStyle TO SQL, DMY"));
    attached.exec("SELECT 1");
    // Two more: the SET that puts the style right again and the SELECT itself. The host's own SET
    // went straight through libpq and is not counted.
    EXPECT_EQ(attached.traffic().statements, 8);
    EXPECT_EQ(attached.traffic().roundTrips, 8);

    attached.close(); // gives the host its date style back
    EXPECT_EQ(attached.traffic().statements, 9);
    PQfinish(host);
}

TEST_F(DbTest, TheHostGetsItsConnectionBackAsItSetIt)
{
    // Both the encoding and the date style start out different from what the Database works with,
    // so each has something to be given back.
    const QString conninfo =
        testDb->connectionString() + QStringLiteral(" client_encoding=LATIN1 options='-c DateStyle=German'");
    PGconn* host = PQconnectdb(conninfo.toUtf8().constData());
    ASSERT_EQ(PQstatus(host), CONNECTION_OK);
    {
        db::Database attached;
        attached.attach(host);
        // The ç is one byte in LATIN1 and two in UTF-8, so the word would come out garbled if the
        // two ends disagreed on the encoding.
        EXPECT_EQ(attached.exec("SELECT 'Carcaça'::text").value(0, 0), QVariant(QStringLiteral("Carcaça")));
        EXPECT_STREQ(PQparameterStatus(host, "client_encoding"), "UTF8");
        // The host changes its style while the station works: that is the one it gets back.
        PQclear(PQexec(host, "SET DateStyle TO SQL, DMY"));
        EXPECT_EQ(attached.exec("SELECT '2024-12-31'::date").value(0, 0), QVariant(QDate(2024, 12, 31)));
        attached.close();
    }
    // PQparameterStatus gives the value the server last reported, without a query. The encoding is
    // back to what it was at attach, while the date style is the host's later choice and not the
    // German one it started with.
    EXPECT_STREQ(PQparameterStatus(host, "client_encoding"), "LATIN1");
    EXPECT_STREQ(PQparameterStatus(host, "DateStyle"), "SQL, DMY");
    PQfinish(host);
}

TEST_F(DbTest, DetachingLeavesTheHostConnectionOpen)
{
    PGconn* host = PQconnectdb(testDb->connectionString().toUtf8().constData());
    ASSERT_EQ(PQstatus(host), CONNECTION_OK);
    {
        db::Database attached;
        bool afterConnectRan = false;
        attached.afterConnect = [&](db::Database&) { afterConnectRan = true; };
        attached.attach(host);
        // The hook belongs to sessions the Database opens itself. A borrowed one is already set up
        // by its host, so attach() leaves the hook alone.
        EXPECT_FALSE(afterConnectRan);
        EXPECT_FALSE(attached.ownsConnection());
        EXPECT_EQ(attached.exec("SELECT 7").value(0, 0), QVariant(7LL));
        attached.close();
        EXPECT_FALSE(attached.isConnected());
        // Attaching again shows that close() lets go of the connection without spoiling it, and
        // leaves the second detach to the destructor.
        attached.attach(host);
    } // destroyed while attached
    ASSERT_EQ(PQstatus(host), CONNECTION_OK);
    // The status is only libpq's local view, so a real statement shows that the session still
    // answers.
    PGresult* r = PQexec(host, "SELECT 40 + 2");
    ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK);
    EXPECT_STREQ(PQgetvalue(r, 0, 0), "42");
    PQclear(r);
    PQfinish(host);
}

TEST_F(DbTest, OpenRunsAfterConnectAndKeepsParams)
{
    db::Database own;
    // The first equals sign separates name from value, so "BALANCA 1=A" keeps its own. Names are
    // looked up below in another case than they are given here.
    own.setParams({QStringLiteral("USER NAME=operador"), QStringLiteral("Terminal=BALANCA 1=A")});
    // The last argument, false, makes the setting last for the session and not just for the
    // current transaction, so the later SELECT can read it.
    own.afterConnect = [](db::Database& d) { d.exec("SELECT set_config('vegra.empresa', '3', false)"); };
    own.open(testDb->connectionString());
    EXPECT_TRUE(own.ownsConnection());
    EXPECT_EQ(own.exec("SELECT current_setting('vegra.empresa')").value(0, 0), QVariant(QStringLiteral("3")));
    EXPECT_EQ(own.param(QStringLiteral("terminal")), QStringLiteral("BALANCA 1=A"));
    EXPECT_EQ(own.param(QStringLiteral("user name")), QStringLiteral("operador"));
    // An unknown name gives an empty string, not an error.
    EXPECT_EQ(own.param(QStringLiteral("missing")), QString());

    own.afterConnect = [](db::Database& d) { d.exec("SELECT * FROM no_such_table"); };
    // When the hook throws, open() throws too and no half-prepared session stays connected.
    EXPECT_THROW(own.open(testDb->connectionString()), db::DatabaseError);
    EXPECT_FALSE(own.isConnected());
}

// Work that must outlive the screen's transaction opens a second connection like the first: same
// database, same role, and what it commits stays when the screen rolls back.
TEST_F(DbTest, SiblingConnectionIsTheSameUserAndCommitsOnItsOwn)
{
    // Roles belong to the cluster, which parallel tests share.
    const QString papel = QStringLiteral("operador_irmao_%1").arg(QCoreApplication::applicationPid());
    sql(QStringLiteral("DROP ROLE IF EXISTS %1; CREATE ROLE %1; CREATE TABLE registro (x int); "
                       "GRANT ALL ON registro TO %1; SET ROLE %1")
            .arg(papel));
    // Taken after SET ROLE, because the sibling is expected to act as that role and not as the
    // user who logged in.
    const db::ConexaoIrma irma = db::ConexaoIrma::de(*db);

    db->startTransaction();
    db->exec("INSERT INTO registro VALUES (1)");
    {
        auto outra = irma.abre();
        EXPECT_TRUE(outra->ownsConnection());
        EXPECT_EQ(outra->exec("SELECT current_user::text").value(0, 0), QVariant(papel));
        EXPECT_EQ(outra->exec("SELECT current_database()::text").value(0, 0),
                  db->exec("SELECT current_database()::text").value(0, 0));
        // No transaction is open on this connection, so row 2 is committed at once, while row 1
        // still waits in the first connection's transaction.
        outra->exec("INSERT INTO registro VALUES (2)");
    }
    db->rollback();
    // PostgreSQL refuses to drop the role a session is currently acting as, so the session goes
    // back to its own user before the clean-up.
    db->exec("RESET ROLE");
    EXPECT_EQ(scalar("SELECT string_agg(x::text, ',') FROM registro"), QVariant(QStringLiteral("2")));
    // The table goes first: a role that still holds privileges on an object cannot be dropped.
    sql(QStringLiteral("DROP TABLE registro; DROP ROLE %1").arg(papel));

    // One that was not made from a connection has nothing to open, and says so with an exception.
    EXPECT_THROW(db::ConexaoIrma().abre(), db::Error);
}

TEST_F(DbTest, FailedOpenDoesNotReportThePassword)
{
    db::Database own;
    try {
        // A host that starts with a slash names a socket directory. This one does not exist, so
        // the attempt fails without any network.
        own.open(QStringLiteral("host=/nonexistent-socket-dir password=s3cr3t-pw connect_timeout=2"));
        FAIL() << "opened";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("08001"));
        EXPECT_FALSE(e.message().contains(QStringLiteral("s3cr3t-pw")));
    }
    EXPECT_FALSE(own.isConnected());
}

TEST_F(DbTest, ServerErrorsCarryStateTextDetailAndStatement)
{
    sql("CREATE TABLE k (id int PRIMARY KEY); INSERT INTO k VALUES (1)");
    try {
        db->exec("INSERT INTO k VALUES (:id)", {1});
        FAIL() << "no error";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("23505"));
        EXPECT_TRUE(e.primary().contains(QStringLiteral("k_pkey"))) << e.primary().toStdString();
        EXPECT_TRUE(e.detail().contains(QStringLiteral("(id)=(1)"))) << e.detail().toStdString();
        // The statement is reported as it was sent, with :id already turned into $1.
        EXPECT_EQ(e.statement(), QStringLiteral("INSERT INTO k VALUES ($1)"));
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("ERROR:  23505: ")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("\nDETAIL:  ")));
    }
    try {
        db->exec("SELEC 1");
        FAIL() << "no error";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("42601"));
    }
    // Two placeholders and one value: a mismatch is refused and the missing value is not taken as
    // null.
    EXPECT_THROW(db->exec("SELECT :a, :b", {1}), db::Error);
}

TEST_F(DbTest, LostConnectionIsReportedAs08006)
{
    // Read beforehand, since the session is about to be ended from the other connection.
    const QVariant pid = scalar("SELECT pg_backend_pid()");
    db::Database other;
    other.open(testDb->connectionString());
    // With a transaction open the loss has to be reported. Between transactions a new session
    // would be made quietly and nothing would be thrown.
    db->startTransaction();
    // The second argument makes the server wait up to 5000 ms for the process to end, so the next
    // statement surely meets a dead session.
    other.exec("SELECT pg_terminate_backend(:pid, 5000)", {pid});
    try {
        db->exec("SELECT 1");
        FAIL() << "no error";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("08006"));
        EXPECT_FALSE(e.primary().isEmpty());
    }
    EXPECT_EQ(db->transactionStatus(), TransactionStatus::NotConnected);
}

// The server ends the session (a restart, an administrator): the next statement outside any
// transaction runs on a new session that is the old one again, without failing first. A
// transaction lost with the server is never carried over: its statements and its commit fail
// until its owner rolls back.
TEST_F(DbTest, ALostConnectionIsMadeAgainBetweenTransactionsOnly)
{
    const QString papel = QStringLiteral("operador_volta_%1").arg(QCoreApplication::applicationPid());
    sql(QStringLiteral("DROP ROLE IF EXISTS %1; CREATE ROLE %1; CREATE TABLE registro (x int); "
                       "GRANT ALL ON registro TO %1")
            .arg(papel));
    db::Database estacao;
    // Role, custom setting and date order live in the session and die with it. They are the three
    // things looked for again after the loss.
    estacao.afterConnect = [&](db::Database& d) {
        d.exec(QStringLiteral("SET ROLE ") + papel);
        d.exec("SELECT set_config('vegra.empresa', '3', false)");
        d.exec("SELECT set_config('DateStyle', 'ISO, DMY', false)");
    };
    estacao.open(testDb->connectionString());
    // Ends the station's session from the fixture's connection. The process number is asked for
    // each time, since a new session has a new one, and the asking needs the station's session to
    // be alive.
    auto derruba = [&] {
        const QVariant pid = estacao.exec("SELECT pg_backend_pid()").value(0, 0);
        sql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid.toInt()));
    };

    derruba();
    EXPECT_EQ(estacao.exec("SELECT current_user::text, current_setting('vegra.empresa')").value(0, 1),
              QVariant(QStringLiteral("3")));
    EXPECT_EQ(estacao.exec("SELECT current_user::text").value(0, 0), QVariant(papel));
    // Dates typed day first are still read so.
    EXPECT_EQ(estacao.exec("SELECT to_char('03/04/2026'::date, 'YYYY-MM-DD')").value(0, 0),
              QVariant(QStringLiteral("2026-04-03")));
    // One loss, one new session: the later statements used the session that the first of them had
    // made.
    EXPECT_EQ(estacao.reconnections(), 1);

    {
        db::TransactionGuard guard(estacao);
        estacao.exec("INSERT INTO registro VALUES (1)");
        derruba();
        // The second failure matters as much as the first. Had a new session been made here, row 3
        // would have been stored without row 1, half of the transaction.
        EXPECT_THROW(estacao.exec("INSERT INTO registro VALUES (2)"), db::DatabaseError);
        EXPECT_THROW(estacao.exec("INSERT INTO registro VALUES (3)"), db::DatabaseError);
        EXPECT_THROW(guard.commit(), db::DatabaseError);
    }
    // The guard's end has closed the lost transaction, so this statement may run on a new session.
    // Row 1 was undone by the server when its session ended.
    estacao.exec("INSERT INTO registro VALUES (4)");
    EXPECT_EQ(scalar("SELECT string_agg(x::text, ',') FROM registro"), QVariant(QStringLiteral("4")));
    estacao.close();
    sql(QStringLiteral("DROP TABLE registro; DROP ROLE %1").arg(papel));
}

// A statement's text is one statement, with parameters or without: a stored text that closes the
// read-only wrapper put around it and goes on (as a label layout's SQL could) fails and writes
// nothing. Scripts of several statements are sent on purpose, through execScript.
TEST_F(DbTest, AStatementTextNeverRunsASecondStatement)
{
    sql("CREATE TABLE alvo (x int)");
    // The parenthesis closes the wrapper, COMMIT would end the read-only transaction, the INSERT
    // would then be free to write, and the last SELECT opens a parenthesis for the wrapper's own
    // ending to close.
    const QString layout =
        QStringLiteral("SELECT 1 AS a) T; COMMIT; INSERT INTO alvo VALUES (1); SELECT * FROM (SELECT 1");
    {
        db::TransactionGuard leitura(*db);
        // LOCAL ties the setting to this transaction, so a COMMIT inside the text would lift it.
        db->exec(QStringLiteral("SET LOCAL transaction_read_only = on"));
        // The line break before the closing parenthesis keeps a stored text that ends in a --
        // comment from swallowing it.
        EXPECT_THROW(db->exec(QStringLiteral("SELECT * FROM (") + layout + QStringLiteral("\n) T")), db::DatabaseError);
    }
    EXPECT_THROW(db->exec("INSERT INTO alvo VALUES (1); INSERT INTO alvo VALUES (2)"), db::DatabaseError);
    // Zero, not one: the text is refused as a whole, before its first INSERT runs.
    EXPECT_EQ(scalar("SELECT count(*) FROM alvo").toInt(), 0);

    db->execScript("INSERT INTO alvo VALUES (3); INSERT INTO alvo VALUES (4)");
    EXPECT_EQ(scalar("SELECT count(*) FROM alvo").toInt(), 2);
}

TEST_F(DbTest, TransactionStatusFollowsTheConnection)
{
    sql("CREATE TABLE k (id int PRIMARY KEY)");
    EXPECT_EQ(db->transactionStatus(), TransactionStatus::Idle);
    db->startTransaction();
    EXPECT_EQ(db->transactionStatus(), TransactionStatus::InTransaction);
    // A second start is refused and leaves the open transaction as it was, so the next INSERT
    // still belongs to it.
    EXPECT_THROW(db->startTransaction(), db::Error);
    db->exec("INSERT INTO k VALUES (1)");
    EXPECT_THROW(db->exec("INSERT INTO k VALUES (1)"), db::DatabaseError);
    EXPECT_EQ(db->transactionStatus(), TransactionStatus::Failed);
    // A failed transaction still counts as open: somebody has to end it.
    EXPECT_TRUE(db->inTransaction());
    // Committing a failed transaction is a failure, not a silent rollback.
    try {
        // The server answers COMMIT of a failed transaction with a plain rollback and no error, so
        // the failure has to be raised on this side.
        db->commit();
        FAIL() << "commit of a failed transaction passed";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("25P02"));
    }
    // The failed commit has still ended the transaction, and nothing needs to be rolled back.
    EXPECT_EQ(db->transactionStatus(), TransactionStatus::Idle);
    EXPECT_EQ(scalar("SELECT count(*) FROM k"), QVariant(0LL));

    db->startTransaction();
    db->exec("INSERT INTO k VALUES (2)");
    db->rollback();
    EXPECT_EQ(db->transactionStatus(), TransactionStatus::Idle);
    db->startTransaction();
    db->exec("INSERT INTO k VALUES (3)");
    db->commit();
    EXPECT_EQ(scalar("SELECT string_agg(id::text, ',') FROM k"), QVariant(QStringLiteral("3")));
}

TEST_F(DbTest, GuardSavepointKeepsTheOuterTransactionUsable)
{
    sql("CREATE TABLE k (id int PRIMARY KEY)");
    db->startTransaction();
    db->exec("INSERT INTO k VALUES (1)");
    try {
        // Declared inside the try so that its destructor runs before the handler. By then the work
        // since its savepoint is undone and the outer transaction accepts statements again.
        db::TransactionGuard inner(*db);
        EXPECT_FALSE(inner.ownsTransaction());
        db->exec("INSERT INTO k VALUES (5)");
        db->exec("INSERT INTO k VALUES (1)"); // fails
        inner.commit();
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("23505"));
    }
    // Without the savepoint the duplicate key would have left the whole transaction failed, and
    // row 1 lost with it.
    EXPECT_EQ(db->transactionStatus(), TransactionStatus::InTransaction);
    {
        db::TransactionGuard inner(*db);
        db->exec("INSERT INTO k VALUES (2)");
        inner.commit();
    }
    db->exec("INSERT INTO k VALUES (3)");
    db->commit();
    // Row 5 went with the inner guard that failed; rows 1, 2 and 3 come from before, inside the
    // second guard and after it.
    EXPECT_EQ(scalar("SELECT string_agg(id::text, ',' ORDER BY id) FROM k"), QVariant(QStringLiteral("1,2,3")));
}

TEST_F(DbTest, GuardOwnsATransactionWhenNoneIsOpen)
{
    sql("CREATE TABLE k (id int PRIMARY KEY)");
    {
        db::TransactionGuard guard(*db);
        EXPECT_TRUE(guard.ownsTransaction());
        db->exec("INSERT INTO k VALUES (1)");
        guard.commit();
    }
    EXPECT_EQ(db->transactionStatus(), TransactionStatus::Idle);
    {
        db::TransactionGuard guard(*db);
        db->exec("INSERT INTO k VALUES (2)");
    } // not committed
    EXPECT_EQ(db->transactionStatus(), TransactionStatus::Idle);
    // Leaving the scope without commit() rolled row 2 back.
    EXPECT_EQ(scalar("SELECT string_agg(id::text, ',') FROM k"), QVariant(QStringLiteral("1")));
}

} // namespace
