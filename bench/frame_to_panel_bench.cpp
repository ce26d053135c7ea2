// From bytes received to the weight panel, per frame: the cycle's whole path (frame assembly or
// packet cut, parse, interval rounding, tare, panel texts and colours, take decision, raw-text
// log), and the same through a real loopback TCP link. x_line is the frames handled a second over
// the 50 a 9600-baud line can carry: it must stay far above 1.
#include "devices/device_link.h"
#include "line_rate.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/scale/painel_peso.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

// The demo station's TCP frame (25 bytes after STX) and its serial packet.
QByteArray tcpFrame(int tenths, bool stable)
{
    return '\x02' + QByteArray(1, stable ? 'E' : 'I') + QByteArray::number(tenths).rightJustified(7, '0') +
           QByteArray(17, ' ') + '\x03';
}

QByteArray serialPacket(int tenths, bool stable)
{
    return '\x02' + QByteArray(1, stable ? 'E' : 'I') + QByteArray::number(tenths).rightJustified(7, '0') + '\x03';
}

// A weighing panel with its widgets, a record in edit and the first weight edit focused.
struct Panel
{
    explicit Panel(bool tcp)
    {
        TelaPesagem t;
        t.DBEdit2 = &peso1;
        t.DBEdit4 = &peso2;
        t.CheckBox2 = &automatico;
        automatico.setChecked(true);
        t.registroEmEdicao = [] { return true; };
        t.gravaPeso = [](int, const station::Decimal&, const QString&) {};
        t.controleComFoco = [this]() -> QWidget* { return &peso1; };
        ciclo.setTela(t);
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.TipoRotinaBalanca = QStringLiteral("G");
        p.PosicoesInicioEstab = tcp ? 1 : 2;
        p.CaracterEstab = QStringLiteral("E");
        p.PosicoesInicioPeso = tcp ? 2 : 3;
        p.TamanhoString = 7;
        p.NumeroDecimais = 1;
        p.UtilizaEstabilizacaoBalanca = 1;
        p.CaracterInicio = 2;
        p.CaracterFim = 3;
        p.IntervaloPeso = 5;
        p.balancaComunicacao = tcp ? QStringLiteral("I") : QStringLiteral("S");
        ciclo.ConfiguraBalanca(p, {});
        ciclo.PesoMinimo = station::Decimal::fromInt(100);
        ciclo.valorTara = station::Decimal::fromInt(2);
    }

    QLabel bruto, tara, liquido, lampada;
    QLineEdit peso1, peso2;
    QCheckBox automatico;
    CicloPesagem ciclo;
    PainelPeso painel{ciclo, {&bruto, &tara, &liquido, &lampada, nullptr}};
};

// The cycle as the link hands it bytes: one TCP frame at a time, assembled, parsed, shown.
void BM_TcpBytesToPanel(benchmark::State& state)
{
    Panel panel(true);
    std::vector<QByteArray> frames;
    for (int w : bench::carcassWeights())
        frames.push_back(tcpFrame(w, w == 2455));
    std::size_t i = 0;
    int64_t n = 0;
    const auto started = bench::Clock::now();
    for (auto _ : state) {
        panel.ciclo.recebe(frames[i], station::DeviceLink::now());
        i = (i + 1) % frames.size();
        ++n;
        if (panel.ciclo.stringbalancaLog.size() > 1000)
            panel.ciclo.LimpaBuffers(); // as each registered weight does
    }
    bench::reportLineRate(state, n, started);
}
BENCHMARK(BM_TcpBytesToPanel);

// A serial packet through the packet cut and the skip counter to the panel.
void BM_SerialPacketToPanel(benchmark::State& state)
{
    Panel panel(false);
    std::vector<QByteArray> packets;
    for (int w : bench::carcassWeights())
        packets.push_back(serialPacket(w, w == 2455));
    std::size_t i = 0;
    int64_t n = 0;
    const auto started = bench::Clock::now();
    for (auto _ : state) {
        for (const QByteArray& packet : panel.ciclo.ComDataPacketBalanca.add(packets[i]))
            panel.ciclo.ComDataPacketBalancaPacket(packet, station::DeviceLink::now());
        i = (i + 1) % packets.size();
        ++n;
        if (panel.ciclo.stringbalancaLog.size() > 1000)
            panel.ciclo.LimpaBuffers();
    }
    bench::reportLineRate(state, n, started);
}
BENCHMARK(BM_SerialPacketToPanel);

// The whole path on a real loopback connection: an indicator writes a carcass's frames, the link
// reads them and hands them on from the event loop, the cycle shows each.
void BM_LoopbackLinkToPanel(benchmark::State& state)
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost)) {
        state.SkipWithError("no loopback listener");
        return;
    }
    QTcpSocket* indicador = nullptr;
    QObject::connect(&server, &QTcpServer::newConnection, [&] { indicador = server.nextPendingConnection(); });
    Panel panel(true);
    TParametrizacaoPeriferico cfg;
    cfg.Parametrizado = true;
    cfg.TipoRotinaBalanca = QStringLiteral("G");
    cfg.PosicoesInicioEstab = 1;
    cfg.CaracterEstab = QStringLiteral("E");
    cfg.PosicoesInicioPeso = 2;
    cfg.TamanhoString = 7;
    cfg.NumeroDecimais = 1;
    cfg.UtilizaEstabilizacaoBalanca = 1;
    cfg.CaracterInicio = 2;
    cfg.CaracterFim = 3;
    cfg.IntervaloPeso = 5;
    cfg.balancaComunicacao = QStringLiteral("I");
    cfg.balancaIP = QStringLiteral("127.0.0.1");
    cfg.balancaIpPorta = server.serverPort();
    panel.ciclo.ConfiguraBalanca(cfg, {});
    panel.ciclo.ConectaDispositivos();
    {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (indicador && panel.ciclo.link()->isOpen())
                loop.quit();
        });
        poll.start(5);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!indicador || !panel.ciclo.link()->isOpen()) {
        state.SkipWithError("the link did not connect");
        return;
    }
    std::vector<QByteArray> frames;
    for (int w : bench::carcassWeights())
        frames.push_back(tcpFrame(w, w == 2455));
    int64_t lidas = 0;
    QObject::connect(&panel.ciclo, &CicloPesagem::leituraProcessada, [&] { ++lidas; });
    int64_t n = 0;
    const auto started = bench::Clock::now();
    for (auto _ : state) {
        // One frame at a time, as a line delivers them: each on the panel before the next is sent.
        for (const QByteArray& frame : frames) {
            const int64_t alvo = lidas + 1;
            indicador->write(frame);
            indicador->flush();
            QEventLoop loop;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
                if (lidas >= alvo)
                    loop.quit();
            });
            poll.start(0);
            QTimer::singleShot(5000, &loop, &QEventLoop::quit);
            loop.exec();
            if (lidas < alvo) {
                state.SkipWithError("a frame did not reach the panel");
                return;
            }
            ++n;
        }
        panel.ciclo.LimpaBuffers();
    }
    bench::reportLineRate(state, n, started);
}
BENCHMARK(BM_LoopbackLinkToPanel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The cycle's log lines would be what is measured.
    QLoggingCategory::setFilterRules(QStringLiteral("station.*=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
