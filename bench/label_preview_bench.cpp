// The label preview on inputs from outside that try to make it run away: one field of 100,000
// characters, a text block of 100,000 words, 100,000 fields, a label of 32,000 x 32,000 dots; an
// ordinary carcass label beside them for scale. Per input: the time to draw it, and how far the
// process's peak resident memory rose while it was drawn (rss_growth_MB; the programs run one after
// the other, so a later one shows only what it needed beyond the earlier ones' peak). Drawn without
// a deadline: what is measured is how far the preview's bounds alone keep the work.
#include "labels/zpl_preview.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

double peakRssMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0; // kilobytes on Linux
}

QByteArray carcassLabel()
{
    return "^XA^PW812^LL609^CI28"
           "^FO20,20^A0N,40,40^FDFRIGOR\xc3\x8d"
           "FICO MODELO^FS"
           "^FO20,80^A0N,30,30^FDCarca\xc3\xa7"
           "a 104 - Banda 1^FS"
           "^FO20,130^A0N,30,30^FDPeso: 120,5 kg^FS"
           "^FO20,180^A0N,24,24^FB500,3,0,L^FDAbate 18/12 - Lote 12 - Classifica\xc3\xa7\xc3\xa3o B^FS"
           "^FO20,300^BY2^BCN,80,Y,N,N^FD0104000120500^FS"
           "^FO600,300^BQN,2,4^FDQA,0104000120500^FS"
           "^FO10,10^GB792,589,3^FS^XZ";
}

QByteArray longField()
{
    return "^XA^FO10,10^A0N,30,30^FD" + QByteArray(100'000, 'X') + "^FS^XZ";
}

QByteArray longBlock()
{
    QByteArray words;
    words.reserve(500'000);
    for (int i = 0; i < 100'000; ++i)
        words += "word ";
    return "^XA^FO10,10^A0N,20,20^FB700,50,0,L^FD" + words + "^FS^XZ";
}

QByteArray manyFields()
{
    QByteArray zpl = "^XA";
    for (int i = 0; i < 100'000; ++i)
        zpl += "^FO" + QByteArray::number(i % 700) + "," + QByteArray::number(i % 500) + "^A0N,20,20^FDX^FS";
    return zpl + "^XZ";
}

QByteArray runawaySize()
{
    return "^XA^PW32000^LL32000^FO0,0^GB32000,32000,32000^FS^XZ";
}

void draw(benchmark::State& state, const QByteArray& zpl)
{
    const double before = peakRssMb();
    qsizetype warnings = 0;
    for (auto _ : state) {
        const station::ZplPreview p = station::previewZpl(zpl, 203, {100, 60}, QDeadlineTimer::Forever);
        warnings = p.warnings.size();
        benchmark::DoNotOptimize(p.image.constBits());
    }
    state.counters["rss_growth_MB"] = peakRssMb() - before;
    state.counters["warnings"] = double(warnings);
}

void BM_CarcassLabel(benchmark::State& state)
{
    draw(state, carcassLabel());
}
BENCHMARK(BM_CarcassLabel)->Unit(benchmark::kMillisecond);

void BM_LongField(benchmark::State& state)
{
    draw(state, longField());
}
BENCHMARK(BM_LongField)->Unit(benchmark::kMillisecond);

void BM_LongBlock(benchmark::State& state)
{
    draw(state, longBlock());
}
BENCHMARK(BM_LongBlock)->Unit(benchmark::kMillisecond);

void BM_ManyFields(benchmark::State& state)
{
    draw(state, manyFields());
}
BENCHMARK(BM_ManyFields)->Unit(benchmark::kMillisecond);

void BM_RunawaySize(benchmark::State& state)
{
    draw(state, runawaySize());
}
BENCHMARK(BM_RunawaySize)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
