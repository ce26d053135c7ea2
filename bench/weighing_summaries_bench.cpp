// The weighing screen's summary grids after a carcass is stored: every summary statement in turn with
// the parameters the screen binds, for the demo day's started lot, on the demo plant alone and on
// the demo plant with a year of history before it (1,500 head a day). Both databases hold the same
// lot, so the ratio year/empty shows what the history costs: near 1 when every statement reaches
// the lot's carcasses through an index. Each statement is also timed alone, and a full lot of a
// past day is refreshed for scale.
//
// The program makes its own databases on the server the PG* variables point at (scripts/bench
// starts a private one): scripts/load-db --demo, then tools/plant-history on a copy. Settings:
//   SUMMARIES_DAYS (365), SUMMARIES_HEADS (1500)   the history
//   SUMMARIES_KEEP=1                               keep the two databases afterwards
//   STATION_SOURCE_DIR                             the project (found from the program's path otherwise)
#include "bench_plant.h"
#include "data/data_base.h"
#include "data/database.h"
#include "data/query.h"
#include "lots/lot_queries.h"
#include "weighing/core/pesagem_queries.h"
#include "weighing/core/registro_queries.h"

#include <QCoreApplication>
#include <QDate>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using Params = std::vector<std::pair<const char*, QVariant>>;

// The lot as the lot list hands it to the weighing screen.
struct Lote
{
    qlonglong id = 0;
    qlonglong cabecas = 0;
    qlonglong linha = 0;
    QDate data;
};

// The screen's summary statements, held open like its data sets.
struct Resumos
{
    explicit Resumos(const QString& dbname)
    {
        database.open(QStringLiteral("dbname=%1").arg(dbname));
        today = database.exec(QStringLiteral("SELECT current_date")).value(0, 0).toDate();
        db::Query parametro(&database);
        parametro.setSql(weighing::Q_Parametro());
        parametro.setParam(QStringLiteral("codigo_empresa"), 1);
        parametro.open();
        desclassificacaoBanda = parametro.field(QStringLiteral("utiliza_desclassificacao_banda")).value().toInt();
        tipificacao.setSql(weighing::Q_Tipificacao());
        classificacao.setSql(weighing::Q_Classificacao());
        total.setSql(weighing::Q_Total());
        totalDia.setSql(weighing::Q_TotalDia());
        media.setSql(weighing::Q_Media());
        mediaSexo.setSql(weighing::Q_MediaSexo());
        nomenclatura.setSql(weighing::Q_Nomenclatura());
        principal.setSql(weighing::Q_Principal());
        proxRegistro.setSql(weighing::Q_ProxRegistroAbate());
    }

    // The lot list's row of a lot of the day: its key, heads and line.
    Lote lote(const QDate& day, int line, qlonglong id)
    {
        setData_Base(&database);
        db::Query lista(&database);
        lista.setSql(lots::Q_PesagemCarcaca());
        lista.setParam(QStringLiteral("CODIGO_EMPRESA"), 1);
        lista.setParam(QStringLiteral("ID_LINHA_PRODUCAO"), line);
        lista.setParam(QStringLiteral("DATA_ABATE"), day);
        lista.open();
        if (!lista.locate(QStringLiteral("Lote"), id))
            throw std::runtime_error("lot not in the lot list");
        return {id, lista.field(QStringLiteral("Cabeças")).value().toLongLong(),
                lista.field(QStringLiteral("ID_LINHA_PRODUCAO")).value().toLongLong(), day};
    }

    static void reabre(db::Query& query, const Params& parametros)
    {
        query.close();
        for (const auto& [nome, valor] : parametros)
            query.setParam(QString::fromLatin1(nome), valor);
        query.open();
    }

    // One summary refresh, statement by statement as the screen runs them.
    std::vector<std::pair<const char*, std::function<void()>>> passos(const Lote& l)
    {
        return {
            {"Q_Tipificacao",
             [this, l] {
                 reabre(tipificacao,
                        {{"id_lote_abate", l.id}, {"utiliza_desclassificacao_banda", desclassificacaoBanda}});
             }},
            {"Q_Classificacao",
             [this, l] {
                 reabre(classificacao, {{"id_lote_abate", l.id}});
             }},
            {"Q_Total",
             [this, l] {
                 reabre(total, {{"id_lote_abate", l.id}, {"QUANTIDADE", l.cabecas}});
             }},
            {"Q_TotalDia",
             [this, l] {
                 reabre(totalDia, {{"data_abate", l.data}, {"id_linha_producao", l.linha}});
             }},
            {"Q_Media",
             [this, l] {
                 reabre(media, {{"id_lote_abate", l.id}});
             }},
            {"Q_MediaSexo",
             [this, l] {
                 reabre(mediaSexo, {{"id_lote_abate", l.id}});
             }},
            {"Q_Nomenclatura",
             [this, l] {
                 reabre(nomenclatura, {{"id_lote_abate", l.id}});
             }},
        };
    }

    void atualizaGrids(const Lote& l)
    {
        for (const auto& passo : passos(l))
            passo.second();
    }

    // The carcass grid and the next slaughter record, reopened with the summaries.
    void registros(const Lote& l)
    {
        reabre(principal, {{"ID_LOTE_ABATE", l.id}, {"NOME_TERMINAL", QStringLiteral("BALANCA01")}});
        if (principal.isEmpty())
            return;
        reabre(proxRegistro,
               {{"DATA_ABATE", l.data},
                {"id_lote_abate", l.id},
                {"CODIGO_EMPRESA", 1},
                {"id_carcaca_pesagem", principal.field(QStringLiteral("id_carcaca_pesagem")).value().toLongLong()},
                {"classificado_dif", 0}});
    }

    db::Database database;
    QDate today; // the server's: the demo day
    int desclassificacaoBanda = 0;
    db::Query tipificacao{&database};
    db::Query classificacao{&database};
    db::Query total{&database};
    db::Query totalDia{&database};
    db::Query media{&database};
    db::Query mediaSexo{&database};
    db::Query nomenclatura{&database};
    db::Query principal{&database};
    db::Query proxRegistro{&database};
};

std::map<std::string, std::unique_ptr<Resumos>> plants;
std::map<std::string, Lote> lotes;

void refresh(benchmark::State& state, const std::string& plant, const std::string& lot, bool withGrid)
{
    Resumos& r = *plants.at(plant);
    const Lote l = lotes.at(lot);
    setData_Base(&r.database);
    for (auto _ : state) {
        if (withGrid)
            r.registros(l);
        r.atualizaGrids(l);
    }
    state.counters["carcasses"] =
        r.mediaSexo.isEmpty()
            ? 0.0
            : r.mediaSexo.valueAt(r.mediaSexo.recordCount() - 1, r.mediaSexo.fieldIndex(QStringLiteral("CABECAS")))
                  .toDouble();
}

void statement(benchmark::State& state, const std::string& plant, const std::string& lot, int index)
{
    Resumos& r = *plants.at(plant);
    const auto passos = r.passos(lotes.at(lot));
    setData_Base(&r.database);
    for (auto _ : state)
        passos.at(index).second();
}

// The demo day's first started lot on line 1: begun, with heads still to weigh.
qlonglong loteIniciado(db::Database& database)
{
    const QVariant id = database
                            .exec(QStringLiteral("SELECT L.id_lote_abate FROM vegra_pec.lote_abate L"
                                                 " JOIN vegra_pec.ordem_compra_gado O"
                                                 " ON O.id_ordem_compra_gado = L.id_ordem_compra_gado"
                                                 " WHERE L.data = current_date AND O.id_linha_producao = 1"
                                                 " AND L.data_inicio IS NOT NULL AND L.data_fim IS NULL"
                                                 " AND (SELECT count(*) FROM vegra_pec.carcaca_pesagem C"
                                                 " WHERE C.id_lote_abate = L.id_lote_abate)"
                                                 " + L.qtde_graxa_boi + L.qtde_graxa_vaca"
                                                 " < (SELECT sum(LC.quantidade) FROM vegra_pec.lote_abate_curral LC"
                                                 " WHERE LC.id_lote_abate = L.id_lote_abate)"
                                                 " ORDER BY L.sequencia LIMIT 1"))
                            .value(0, 0);
    if (id.isNull())
        throw std::runtime_error("the demo day has no started lot on line 1");
    return id.toLongLong();
}

// The biggest lot of a past day of the history, on line 1: a full lot, for scale.
qlonglong loteDoHistorico(db::Database& database, const QDate& day)
{
    const QVariant id =
        database
            .exec(QStringLiteral("SELECT L.id_lote_abate FROM vegra_pec.lote_abate L"
                                 " JOIN vegra_pec.ordem_compra_gado O"
                                 " ON O.id_ordem_compra_gado = L.id_ordem_compra_gado"
                                 " WHERE L.data = DATE '%1' AND O.id_linha_producao = 1"
                                 " ORDER BY (SELECT count(*) FROM vegra_pec.carcaca_pesagem C"
                                 " WHERE C.id_lote_abate = L.id_lote_abate) DESC, L.id_lote_abate LIMIT 1")
                      .arg(day.toString(Qt::ISODate)))
            .value(0, 0);
    return id.isNull() ? 0 : id.toLongLong();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const bench::Plant plant(argv[0], "SUMMARIES", "summaries", "weighing summaries", "weighing_summaries_bench");
    const QString& empty = plant.empty;
    const QString& year = plant.year;
    const QString& days = plant.days;
    bench::Collector collector;

    int status = 0;
    try {
        plant.build();
        {
            db::Database y;
            y.open(QStringLiteral("dbname=%1").arg(year));
            y.exec(QStringLiteral("ANALYZE"));
        }

        plants["empty"] = std::make_unique<Resumos>(empty);
        plants["year"] = std::make_unique<Resumos>(year);
        for (const char* p : {"empty", "year"}) {
            Resumos& r = *plants[p];
            lotes[p] = r.lote(r.today, 1, loteIniciado(r.database));
        }
        std::printf("weighing summaries: demo lot %lld (%lld head, line %lld) on %s\n", lotes["empty"].id,
                    lotes["empty"].cabecas, lotes["empty"].linha,
                    qPrintable(lotes["empty"].data.toString(Qt::ISODate)));
        {
            Resumos& r = *plants["year"];
            const QDate past = r.today.addDays(-std::min(30, days.toInt()));
            if (const qlonglong id = loteDoHistorico(r.database, past))
                lotes["history"] = r.lote(past, 1, id);
        }

        // Wall time: the program mostly waits on the server, so CPU time would undercount.
        benchmark::RegisterBenchmark("weighing_summaries/refresh/empty", refresh, "empty", "empty", false)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("weighing_summaries/refresh/year", refresh, "year", "year", false)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("weighing_summaries/refresh_with_carcass_grid/empty", refresh, "empty", "empty",
                                     true)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("weighing_summaries/refresh_with_carcass_grid/year", refresh, "year", "year", true)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        if (lotes.count("history"))
            benchmark::RegisterBenchmark("weighing_summaries/refresh_history_lot/year", refresh, "year", "history",
                                         false)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        const auto nomes = plants["empty"]->passos(lotes["empty"]);
        for (int i = 0; i < int(nomes.size()); ++i) {
            for (const char* p : {"empty", "year"})
                benchmark::RegisterBenchmark((std::string("weighing_summaries/") + nomes[i].first + "/" + p).c_str(),
                                             statement, p, p, i)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
        }

        benchmark::RunSpecifiedBenchmarks(&collector);

        std::map<std::string, double>& timesMs = collector.timesMs;
        std::vector<std::string> which = {"refresh", "refresh_with_carcass_grid"};
        for (const auto& n : nomes)
            which.push_back(n.first);
        for (const std::string& w : which) {
            const std::string e = "weighing_summaries/" + w + "/empty";
            const std::string y = "weighing_summaries/" + w + "/year";
            if (timesMs.count(e) && timesMs.count(y))
                std::printf("weighing summaries %-26s empty %.3f ms, one year %.3f ms, ratio year/empty %.2f\n",
                            w.c_str(), timesMs[e], timesMs[y], timesMs[y] / timesMs[e]);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "weighing_summaries_bench: %s\n", e.what());
        status = 1;
    }
    plants.clear();
    setData_Base(nullptr);
    plant.drop();
    benchmark::Shutdown();
    return status;
}
