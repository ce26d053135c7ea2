// Scale frames parsed per second, each layout, with the ratio to the fastest line a scale must be
// served on: a 9600-baud line carries at most about 50 frames a second (x_line = frames/s ÷ 50).
#include "devices/arredonda_peso.h"
#include "devices/packet_splitter.h"
#include "devices/scale_models.h"
#include "devices/tbalanca.h"
#include "line_rate.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

// Pads on the left with zeros, so digits(2455, 7) gives "0002455"; a number longer than the width
// is not cut and would lengthen the frame.
QByteArray digits(int tenths, int width)
{
    return QByteArray::number(tenths).rightJustified(width, '0');
}

// Splits tenths with integer division and remainder, so 2455 becomes "245.5" and 0 becomes "0.0".
// It needs a weight of zero or more, since the remainder of a negative one brings its own minus
// sign.
QByteArray withPoint(int tenths)
{
    return QByteArray::number(tenths / 10) + '.' + QByteArray::number(tenths % 10);
}

// Only readings of exactly 2455 tenths are made stable. The maker is a plain function pointer, so
// the lambdas passed here cannot capture anything.
std::vector<QByteArray> frames(QByteArray (*make)(int tenths, bool stable))
{
    std::vector<QByteArray> out;
    for (int w : bench::carcassWeights())
        out.push_back(make(w, w == 2455));
    return out;
}

// Twelve bytes: 2455 stable gives \x02, E, 0002455, \x03, CR, LF. Changing this order or the width
// of 7 means changing configurePositional too.
QByteArray positionalFrame(int w, bool stable)
{
    return '\x02' + QByteArray(1, stable ? 'E' : 'I') + digits(w, 7) + "\x03\r\n";
}

// Counting the \x02 as position 1, the status is at 2 and the seven digits start at 3, the last of
// them being the decimal.
void configurePositional(TBalanca& b)
{
    b.setPosicaoCaracterEstabilizacao(2);
    b.setCaracterPesoEstavel("E");
    b.setPosicaoInicioPeso(3);
    b.setTamanhoPeso(7);
    b.setCasasDecimaisPeso(1);
}

// The caller builds the frames before the clock starts, so only parsing is measured. The same
// TBalanca serves every pass, so whatever state it keeps carries over from one pass to the next.
void runParser(benchmark::State& state, TBalanca& b, const std::vector<QByteArray>& input)
{
    int64_t n = 0;
    const bench::Clock::time_point started = bench::Clock::now();
    for (auto _ : state) {
        for (const QByteArray& f : input) {
            b.processarString(f);
            benchmark::DoNotOptimize(b.Peso());
        }
        n += int64_t(input.size());
    }
    bench::reportLineRate(state, n, started);
}

void BM_PositionalStatusCharacter(benchmark::State& state)
{
    TBalanca b;
    configurePositional(b);
    b.setUtilizaEstabilizacaoBalanca(1);
    runParser(state, b, frames(positionalFrame));
}
BENCHMARK(BM_PositionalStatusCharacter);

void BM_PositionalRepeatedReadings(benchmark::State& state)
{
    TBalanca b;
    configurePositional(b);
    // The frames still carry E or I, but here the status setting is 0 and a count of 3 readings is
    // set instead.
    b.setUtilizaEstabilizacaoBalanca(0);
    b.setQuantidadeVerificacoesPeso(3);
    runParser(state, b, frames(positionalFrame));
}
BENCHMARK(BM_PositionalRepeatedReadings);

void BM_SequenceIndicator(benchmark::State& state)
{
    TBalanca b;
    b.setFormaEnvioPeso(1);
    b.setPosicaoInicioIndicadorPesagem(1);
    b.setTamanhoPeso(6);
    b.setCasasDecimaisPeso(1);
    std::vector<QByteArray> input;
    int seq = 0;
    // The number rises only on a zero weight, so the readings up to the next zero share it: a 0
    // followed by 2455 gives "0001 0000.0" and then "0001 0245.5".
    for (int w : bench::carcassWeights())
        input.push_back(QByteArray::number(seq += (w == 0)).rightJustified(4, '0') + ' ' +
                        withPoint(w).rightJustified(6, '0') + "\r\n");
    runParser(state, b, input);
}
BENCHMARK(BM_SequenceIndicator);

void BM_BracketedTruTest(benchmark::State& state)
{
    TBalanca b;
    b.setProtocoloCapturaPeso(2);
    b.setUtilizaEstabilizacaoBalanca(1);
    // A stable 2455 is sent as "[245.5]", an unstable one as "[U245.5]", so the weight shifts by
    // one character.
    runParser(state, b,
              frames([](int w, bool stable) { return "[" + QByteArray(stable ? "" : "U") + withPoint(w) + "]\r\n"; }));
}
BENCHMARK(BM_BracketedTruTest);

// The flag must agree with the frames passed in: 2 and 3 are the bytes that open and close the
// Lider frames, 2 and 13 those of the Toledo ones.
void runModel(benchmark::State& state, const std::vector<QByteArray>& input, bool lider)
{
    int64_t n = 0;
    const bench::Clock::time_point started = bench::Clock::now();
    for (auto _ : state) {
        for (const QByteArray& f : input) {
            auto frame = lider ? station::extraiQuadroLider(f, 2, 3, 0) : station::extraiQuadroToledo(f, 2, 13, 1);
            benchmark::DoNotOptimize(frame);
        }
        n += int64_t(input.size());
    }
    bench::reportLineRate(state, n, started);
}

void BM_Lider(benchmark::State& state)
{
    // 2455 stable becomes \x02, two spaces, "245,5", E, \x03.
    runModel(state, frames([](int w, bool stable) {
                 QByteArray text = withPoint(w).rightJustified(7, ' ');
                 text.replace('.', ',');
                 return '\x02' + text + (stable ? 'E' : 'I') + '\x03';
             }),
             true);
}
BENCHMARK(BM_Lider);

void BM_Toledo(benchmark::State& state)
{
    // The weight goes without a point, as six digits after the three status characters: 2455
    // stable gives "100002455000000" between \x02 and CR.
    runModel(state, frames([](int w, bool stable) {
                 return '\x02' + QByteArray(stable ? "100" : "180") + digits(w, 6) + "000000\r";
             }),
             false);
}
BENCHMARK(BM_Toledo);

// From the bytes a serial read returns to the net weight the panel shows: packet splitting,
// parsing, interval rounding and the tare.
void BM_SerialBytesToNetWeight(benchmark::State& state)
{
    QByteArray stream;
    for (const QByteArray& f : frames(positionalFrame))
        stream += f;
    const qsizetype frameCount = qsizetype(bench::carcassWeights().size());
    station::PacketSplitter splitter(QByteArray(1, '\x02'), QByteArray(1, '\x03'));
    TBalanca b;
    configurePositional(b);
    b.setUtilizaEstabilizacaoBalanca(1);
    const station::Decimal tare = *station::Decimal::fromParts(15, 1);
    int64_t n = 0;
    const bench::Clock::time_point started = bench::Clock::now();
    for (auto _ : state) {
        // Reads of 16 bytes, as a serial port at 9600 baud tends to deliver them.
        for (qsizetype at = 0; at < stream.size(); at += 16) {
            for (const QByteArray& packet :
                 splitter.add(QByteArrayView(stream).sliced(at, std::min<qsizetype>(16, stream.size() - at)))) {
                b.processarString(packet);
                if (!b.StringProcessada())
                    continue;
                const station::Decimal gross = ArredondaPeso(1, 5, b.Peso());
                benchmark::DoNotOptimize(station::subtract(gross, tare));
            }
        }
        // Counts the frames sent, whether or not the parser accepted them.
        n += frameCount;
    }
    bench::reportLineRate(state, n, started);
}
BENCHMARK(BM_SerialBytesToNetWeight);

void BM_TcpBytesToNetWeight(benchmark::State& state)
{
    QByteArray stream;
    // Each frame takes 26 bytes, the digits being padded with spaces to 24, and has no closing
    // byte; the next \x02 is what marks a new one.
    for (int w : bench::carcassWeights())
        stream += '\x02' + QByteArray(1, w == 2455 ? 'E' : 'I') + digits(w, 7).leftJustified(24, ' ');
    const qsizetype frameCount = qsizetype(bench::carcassWeights().size());
    TBalanca b;
    b.setCaracterInicioString(2);
    // The status and weight positions set below are one lower than in configurePositional, though
    // the bytes follow the same order.
    b.setPosicaoCaracterEstabilizacao(1);
    b.setCaracterPesoEstavel("E");
    b.setPosicaoInicioPeso(2);
    b.setTamanhoPeso(7);
    b.setCasasDecimaisPeso(1);
    b.setUtilizaEstabilizacaoBalanca(1);
    const station::Decimal tare = *station::Decimal::fromParts(15, 1);
    int64_t n = 0;
    const bench::Clock::time_point started = bench::Clock::now();
    for (auto _ : state) {
        for (qsizetype at = 0; at < stream.size(); at += 64) {
            QByteArray frame =
                b.geraStringLeitura(QByteArrayView(stream).sliced(at, std::min<qsizetype>(64, stream.size() - at)));
            // A 64-byte read can hold two whole frames and 12 bytes of a third, so empty input is
            // passed in until no frame comes back. Without this, frames would pile up behind the
            // reads.
            while (!frame.isEmpty()) {
                b.processarString(frame);
                if (b.StringProcessada())
                    benchmark::DoNotOptimize(station::subtract(ArredondaPeso(1, 5, b.Peso()), tare));
                frame = b.geraStringLeitura({});
            }
        }
        n += frameCount;
    }
    bench::reportLineRate(state, n, started);
}
BENCHMARK(BM_TcpBytesToNetWeight);

} // namespace

BENCHMARK_MAIN();
