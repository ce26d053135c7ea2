#pragma once

#include "data/database.h"

#include <gtest/gtest.h>

#include <QString>

// A database of its own for one test, cloned from the template that the test script loaded
// from db/, dropped at the end.
class TestDatabase
{
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& name() const { return name_; }
    // A libpq connection string for this database.
    QString connectionString() const;
    // The server, without a database name (host, port, user from the environment).
    static QString serverConnectionString(const QString& dbname = QStringLiteral("postgres"));

private:
    QString name_;
};

// Fixture: a fresh database and a Database object with its own connection to it.
class DbTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs SQL on the test database through its own connection (for fixtures and checks).
    void sql(const QString& text);
    QVariant scalar(const QString& text, const std::vector<QVariant>& params = {});

    std::unique_ptr<TestDatabase> testDb;
    std::unique_ptr<db::Database> db;
};
