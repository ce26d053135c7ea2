#pragma once

#include "module/library.h"
#include "support/scripted_dialogs.h"
#include "support/test_db.h"

#include <QString>
#include <libpq-fe.h>
#include <memory>

// One life of the library against a database of its own: the host's libpq connection, the
// start-up done, and LibExit at the end. Dialogs are answered by a script.
class LibraryTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Statements on the host's connection.
    void hostSql(const QString& sql);
    QString hostValue(const QString& sql);
    void writeParameter(const QString& name, const QString& value, int order);

    ScriptedDialogs dialogs;
    std::unique_ptr<TestDatabase> testDb;
    PGconn* host = nullptr;
};
