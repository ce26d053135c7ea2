/*
 * Makes and removes the two throwaway databases the benchmarks compare, and keeps the times they
 * report. Statements that create or drop databases go through a server connection, while filling
 * them is left to the project's own programs, run as child processes. A failing step throws, so
 * the caller must still call drop to clear what a partial build left.
 */
#include "bench_plant.h"

#include "data/database.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace bench {

QString sourceDir(const char* argv0)
{
    const QString env = qEnvironmentVariable("STATION_SOURCE_DIR");
    if (!env.isEmpty())
        return env;
    // Starts in the program's own folder and climbs: /p/build/bench, /p/build, /p. The filesystem
    // root itself is not tested.
    for (QDir d = QFileInfo(QString::fromLocal8Bit(argv0)).absoluteDir(); !d.isRoot(); d.cdUp()) {
        if (QFileInfo::exists(d.filePath("scripts/load-db")))
            return d.absolutePath();
    }
    throw std::runtime_error("project folder not found: set STATION_SOURCE_DIR");
}

void run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(program, args);
    // The wait has no time limit, since loading a long history can be slow; it also returns false
    // when the program could not start.
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(QStringLiteral("%1 %2 failed").arg(program, args.join(' ')).toStdString());
}

void onServer(const QString& statement)
{
    db::Database server;
    server.open(QStringLiteral("dbname=postgres"));
    server.exec(statement);
}

// The defaults apply only to unset variables; one set to nothing gives an empty string. label and
// program are kept as pointers, so they must outlive the Plant.
Plant::Plant(const char* argv0, const char* envPrefix, const char* dbPrefix, const char* label, const char* program)
    : root(sourceDir(argv0)),
      days(qEnvironmentVariable((QByteArray(envPrefix) + "_DAYS").constData(), QStringLiteral("365"))),
      heads(qEnvironmentVariable((QByteArray(envPrefix) + "_HEADS").constData(), QStringLiteral("1500"))),
      empty(QStringLiteral("%1_empty_%2").arg(QLatin1String(dbPrefix)).arg(getpid())),
      year(QStringLiteral("%1_year_%2").arg(QLatin1String(dbPrefix)).arg(getpid())),
      keep(qEnvironmentVariable((QByteArray(envPrefix) + "_KEEP").constData()) == QLatin1String("1")), label(label),
      program(program)
{}

void Plant::build() const
{
    std::printf("%s: loading the demo plant into %s\n", label, qPrintable(empty));
    std::fflush(stdout);
    onServer(QStringLiteral("CREATE DATABASE %1").arg(empty));
    run(root + "/scripts/load-db", {empty, "--demo"});
    // PostgreSQL refuses to copy a template others are connected to, so the loader must have ended
    // first.
    onServer(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(year, empty));
    std::printf("%s: %s days of %s head a day into %s\n", label, qPrintable(days), qPrintable(heads), qPrintable(year));
    std::fflush(stdout);
    run(root + "/tools/plant-history/plant-history", {year, "--days", days, "--heads", heads});
    onServer(QStringLiteral("ANALYZE"));
}

void Plant::drop() const
{
    if (keep)
        return;
    // Each name has its own try, so one failed drop doesn't spare the other database.
    for (const QString& name : {year, empty}) {
        try {
            onServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: dropping %s: %s\n", program, qPrintable(name), e.what());
        }
    }
}

void Collector::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& r : runs) {
        // Repetitions overwrite each other until the median arrives; from then on single runs are
        // ignored. Times are in each benchmark's own unit, so it must be registered in
        // milliseconds.
        if (r.run_type == Run::RT_Iteration && !medians.count(r.run_name.function_name))
            timesMs[r.run_name.function_name] = r.GetAdjustedRealTime();
        else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
            medians.insert(r.run_name.function_name);
            timesMs[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

} // namespace bench
