/*
 * Checks the program at two levels: argument parsing is called directly in this process, while
 * start-up failures are observed by running the built executable as a child and reading its exit
 * code and standard error. The database fixture supplies a working connection string to the cases
 * where the station library is what must fail.
 */
#include "host_options.h"
#include "support/test_db.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString kHost = QStringLiteral(STATION_BINARY_DIR "/bin/pesagem-host");

struct HostRun
{
    int exitCode = -1;
    QString err;
};

// Waits up to 60 seconds for the child. A timeout is recorded with EXPECT_ because ASSERT_ needs a
// void function, so the caller still gets a result to compare.
HostRun runHost(const QStringList& args)
{
    QProcess p;
    p.start(kHost, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << "pesagem-host did not finish";
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
}

} // namespace

TEST(HostOptions, ParameterRowsInOrder)
{
    QString error;
    // The value starts after the first '=', so "A=b=c" gives the name A and the value "b=c", and a
    // name may contain a space.
    const auto o = parseHostOptions({"--language", "3", "--param", "USER NAME=X", "--param", "A=b=c", "--modeless"},
                                    &error);
    ASSERT_TRUE(o) << error.toStdString();
    EXPECT_TRUE(o->modeless);
    const auto rows = hostParameterRows(*o);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], std::make_pair(QStringLiteral("LANGUAGE"), QStringLiteral("3")));
    // No option set the company: its row is there by default, after the language and before the
    // --param rows, which keep their order.
    EXPECT_EQ(rows[1], std::make_pair(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1")));
    EXPECT_EQ(rows[2], std::make_pair(QStringLiteral("USER NAME"), QStringLiteral("X")));
    EXPECT_EQ(rows[3], std::make_pair(QStringLiteral("A"), QStringLiteral("b=c")));
}

TEST(HostOptions, RejectsBadArguments)
{
    // In turn: a pair without '=', an option missing its value, an unknown option, a number that
    // is not one, and --modeless, accepted above, now joined by --bare.
    const QStringList cases[] = {
        {"--param", "NOEQUALS"}, {"--db"}, {"--frobnicate"}, {"--quit-after", "soon"}, {"--modeless", "--bare"}};
    for (const QStringList& args : cases) {
        QString error;
        EXPECT_FALSE(parseHostOptions(args, &error)) << args.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

// Every failure is one clear line on standard error and a non-zero exit.
TEST(HostProgram, RefusedConnectionIsOneLine)
{
    QTemporaryDir nowhere;
    // libpq takes a host that is an absolute path as a socket directory; this one is empty, so the
    // connection fails without touching the network.
    const HostRun r = runHost({"--db", QStringLiteral("host=%1 connect_timeout=3").arg(nowhere.path())});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.startsWith("pesagem-host: cannot connect to the database")) << r.err.toStdString();
    EXPECT_EQ(r.err.trimmed().count('\n'), 0) << r.err.toStdString();
}

TEST_F(DbTest, HostReportsMissingLibrary)
{
    const HostRun r = runHost({"--db", testDb->connectionString(), "--library", "/nonexistent/libpesagemabate.so"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.startsWith("pesagem-host: cannot load the station library")) << r.err.toStdString();
    EXPECT_EQ(r.err.trimmed().count('\n'), 0) << r.err.toStdString();
}

TEST_F(DbTest, HostReportsLibraryWithoutExports)
{
    // Any shared object without the three entry points.
    const HostRun r = runHost({"--db", testDb->connectionString(), "--library", "libpq.so.5"});
    // The library loads, so the run gets as far as looking up the entry points and stops at
    // DBSync.
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains("does not export DBSync")) << r.err.toStdString();
}
