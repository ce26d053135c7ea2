/*
 * Gives each test a PostgreSQL database of its own, cloned from a template and dropped at the end.
 * Creating and dropping run through short-lived libpq connections to another database of the same
 * server, since a session cannot drop the database it is in. The fixture then opens its own
 * connection to the clone, which its SQL helpers share between SetUp and TearDown.
 */
#include "support/test_db.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <atomic>
#include <libpq-fe.h>
#include <unistd.h>

namespace {

// Backslashes are doubled first; the other way round, the ones put before quotes would be doubled
// too. For example a'b becomes 'a\'b'.
QString quoteConnValue(const QString& v)
{
    QString out = v;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

QString templateName()
{
    const QString t = qEnvironmentVariable("STATION_TEMPLATE_DB");
    return t.isEmpty() ? QStringLiteral("station_template") : t;
}

void runOnServer(const QString& sql)
{
    const QByteArray conninfo = TestDatabase::serverConnectionString().toUtf8();
    PGconn* c = PQconnectdb(conninfo.constData());
    if (PQstatus(c) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish, which a failed
        // connection needs as well.
        const QString msg = QString::fromUtf8(PQerrorMessage(c));
        PQfinish(c);
        throw std::runtime_error(("cannot reach the test server (run the tests with scripts/test): " + msg)
                                     .toStdString());
    }
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    const QString msg = QString::fromUtf8(PQresultErrorMessage(r));
    PQclear(r);
    PQfinish(c);
    if (!ok)
        throw std::runtime_error(msg.toStdString());
}

} // namespace

QString TestDatabase::serverConnectionString(const QString& dbname)
{
    // libpq reads PGHOST, PGPORT and PGUSER from the environment by itself.
    return QStringLiteral("dbname=%1 connect_timeout=10").arg(quoteConnValue(dbname));
}

TestDatabase::TestDatabase()
{
    // The process id keeps parallel test programs apart and the counter the databases within one:
    // t_4711_0, then t_4711_1.
    static std::atomic<int> counter{0};
    name_ = QStringLiteral("t_%1_%2").arg(getpid()).arg(counter++);
    // CREATE DATABASE fails while another session is connected to the template; retry briefly.
    for (int attempt = 0;; ++attempt) {
        try {
            runOnServer(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name_, templateName()));
            break;
        } catch (const std::exception& e) {
            // Only the busy-template error is retried, up to 50 times at 0.1 s, so about 5 s of
            // waiting; others are rethrown at once.
            if (attempt >= 50 || !QString::fromUtf8(e.what()).contains(QStringLiteral("being accessed")))
                throw;
            usleep(100 * 1000);
        }
    }
}

TestDatabase::~TestDatabase()
{
    // An exception leaving a destructor would end the program, so a failed drop is reported as a
    // test failure instead.
    try {
        runOnServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
    } catch (const std::exception& e) {
        ADD_FAILURE() << "dropping " << name_.toStdString() << ": " << e.what();
    }
}

QString TestDatabase::connectionString() const
{
    return serverConnectionString(name_);
}

void DbTest::SetUp()
{
    testDb = std::make_unique<TestDatabase>();
    db = std::make_unique<db::Database>();
    db->open(testDb->connectionString());
}

void DbTest::TearDown()
{
    // Closes the fixture's connection before its database is dropped.
    db.reset();
    testDb.reset();
}

void DbTest::sql(const QString& text)
{
    db->execScript(text);
}

QVariant DbTest::scalar(const QString& text, const std::vector<QVariant>& params)
{
    db::Result r = db->exec(text, params);
    // No row gives an invalid QVariant, which toInt() turns into 0.
    if (r.rowCount() == 0)
        return {};
    return r.value(0, 0);
}
