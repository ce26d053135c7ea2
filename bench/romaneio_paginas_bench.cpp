// The lot's page reports against the tape reprint of the same lot: a lot of 1,500 carcasses (two
// species, a 2 % discount) written as the layout-A PDF, the layout-J PDF and the layout-J grid, and
// printed again on the tape (header, every carcass, summary and total, into a file), on the demo
// plant alone and on the demo plant with a year of history before it. The ratios that matter:
// each report against the tape in the same run, and year/empty (near 1 when the report reaches the
// lot's carcasses through an index).
//
// The program makes its own databases on the server the PG* variables point at (scripts/bench
// starts a private one). Settings:
//   ROMANEIO_DAYS (365), ROMANEIO_HEADS (1500)   the history
//   ROMANEIO_KEEP=1                              keep the two databases afterwards
//   STATION_SOURCE_DIR                           the project (found from the program's path otherwise)
#include "bench_plant.h"
#include "data/data_base.h"
#include "data/database.h"
#include "labels/printer_port.h"
#include "reports/relatorio_fita.h"
#include "reports/relatorio_layout_j.h"
#include "reports/romaneio_paginas.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kCarcacas = 1500;

struct Planta
{
    explicit Planta(const QString& dbname)
    {
        database.open(QStringLiteral("dbname=%1").arg(dbname));
        // Today's empty demo lot 104 takes the carcasses, in both databases alike.
        lote = database
                   .exec(QStringLiteral("SELECT id_lote_abate FROM vegra_pec.lote_abate WHERE numero_lote = '104' "
                                        "AND data = current_date ORDER BY id_lote_abate LIMIT 1"))
                   .value(0, 0)
                   .toLongLong();
        if (lote == 0)
            throw std::runtime_error("demo lot 104 not found");
        database.exec(QStringLiteral(R"(
INSERT INTO vegra_pec.carcaca_pesagem (id_lote_abate, carcaca1, carcaca2, peso1, peso2, id_especie_gado,
                                       id_tipificacao_gado, id_qualidade_carcaca, id_classificacao_pesagem,
                                       impresso, nome_terminal, percentual_desconto_peso)
SELECT $1, 2 * g - 1, 2 * g, 100 + (g % 50) + 0.5, 101 + (g % 47), 1 + (g % 2), 1 + (g % 3), 3,
       (SELECT min(CP.id_classificacao_pesagem) FROM vegra_pec.classificacao_pesagem CP
         WHERE CP.id_especie_gado = 1 + (g % 2)),
       1, 'BALANCA01', 2
  FROM generate_series(1, $2) g)"),
                      {lote, kCarcacas});
        database.exec(QStringLiteral("ANALYZE vegra_pec.carcaca_pesagem"));
        setData_Base(&database);
        cabecalho = *reports::leCabecalhoLote(lote);
        setData_Base(nullptr);
    }

    db::Database database;
    long long lote = 0;
    reports::CabecalhoLote cabecalho;
};

std::map<std::string, std::unique_ptr<Planta>> plantas;
std::unique_ptr<QTemporaryDir> pasta;

void pdf(benchmark::State& state, const char* planta, char layout)
{
    Planta& p = *plantas.at(planta);
    setData_Base(&p.database);
    const QString arquivo = pasta->filePath(QStringLiteral("romaneio_%1.pdf").arg(QLatin1Char(layout)));
    for (auto _ : state)
        reports::gravaPdfRomaneio(p.lote, QLatin1Char(layout), QStringLiteral("BALANCA01"), arquivo);
    state.counters["bytes"] = double(QFile(arquivo).size());
}

void gradeJ(benchmark::State& state, const char* planta)
{
    Planta& p = *plantas.at(planta);
    setData_Base(&p.database);
    for (auto _ : state)
        benchmark::DoNotOptimize(reports::textoImpressora(reports::montaLayoutJ(reports::leDadosLayoutJ(p.lote))));
}

void fita(benchmark::State& state, const char* planta)
{
    Planta& p = *plantas.at(planta);
    setData_Base(&p.database);
    reports::ParametrosRomaneio parametros;
    parametros.layout = QStringLiteral("LAYOUT_C");
    parametros.porta = pasta->filePath(QStringLiteral("etiquetas/romaneio_fita.prn")); // a file, appended to
    parametros.imprimirPesagemCarcaca = 1;
    parametros.imprimeRomaneioFinal = 1; // summary and total too, as the page report has them
    parametros.nomeTerminal = QStringLiteral("BALANCA01");
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(pasta->filePath(QStringLiteral("etiquetas/romaneio_fita.prn")));
        state.ResumeTiming();
        reports::RelatorioFita r(parametros);
        r.imprimeRomaneio(p.cabecalho);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const bench::Plant plant(argv[0], "ROMANEIO", "romaneio", "romaneio pages", "romaneio_paginas_bench");
    bench::Collector collector;
    pasta = std::make_unique<QTemporaryDir>();
    QDir(pasta->path()).mkpath(QStringLiteral("etiquetas"));
    qputenv("STATION_LABEL_FOLDER", pasta->filePath(QStringLiteral("etiquetas")).toLocal8Bit());

    int status = 0;
    try {
        plant.build();
        plantas["empty"] = std::make_unique<Planta>(plant.empty);
        plantas["year"] = std::make_unique<Planta>(plant.year);
        std::printf("romaneio pages: lot %lld with %d carcasses\n", plantas["empty"]->lote, kCarcacas);

        for (const char* p : {"empty", "year"}) {
            const std::string s(p);
            benchmark::RegisterBenchmark(("romaneio/tape/" + s).c_str(), fita, p)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("romaneio/pdf_a/" + s).c_str(), pdf, p, 'A')
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("romaneio/pdf_j/" + s).c_str(), pdf, p, 'J')
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("romaneio/grid_j/" + s).c_str(), gradeJ, p)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
        benchmark::RunSpecifiedBenchmarks(&collector);

        std::map<std::string, double>& t = collector.timesMs;
        for (const char* p : {"empty", "year"}) {
            const std::string s(p);
            const double tape = t["romaneio/tape/" + s];
            for (const char* w : {"pdf_a", "pdf_j", "grid_j"})
                std::printf("romaneio %-6s %-5s %9.1f ms, tape %8.1f ms, ratio to tape %.2f\n", w, p,
                            t["romaneio/" + std::string(w) + "/" + s], tape,
                            t["romaneio/" + std::string(w) + "/" + s] / tape);
        }
        for (const char* w : {"tape", "pdf_a", "pdf_j", "grid_j"})
            std::printf("romaneio %-6s ratio year/empty %.2f\n", w,
                        t["romaneio/" + std::string(w) + "/year"] / t["romaneio/" + std::string(w) + "/empty"]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "romaneio_paginas_bench: %s\n", e.what());
        status = 1;
    }
    plantas.clear();
    setData_Base(nullptr);
    plant.drop();
    benchmark::Shutdown();
    return status;
}
