// The scale simulator, run as people run it, feeds the cycle through a real pseudo-terminal and a
// real loopback TCP connection; the panel and the weight edit are real widgets.
#include "cycle_fixture.h"
#include "support/run_until.h"
#include "support/scale_sim_process.h"

#include <QEventLoop>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Empty, a carcass arriving unstable, settling at 245.5 kg.
const char* const kScript = "empty 0.3s\nramp 0 245.5 0.3s unstable\nhold 245.5 1.5s stable\n";

QString writeScript(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("carcass.txt"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(kScript);
    return path;
}

// Runs the event loop (the cycle's port events) until the first weight is taken or time is up, and
// records the panel after every processed reading.
struct Observed
{
    QList<EstadoPeso> estados;
    QStringList liquidos;
    bool corCerta = true;
};

Observed runUntilTaken(CycleFixture& f, int timeoutMs)
{
    Observed o;
    QObject::connect(&f.ciclo, &CicloPesagem::leituraProcessada, &f.ciclo, [&] {
        if (o.estados.isEmpty() || o.estados.last() != f.ciclo.estado())
            o.estados << f.ciclo.estado();
        o.liquidos << f.Label22->text();
        const QColor esperada = f.ciclo.estado() == EstadoPeso::Abaixo    ? QColor(Qt::red)
                                : f.ciclo.estado() == EstadoPeso::Estavel ? QColor(Qt::green)
                                                                          : QColor(Qt::yellow);
        o.corCerta = o.corCerta && f.corLiquido() == esperada;
    });
    runUntil([&] { return f.ciclo.leu_peso1; }, timeoutMs);
    return o;
}

void expectCarcassTaken(CycleFixture& f, const Observed& o)
{
    EXPECT_TRUE(f.ciclo.leu_peso1);
    EXPECT_EQ(f.Peso, dec("245.5"));
    EXPECT_DOUBLE_EQ(f.DBEdit2->Value(), 245.5);
    EXPECT_TRUE(f.DBEdit4->hasFocus());
    // Empty (red), arriving (yellow), settled (green).
    ASSERT_GE(o.estados.size(), 3) << o.liquidos.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(o.estados.first(), EstadoPeso::Abaixo);
    EXPECT_TRUE(o.estados.contains(EstadoPeso::Instavel));
    EXPECT_EQ(o.estados.last(), EstadoPeso::Estavel);
    EXPECT_TRUE(o.corCerta);
    EXPECT_TRUE(o.liquidos.contains(QStringLiteral("0245.5")));
    EXPECT_FALSE(f.ciclo.stringbalancaLog.isEmpty());
}

TEST(CycleWithSimulator, PseudoTerminal)
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("COM7"));
    ScaleSim sim({QStringLiteral("--pty"), QStringLiteral("--link"), link, QStringLiteral("--script"), writeScript(dir),
                  QStringLiteral("--rate"), QStringLiteral("20"), QStringLiteral("--loop")});
    ASSERT_FALSE(sim.waitText(QStringLiteral("link ")).isEmpty()) << sim.errors().toStdString();

    CycleFixture f;
    f.ciclo.PesoMinimo = dec("10");
    LinhaParametroBalanca linha;
    linha.Porta = link; // a device path resolves to itself
    linha.BitsSegundos = 9600;
    linha.BitsDados = 8;
    linha.BitsParada = 1;
    linha.Paridade = QStringLiteral("Nenhum");
    linha.ControleFluxo = QStringLiteral("Nenhum");
    f.ciclo.ConfiguraBalanca(parametroPosicional(), linha);
    f.ciclo.ConectaDispositivos();
    ASSERT_TRUE(f.ciclo.ComPort->isOpen());
    EXPECT_EQ(f.ciclo.BaudRate, 9600);
    EXPECT_EQ(f.ciclo.Parity, QSerialPort::NoParity);

    const Observed o = runUntilTaken(f, 10000);
    expectCarcassTaken(f, o);

    // Reconnecting (each lot's weighing does) applies the row again; parity names are exact.
    linha.Paridade = QStringLiteral("Par");
    f.ciclo.ConfiguraBalanca(parametroPosicional(), linha);
    f.ciclo.ConectaDispositivos();
    ASSERT_TRUE(f.ciclo.ComPort->isOpen());
    EXPECT_EQ(f.ciclo.Parity, QSerialPort::EvenParity);
    EXPECT_EQ(f.ciclo.ComPort->parity(), QSerialPort::EvenParity);
    linha.Paridade = QString::fromUtf8("ímpar");
    f.ciclo.ConfiguraBalanca(parametroPosicional(), linha);
    f.ciclo.ConectaDispositivos();
    EXPECT_EQ(f.ciclo.Parity, QSerialPort::SpaceParity);
    f.ciclo.ComPort->close();
}

TEST(CycleWithSimulator, MissingSerialPortIsLeftAlone)
{
    CycleFixture f;
    LinhaParametroBalanca linha;
    linha.Porta = QStringLiteral("/nonexistent/COM9");
    f.ciclo.ConfiguraBalanca(parametroPosicional(), linha);
    f.ciclo.ConectaDispositivos();
    EXPECT_FALSE(f.ciclo.ComPort->isOpen());
}

TEST(CycleWithSimulator, LoopbackTcp)
{
    QTemporaryDir dir;
    ScaleSim sim({QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--script"), writeScript(dir),
                  QStringLiteral("--rate"), QStringLiteral("20"), QStringLiteral("--loop"),
                  QStringLiteral("--frame-len"), QStringLiteral("25")});
    const QString address = sim.waitText(QStringLiteral("tcp "));
    ASSERT_TRUE(address.startsWith(QLatin1String("127.0.0.1:"))) << sim.errors().toStdString();

    CycleFixture f;
    f.ciclo.PesoMinimo = dec("10");
    // Over TCP positions count from the byte after STX.
    TParametrizacaoPeriferico p = parametroPosicional();
    p.balancaComunicacao = QStringLiteral("I");
    p.balancaIP = QStringLiteral("127.0.0.1");
    p.balancaIpPorta = address.section(QLatin1Char(':'), 1).toInt();
    p.PosicoesInicioEstab = 1;
    p.PosicoesInicioPeso = 2;
    f.ciclo.ConfiguraBalanca(p, {});
    f.ciclo.vIgnorarInteracoesBufferBalanca = 0; // a TCP scale drops nothing
    f.ciclo.ConectaDispositivos();
    // The connection is made in the background.
    ASSERT_TRUE(runUntil([&] { return f.ciclo.link()->isOpen(); }, 5000));
    ASSERT_EQ(f.ciclo.ssClientBalanca->state(), QAbstractSocket::ConnectedState);

    const Observed o = runUntilTaken(f, 10000);
    expectCarcassTaken(f, o);
    EXPECT_EQ(f.ciclo.vIgnorarInteracoesBufferBalanca, 0) << "the skip counter is for serial packets";
}

} // namespace
