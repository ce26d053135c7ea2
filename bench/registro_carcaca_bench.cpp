// Storing one carcass on the weighing screen: the first-weight step and the second-weight step with
// every statement they run (numbering under the lot lock, the write, the slaughter-record link, the
// scale log, the summaries, the next record), without printing, through the real screen (offscreen)
// in manual mode, on the demo plant alone and on the demo plant with a year of history before it
// (1,500 head a day). The ratio year/empty shows what the history costs: near 1 when every
// statement reaches its rows through an index. The fastest line in the world slaughters 1,106
// head an hour: 3.3 s per animal. Beside the time, each run prints the statements and round trips
// one carcass costs: on a server across the network every round trip adds its latency.
//
// The labels are measured apart: both halves' weighing labels of a stored carcass (the demo plant's
// ZPL layout, its data query on the year's history), from the stored carcass to the bytes handed
// to the port (/dev/null here), with their ratio to storing the carcass.
//
// The program makes its own databases on the server the PG* variables point at (scripts/bench
// starts a private one). Settings:
//   CARCASS_DAYS (365), CARCASS_HEADS (1500)   the history
//   CARCASS_KEEP=1                             keep the two databases afterwards
//   STATION_SOURCE_DIR                         the project (found from the program's path otherwise)
#include "bench_plant.h"
#include "data/data_base.h"
#include "data/database.h"
#include "data/query.h"
#include "devices/decimal.h"
#include "lots/tf_pesagemabate.h"
#include "screens/base/dialogs.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

station::Decimal kg(double valor)
{
    return *station::Decimal::fromParts(std::llround(valor * 10), 1);
}

// One plant's weighing screen, open on the demo day's lot 104 with the weighing opened.
struct Estacao
{
    explicit Estacao(const QString& dbname)
    {
        database.open(QStringLiteral("dbname=%1").arg(dbname));
        // No scale: the weights are handed over as the scale cycle hands them.
        database.exec(QStringLiteral("UPDATE vegra_pcp.parametro_balanca_item SET comunicacao = 'S', porta = NULL"));
        // The store is measured without its labels; the label benchmark prints them itself, one per half.
        database.exec(QStringLiteral("UPDATE vegra_pec.parametros SET etq_abate_sem_rastreabilidade = 0, "
                                     "quando_imp_etq_carcaca_abate = 'C'"));
        setData_Base(&database);
        lista = std::make_unique<TF_PesagemAbate>();
        lista->show();
        if (!lista->Q_PesagemCarcaca->locate(QStringLiteral("NUMERO_LOTE"), QStringLiteral("104")))
            throw std::runtime_error("lot 104 is not in the lot list");
        tela = new TF_PesagemAbateDetalhe(lista.get());
        tela->setContextoLote(lista->contextoLote());
        tela->DataAbateEcoTrace = QDateTime(lista->dataAbate(), QTime(0, 0));
        tela->show();
        ativa();
        tela->CheckBox2->setChecked(false);
        tela->SpeedButton1Click();
        if (tela->Q_Principal->state() != db::RecordState::Insert)
            throw std::runtime_error("the weighing did not open");
    }

    ~Estacao()
    {
        setData_Base(&database);
        lista.reset();
        setData_Base(nullptr);
    }

    // The screen an operator works on is the active window: only then do its focus moves run the
    // handlers they run on a desktop (leaving the species, entering the first weight).
    void ativa()
    {
        QApplication::setActiveWindow(tela);
        QCoreApplication::processEvents();
        if (QApplication::activeWindow() != tela)
            throw std::runtime_error("the weighing screen did not become the active window");
    }

    void pesa(int banda, double valor)
    {
        tela->Ciclo->tela().gravaPeso(banda, kg(valor), tela->pesagem);
        (banda == 1 ? tela->Ciclo->leu_peso1 : tela->Ciclo->leu_peso2) = true;
    }

    // One carcass: both halves stored; the screen starts the next record.
    void carcaca()
    {
        pesa(1, 121.5);
        tela->RegistraPrimeiroPeso();
        pesa(2, 119.5);
        tela->RegistraSegundoPeso();
        if (tela->Q_Principal->state() != db::RecordState::Insert)
            throw std::runtime_error("the carcass was not stored");
    }

    db::Database database;
    std::unique_ptr<TF_PesagemAbate> lista;
    TF_PesagemAbateDetalhe* tela = nullptr;
};

std::map<std::string, std::unique_ptr<Estacao>> estacoes;

void armazena(benchmark::State& state, const std::string& plant)
{
    Estacao& e = *estacoes.at(plant);
    setData_Base(&e.database);
    e.ativa();
    const db::Traffic before = e.database.traffic();
    for (auto _ : state)
        e.carcaca();
    // Per carcass: each round trip waits on the server, so on a remote server they add up.
    const db::Traffic& after = e.database.traffic();
    state.counters["statements"] =
        benchmark::Counter(double(after.statements - before.statements), benchmark::Counter::kAvgIterations);
    state.counters["round_trips"] =
        benchmark::Counter(double(after.roundTrips - before.roundTrips), benchmark::Counter::kAvgIterations);
}

// Both halves' labels of the last stored carcass.
void etiquetas(benchmark::State& state, const std::string& plant)
{
    Estacao& e = *estacoes.at(plant);
    setData_Base(&e.database);
    const double id = e.tela->ultima_cabeca;
    if (id <= 0)
        throw std::runtime_error("no stored carcass to label");
    const db::Traffic before = e.database.traffic();
    for (auto _ : state) {
        e.tela->etiquetas().imprimePesagem(e.tela->parametrosEtiquetas(), e.tela->dataAbate(), id, 1);
        e.tela->etiquetas().imprimePesagem(e.tela->parametrosEtiquetas(), e.tela->dataAbate(), id, 2);
    }
    const db::Traffic& after = e.database.traffic();
    state.counters["statements"] =
        benchmark::Counter(double(after.statements - before.statements), benchmark::Counter::kAvgIterations);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ClientName", "BALANCA01");
    // The demo plant's label port: bytes handed to a device that takes them all.
    QTemporaryDir portas;
    const QString mapa = portas.filePath(QStringLiteral("ports.map"));
    {
        QFile f(mapa);
        if (f.open(QIODevice::WriteOnly))
            f.write("ETIQUETA_ABATE=/dev/null\n");
    }
    qputenv("STATION_PORTS", mapa.toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Nothing may wait for an operator: every question is answered No, every message OK; any
    // message shown is printed (a weighing that stores cleanly shows none).
    dialogs::setResponder([](const dialogs::Request& r) {
        std::fprintf(stderr, "registro_carcaca_bench: shown: %s\n", qPrintable(r.text));
        return dialogs::Answer{dialogs::Button::No, {}, 0};
    });
    const bench::Plant plant(argv[0], "CARCASS", "carcass", "carcass record", "registro_carcaca_bench");
    bench::Collector collector;

    int status = 0;
    try {
        plant.build();
        estacoes["empty"] = std::make_unique<Estacao>(plant.empty);
        estacoes["year"] = std::make_unique<Estacao>(plant.year);
        for (const char* p : {"empty", "year"})
            benchmark::RegisterBenchmark((std::string("carcass_record/store_one/") + p).c_str(), armazena, p)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(40)
                ->Repetitions(3);
        benchmark::RegisterBenchmark("carcass_record/labels_both_halves/year", etiquetas, "year")
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(40)
            ->Repetitions(3);
        benchmark::RunSpecifiedBenchmarks(&collector);
        const double e = collector.timesMs["carcass_record/store_one/empty"];
        const double y = collector.timesMs["carcass_record/store_one/year"];
        if (e > 0 && y > 0)
            std::printf("carcass record: one carcass (both halves) empty %.2f ms, one year %.2f ms, ratio year/empty "
                        "%.2f; %.2f %% of the 3.3 s per head of a 1,106 head/h line\n",
                        e, y, y / e, 100.0 * y / 3300.0);
        const double l = collector.timesMs["carcass_record/labels_both_halves/year"];
        if (l > 0 && y > 0)
            std::printf("carcass labels: both halves %.2f ms on the one-year plant, %.2f of storing the carcass\n", l,
                        l / y);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "registro_carcaca_bench: %s\n", e.what());
        status = 1;
    }
    estacoes.clear();
    plant.drop();
    benchmark::Shutdown();
    return status;
}
