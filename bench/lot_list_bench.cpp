// Opening the lot list of a day: the lots' select and the search's other statements (the
// employee, the station's scale parameters, the traceability setting), on the demo plant alone
// and on the demo plant with a year of history before it (1,500 head a day). Both databases list
// the same day, so the ratio year/empty shows what the history costs: near 1 when every
// statement is backed by an index.
//
// The program makes its own databases on the server the PG* variables point at (scripts/bench
// starts a private one): scripts/load-db --demo, then tools/plant-history on a copy. Settings:
//   LOTLIST_DAYS (365), LOTLIST_HEADS (1500)   the history
//   LOTLIST_KEEP=1                             keep the two databases afterwards
//   STATION_SOURCE_DIR                         the project (found from the program's path otherwise)
#include "data/data_base.h"
#include "data/database.h"
#include "data/globals.h"
#include "data/query.h"
#include "lots/lot_queries.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <unistd.h>

namespace {

QString sourceDir(const char* argv0)
{
    const QString env = qEnvironmentVariable("STATION_SOURCE_DIR");
    if (!env.isEmpty())
        return env;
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
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(QStringLiteral("%1 %2 failed").arg(program, args.join(' ')).toStdString());
}

void onServer(const QString& statement)
{
    db::Database server;
    server.open(QStringLiteral("dbname=postgres"));
    server.exec(statement);
}

// The statements the list runs when it searches, held open like the screen's data sets.
struct LotList
{
    explicit LotList(const QString& dbname)
    {
        database.open(QStringLiteral("dbname=%1").arg(dbname));
        today = database.exec(QStringLiteral("SELECT current_date")).value(0, 0).toDate();
        lotes.setSql(lots::Q_PesagemCarcaca());
        funcionario.setSql(lots::Q_Funcionario());
        balanca.setSql(lots::Q_Parametro_Balanca());
    }

    // One search of the day: returns the number of lots.
    int search(const QDate& day, int line)
    {
        setData_Base(&database);
        lotes.close();
        lotes.setParam("CODIGO_EMPRESA", 1.0);
        lotes.setParam("ID_LINHA_PRODUCAO", double(line));
        lotes.setParam("DATA_ABATE", day);
        lotes.open();
        const QVariant rastreabilidade = ValorConfiguracao(QStringLiteral("UTILIZA_RASTREABILIDADE"));
        benchmark::DoNotOptimize(rastreabilidade);
        funcionario.close();
        funcionario.open();
        balanca.close();
        balanca.setParam("ESTACAO", QStringLiteral("BALANCA01"));
        balanca.setParam("CODIGO_EMPRESA", 1.0);
        balanca.open();
        return lotes.recordCount();
    }

    db::Database database;
    QDate today; // the server's: the demo day
    db::Query lotes{&database};
    db::Query funcionario{&database};
    db::Query balanca{&database};
};

std::map<std::string, std::unique_ptr<LotList>> lists;
std::map<std::string, double> timesMs;

void openTheList(benchmark::State& state, const std::string& plant, int daysBack, int line)
{
    LotList& list = *lists.at(plant);
    const QDate day = list.today.addDays(-daysBack);
    int rows = 0;
    for (auto _ : state)
        rows = list.search(day, line);
    state.counters["lots"] = rows;
}

// Keeps each benchmark's time per iteration (the median when repeated).
class Collector : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && !medians.count(r.run_name.function_name))
                timesMs[r.run_name.function_name] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                medians.insert(r.run_name.function_name);
                timesMs[r.run_name.function_name] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    std::set<std::string> medians;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const QString root = sourceDir(argv[0]);
    const QString days = qEnvironmentVariable("LOTLIST_DAYS", QStringLiteral("365"));
    const QString heads = qEnvironmentVariable("LOTLIST_HEADS", QStringLiteral("1500"));
    const QString empty = QStringLiteral("lotlist_empty_%1").arg(getpid());
    const QString year = QStringLiteral("lotlist_year_%1").arg(getpid());
    const bool keep = qEnvironmentVariable("LOTLIST_KEEP") == QLatin1String("1");

    int status = 0;
    try {
        std::printf("lot list: loading the demo plant into %s\n", qPrintable(empty));
        std::fflush(stdout);
        onServer(QStringLiteral("CREATE DATABASE %1").arg(empty));
        run(root + "/scripts/load-db", {empty, "--demo"});
        onServer(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(year, empty));
        std::printf("lot list: %s days of %s head a day into %s\n", qPrintable(days), qPrintable(heads),
                    qPrintable(year));
        std::fflush(stdout);
        run(root + "/tools/plant-history/plant-history", {year, "--days", days, "--heads", heads});
        onServer(QStringLiteral("ANALYZE")); // the demo database's statistics too

        lists["empty"] = std::make_unique<LotList>(empty);
        lists["year"] = std::make_unique<LotList>(year);
        // The demo day on its first line, as the list opens; then every line; then a past day of the
        // history, a full day of 1,500 head, for scale.
        benchmark::RegisterBenchmark("lot_list/demo_day/empty", openTheList, "empty", 0, 1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("lot_list/demo_day/year", openTheList, "year", 0, 1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("lot_list/demo_day_all_lines/empty", openTheList, "empty", 0, 0)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("lot_list/demo_day_all_lines/year", openTheList, "year", 0, 0)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("lot_list/history_day_all_lines/year", openTheList, "year", 30, 0)
            ->Unit(benchmark::kMillisecond);

        Collector collector;
        benchmark::RunSpecifiedBenchmarks(&collector);

        for (const char* which : {"demo_day", "demo_day_all_lines"}) {
            const std::string e = std::string("lot_list/") + which + "/empty";
            const std::string y = std::string("lot_list/") + which + "/year";
            if (timesMs.count(e) && timesMs.count(y))
                std::printf("lot list %-20s empty %.2f ms, one year %.2f ms, ratio year/empty %.2f\n", which,
                            timesMs[e], timesMs[y], timesMs[y] / timesMs[e]);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lot_list_bench: %s\n", e.what());
        status = 1;
    }
    lists.clear();
    setData_Base(nullptr);
    if (!keep) {
        for (const QString& name : {year, empty}) {
            try {
                onServer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
            } catch (const std::exception& e) {
                std::fprintf(stderr, "lot_list_bench: dropping %s: %s\n", qPrintable(name), e.what());
            }
        }
    }
    benchmark::Shutdown();
    return status;
}
