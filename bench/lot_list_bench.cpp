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
#include "bench_plant.h"
#include "data/data_base.h"
#include "data/database.h"
#include "data/globals.h"
#include "data/query.h"
#include "lots/lot_queries.h"

#include <QCoreApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

namespace {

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

void openTheList(benchmark::State& state, const std::string& plant, int daysBack, int line)
{
    LotList& list = *lists.at(plant);
    const QDate day = list.today.addDays(-daysBack);
    int rows = 0;
    for (auto _ : state)
        rows = list.search(day, line);
    state.counters["lots"] = rows;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const bench::Plant plant(argv[0], "LOTLIST", "lotlist", "lot list", "lot_list_bench");
    const QString& empty = plant.empty;
    const QString& year = plant.year;
    bench::Collector collector;

    int status = 0;
    try {
        plant.build();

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

        benchmark::RunSpecifiedBenchmarks(&collector);

        std::map<std::string, double>& timesMs = collector.timesMs;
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
    plant.drop();
    benchmark::Shutdown();
    return status;
}
