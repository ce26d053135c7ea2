// The built shared library, loaded the way a host loads it.
#include "pesagemabate.h"
#include "support/test_db.h"

#include <QApplication>
#include <QProcess>
#include <QSet>
#include <QWidget>
#include <dlfcn.h>
#include <libpq-fe.h>

namespace {

// Lists the names in the library's dynamic symbol table, which is what a host can look up. A line
// of nm holds address, type and name, hence the last field. A failed run is reported through the
// exit code check.
QStringList exportedSymbols(const QString& library)
{
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", library});
    EXPECT_TRUE(nm.waitForFinished(30000));
    EXPECT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    QStringList names;
    for (const QString& line : QString::fromUtf8(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        names << line.split(' ', Qt::SkipEmptyParts).last();
    return names;
}

// Finds the library's windows from outside by object name. This works because the library uses the
// QApplication of this process. Returns null when no window has that name.
QWidget* topLevel(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

TEST(SharedLibrary, ExportsExactlyTheThreeEntryPoints)
{
    // What the linker adds to every shared object is not ours.
    const QSet<QString> linker{"_init", "_fini", "__bss_start", "_edata", "_end"};
    // A set, because the order of nm does not matter. An extra exported name fails the comparison
    // just as a missing one does.
    QSet<QString> ours;
    for (const QString& name : exportedSymbols(STATION_LIBRARY_PATH))
        if (!linker.contains(name))
            ours.insert(name);
    EXPECT_EQ(ours, (QSet<QString>{"DBSync", "Ex_F_PesagemAbate", "LibExit"}));
}

TEST(SharedLibrary, HostLoadsConnectsShowsAndUnloads)
{
    TestDatabase database;
    PGconn* host = PQconnectdb(database.connectionString().toUtf8().constData());
    ASSERT_EQ(PQstatus(host), CONNECTION_OK);
    const auto value = [host](const char* sql) {
        PGresult* r = PQexec(host, sql);
        // A failed query gives a question mark, which cannot be mistaken for an empty result.
        const QString v = PQresultStatus(r) == PGRES_TUPLES_OK ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : "?";
        PQclear(r);
        return v;
    };
    // Two rows carry the marker and OUTRA does not, so it has to be the only one left after
    // DBSync.
    PQclear(PQexec(host, "INSERT INTO vegra.vegra_session (name, c_value, n_value) VALUES"
                         " ('*BDE*DEFAULT COMPANY', '1', 1), ('*BDE*LANGUAGE', '3', 2), ('OUTRA', 'x', 3)"));

    // RTLD_NOW makes an unresolved symbol fail here rather than at a later call, and RTLD_LOCAL
    // keeps the library's names out of the global scope.
    void* library = dlopen(STATION_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(library, "DBSync"));
    auto show = reinterpret_cast<Ex_F_PesagemAbateFn>(dlsym(library, "Ex_F_PesagemAbate"));
    auto libExit = reinterpret_cast<LibExitFn>(dlsym(library, "LibExit"));
    // dlsym returns null for a missing name, so this stops the test before a null pointer is
    // called.
    ASSERT_TRUE(dbSync && show && libExit);
    // Once the host's event loop turns, the shared dialogs exist (this process has its
    // application); nothing is visible.
    QCoreApplication::sendPostedEvents();
    EXPECT_NE(topLevel("F_Erro"), nullptr);
    EXPECT_EQ(topLevel("F_PesagemAbate"), nullptr);

    dbSync(nullptr, host, nullptr);
    EXPECT_EQ(value("SELECT string_agg(name, ',') FROM vegra.vegra_session"), QStringLiteral("OUTRA"));

    show(nullptr, false);
    // Valid only until libExit, which destroys the window; afterwards it is searched for by name
    // again.
    QWidget* list = topLevel("F_PesagemAbate");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(list->isModal());
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Carcass Weighing")); // LANGUAGE=3

    libExit();
    EXPECT_EQ(topLevel("F_PesagemAbate"), nullptr);
    EXPECT_EQ(topLevel("F_Erro"), nullptr);
    libExit(); // harmless
    // Unloading comes after libExit, when no window of the library is left whose code would vanish
    // with it.
    EXPECT_EQ(dlclose(library), 0);

    EXPECT_EQ(PQstatus(host), CONNECTION_OK); // the host's connection stays the host's
    EXPECT_EQ(value("SELECT 1"), QStringLiteral("1"));
    PQfinish(host);
}

TEST(SharedLibrary, HostWithoutAQtApplication)
{
    TestDatabase database;
    // Needs a process of its own, since this one already has an application. The bare host gets
    // the library's path and the connection string as arguments.
    QProcess bare;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets Qt run without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    bare.setProcessEnvironment(env);
    bare.start(STATION_BARE_HOST_PATH, {STATION_LIBRARY_PATH, database.connectionString()});
    ASSERT_TRUE(bare.waitForFinished(120000));
    // A crash, a non-zero exit code and a missing "ok" are checked separately, so a host that ends
    // early without an error code is noticed too.
    EXPECT_EQ(bare.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(bare.exitCode(), 0) << bare.readAllStandardError().toStdString();
    EXPECT_EQ(bare.readAllStandardOutput().trimmed(), QByteArray("ok"));
}

} // namespace
