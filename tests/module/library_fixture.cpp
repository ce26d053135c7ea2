/*
 * Gives each test a new database, a host connection to it and a started library, and takes them
 * down in reverse. The helpers run SQL on the host's connection and report failures without
 * stopping the test.
 */
#include "library_fixture.h"

void LibraryTest::SetUp()
{
    testDb = std::make_unique<TestDatabase>();
    host = PQconnectdb(testDb->connectionString().toUtf8().constData());
    ASSERT_EQ(PQstatus(host), CONNECTION_OK) << PQerrorMessage(host);
    station::PreparaBiblioteca();
}

void LibraryTest::TearDown()
{
    // Drops the replaced clock first, as it may refer to locals of the finished test. LibExit then
    // runs while the host connection is still open.
    station::setRelogioLocal({});
    station::LibExit();
    PQfinish(host);
    testDb.reset();
}

void LibraryTest::hostSql(const QString& sql)
{
    PGresult* r = PQexec(host, sql.toUtf8().constData());
    EXPECT_TRUE(PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK)
        << sql.toStdString() << ": " << PQresultErrorMessage(r);
    PQclear(r);
}

QString LibraryTest::hostValue(const QString& sql)
{
    PGresult* r = PQexec(host, sql.toUtf8().constData());
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << sql.toStdString() << ": " << PQresultErrorMessage(r);
    QString v;
    // No row, a failed query and an SQL null all give an empty text.
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0)
        v = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    return v;
}

void LibraryTest::writeParameter(const QString& name, const QString& value, int order)
{
    // Named arrays keep the pointers below valid during the call.
    const QByteArray n = name.toUtf8(), v = value.toUtf8(), o = QByteArray::number(order);
    const char* values[] = {n.constData(), v.constData(), o.constData()};
    PGresult* r = PQexecParams(host, "INSERT INTO vegra.vegra_session (name, c_value, n_value) VALUES ($1, $2, $3)", 3,
                               nullptr, values, nullptr, nullptr, 0);
    EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQresultErrorMessage(r);
    PQclear(r);
}
