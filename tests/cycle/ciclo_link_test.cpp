// The cycle on its link: frames never joined across a reconnection or a pause, a weight never taken
// from a stale reading, the re-arm after two empty readings, the bounded raw-text log and the
// settings' wait as a timer.
#include "cycle_fixture.h"
#include "support/run_until.h"
#include "support/scale_sim_process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using station::DeviceLink;

namespace {

// The demo station's TCP frame: STX, status, seven digits, padded to the 25 bytes read after STX.
QByteArray quadroTcp(qint64 tenths, bool estavel)
{
    QByteArray f("\x02");
    f += estavel ? 'E' : 'I';
    f += QByteArray::number(tenths).rightJustified(7, '0');
    f += QByteArray(17, ' ');
    f += '\x03';
    return f;
}

TParametrizacaoPeriferico parametroTcp(quint16 porta)
{
    TParametrizacaoPeriferico p = parametroPosicional();
    p.balancaComunicacao = QStringLiteral("I");
    p.balancaIP = QStringLiteral("127.0.0.1");
    p.balancaIpPorta = porta;
    // Over TCP positions count from the byte after STX.
    p.PosicoesInicioEstab = 1;
    p.PosicoesInicioPeso = 2;
    return p;
}

// Every gross weight the panel showed, with the state it was shown in.
struct Painel
{
    explicit Painel(CycleFixture& f)
    {
        QObject::connect(&f.ciclo, &CicloPesagem::leituraProcessada, &f.ciclo, [this, &f] {
            brutos << f.Label8->text();
            if (f.ciclo.estado() == EstadoPeso::Estavel)
                estaveis << f.Label8->text();
        });
    }
    QStringList brutos;
    QStringList estaveis;
};

// A network indicator on loopback: the connections the station made to it, in order.
struct IndicadorTcp
{
    IndicadorTcp()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server.nextPendingConnection())
                conexoes << s;
        });
    }
    QTcpServer server;
    QList<QPointer<QTcpSocket>> conexoes;
};

TEST(CycleLink, AFrameCutByAReconnectionIsNeverJoinedToTheNextConnection)
{
    IndicadorTcp indicador;
    ASSERT_TRUE(indicador.server.isListening());
    QTcpServer& server = indicador.server;
    QList<QPointer<QTcpSocket>>& conexoes = indicador.conexoes;

    CycleFixture f;
    f.ciclo.PesoMinimo = dec("10");
    f.ciclo.ConfiguraBalanca(parametroTcp(server.serverPort()), {});
    f.ciclo.ConectaDispositivos();
    ASSERT_TRUE(runUntil([&] { return !conexoes.isEmpty() && f.ciclo.link()->isOpen(); }, 5000));
    Painel painel(f);

    // 121.5 stable, cut after "\x02E00012"; the new connection starts in the middle of a frame.
    conexoes[0]->write(QByteArray("\x02") + "E00012");
    conexoes[0]->flush();
    runUntil([] { return false; }, 100);
    conexoes[0]->abort();
    ASSERT_TRUE(runUntil([&] { return conexoes.size() == 2 && f.ciclo.link()->isOpen(); }, 5000));
    QByteArray resto = "80" + QByteArray(17, ' ') + "\x03";
    for (int i = 0; i < 5; ++i)
        resto += quadroTcp(1180, false);
    conexoes[1]->write(resto);
    conexoes[1]->flush();
    ASSERT_TRUE(runUntil([&] { return painel.brutos.size() >= 5; }, 5000));

    EXPECT_FALSE(painel.brutos.contains(QStringLiteral("0128.0"))) << painel.brutos.join(' ').toStdString();
    EXPECT_TRUE(painel.estaveis.isEmpty())
        << "the scale sent no stable weight: " << painel.estaveis.join(' ').toStdString();
    EXPECT_EQ(painel.brutos.last(), QStringLiteral("0118.0"));
    EXPECT_EQ(f.escritas, 0);
}

// An open link that brings nothing (the converter answers, the indicator behind it is dead) is told
// on the panel once the reading limit has passed, instead of looking like an empty scale; the next
// bytes clear it.
TEST(CycleLink, AnOpenLinkThatBringsNothingIsToldOnThePanel)
{
    IndicadorTcp indicador;
    ASSERT_TRUE(indicador.server.isListening());
    QTcpServer& server = indicador.server;
    QList<QPointer<QTcpSocket>>& conexoes = indicador.conexoes;

    CycleFixture f;
    QLabel aviso;
    aviso.hide();
    PainelPeso painel(f.ciclo, {nullptr, nullptr, nullptr, nullptr, &aviso});
    f.ciclo.setLimiteLeituraMs(1000);
    f.ciclo.ConfiguraBalanca(parametroTcp(server.serverPort()), {});
    f.ciclo.ConectaDispositivos();
    ASSERT_TRUE(runUntil([&] { return !conexoes.isEmpty() && f.ciclo.link()->isOpen(); }, 5000));
    EXPECT_TRUE(aviso.isHidden()) << "told before the limit passed";

    ASSERT_TRUE(runUntil([&] { return !aviso.isHidden(); }, 5000));
    EXPECT_TRUE(aviso.text().startsWith(QStringLiteral("Nenhuma leitura chega da balança")))
        << aviso.text().toStdString();

    conexoes[0]->write(quadroTcp(0, true));
    conexoes[0]->flush();
    ASSERT_TRUE(runUntil([&] { return aviso.isHidden(); }, 5000));
    // Frames that keep coming keep it away.
    for (int i = 0; i < 6; ++i) {
        conexoes[0]->write(quadroTcp(0, true));
        conexoes[0]->flush();
        runUntil([] { return false; }, 100);
    }
    EXPECT_TRUE(aviso.isHidden());
}

TEST(CycleLink, AFrameCutByAPauseIsNeverJoinedToWhatFollowsIt)
{
    CycleFixture f;
    f.ciclo.PesoMinimo = dec("10");
    f.ciclo.ConfiguraBalanca(parametroTcp(1), {});
    Painel painel(f);
    // What the link hands on, as it would: the head of a frame, a pause, the rest of the stream.
    f.ciclo.ssClientBalancaRead(QByteArray("\x02") + "E00012", DeviceLink::now());
    f.pausa_leitura = true;
    f.ciclo.recebe("15" + QByteArray(17, ' ') + "\x03", DeviceLink::now());
    f.pausa_leitura = false;
    f.ciclo.recebe("80" + QByteArray(17, ' ') + "\x03" + quadroTcp(1180, false), DeviceLink::now());
    EXPECT_EQ(painel.brutos, QStringList{QStringLiteral("0118.0")});
}

TEST(CycleLink, AFrameCutByAClosedSerialLineIsNeverJoinedToTheReopenedOne)
{
    QTemporaryDir dir;
    const QString porta = dir.filePath(QStringLiteral("COM8"));
    auto script = [&](const QString& nome, const QByteArray& texto) {
        const QString path = dir.filePath(nome);
        QFile arquivo(path);
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(texto);
        return path;
    };
    // The line goes away in the middle of a stable 121.5; the new one starts in the middle of one.
    const QString cortado =
        script(QStringLiteral("cortado.txt"), "raw \\x02E0001215\\x03\nraw \\x02E00012\nempty 3s\n");
    const QString resto =
        script(QStringLiteral("resto.txt"), "raw 80\\x03\\x02I0001180\\x03\nhold 118 0.2s unstable\n");
    auto sim =
        std::make_unique<ScaleSim>(QStringList{QStringLiteral("--pty"), QStringLiteral("--link"), porta,
                                               QStringLiteral("--script"), cortado, QStringLiteral("--no-crlf")});
    ASSERT_FALSE(sim->waitText(QStringLiteral("link ")).isEmpty()) << sim->errors().toStdString();

    CycleFixture f;
    f.ciclo.PesoMinimo = dec("10");
    LinhaParametroBalanca linha;
    linha.Porta = porta;
    f.ciclo.ConfiguraBalanca(parametroPosicional(), linha);
    Painel painel(f);
    f.ciclo.ConectaDispositivos();
    ASSERT_TRUE(f.ciclo.link()->isOpen());
    sim.reset();
    // Waits end on the events themselves; the bounds only stop a run that would never get there, so
    // a loaded machine (the reopening retries on a timer) takes longer without failing.
    ASSERT_TRUE(runUntil([&] { return f.ciclo.link()->state() == station::LinkState::Lost; }, 60000));
    sim = std::make_unique<ScaleSim>(QStringList{QStringLiteral("--pty"), QStringLiteral("--link"), porta,
                                                 QStringLiteral("--script"), resto, QStringLiteral("--loop"),
                                                 QStringLiteral("--no-crlf")});
    ASSERT_TRUE(runUntil([&] { return painel.brutos.size() >= 3; }, 60000)) << painel.brutos.join(' ').toStdString();
    EXPECT_FALSE(painel.brutos.contains(QStringLiteral("0128.0"))) << painel.brutos.join(' ').toStdString();
    EXPECT_TRUE(painel.brutos.contains(QStringLiteral("0118.0")));
}

TEST(CycleLink, OneCorruptedLowFrameBetweenTwoStableFramesDoesNotWeighTheHalfTwice)
{
    CycleFixture f;
    f.le(2455, true);
    ASSERT_EQ(f.escritas, 1);
    ASSERT_TRUE(f.DBEdit4->hasFocus());
    // A frame with its leading digits lost reads as 1.2 kg: below the minimum, once.
    f.le(12, true);
    f.le(2455, true);
    EXPECT_EQ(f.escritas, 1) << "the carcass never left the scale";
    EXPECT_FALSE(f.ciclo.leu_peso2);
    // It leaves for real: two readings below the minimum.
    f.le(0, true);
    f.le(0, true);
    f.le(2380, true);
    EXPECT_EQ(f.escritas, 2);
    EXPECT_EQ(f.Peso2, dec("238"));
}

TEST(CycleLink, AStaleReadingIsNeverTaken)
{
    CycleFixture f;
    f.ciclo.setLimiteLeituraMs(1000);
    // A stable weight that waited five seconds behind others (a frozen screen, a long dialog).
    f.ciclo.ProcessaStringBalanca(quadro(2455, true), DeviceLink::now() - 5000);
    EXPECT_EQ(f.Label8->text(), QStringLiteral("0245.5")) << "shown as it came";
    EXPECT_EQ(f.escritas, 0);
    EXPECT_TRUE(f.ciclo.Nova_Pesagem) << "the take waits for a fresh reading";
    EXPECT_FALSE(f.ciclo.leituraRecente());
    f.ciclo.ProcessaStringBalanca(quadro(2455, true), DeviceLink::now());
    EXPECT_EQ(f.escritas, 1);
    EXPECT_TRUE(f.ciclo.leituraRecente());
    EXPECT_LT(f.ciclo.idadeLeituraMs(), 1000);
}

TEST(CycleLink, ADayOfIdleFramesKeepsTheLogWithinItsBounds)
{
    CycleFixture f;
    // A noisy empty scale at 10 frames a second for a day, every frame different from the last.
    const qint64 dia = 24LL * 3600 * 1000;
    const qint64 inicio = DeviceLink::now() - dia;
    qsizetype maior = 0;
    for (qint64 t = 0; t < dia; t += 100) {
        f.ciclo.RegistraStringBalanca(quadro((t / 100) % 7, false), inicio + t);
        maior = std::max(maior, f.ciclo.stringbalancaLog.size());
    }
    EXPECT_LE(maior, CicloPesagem::kLimiteLog);
    EXPECT_LE(f.ciclo.stringbalanca.size(), 10000);
    // Nothing older than the age bound survives: at most the last 15 minutes' worth, as sent.
    EXPECT_EQ(f.ciclo.stringbalancaLog.size(), CicloPesagem::kLimiteLog);
    EXPECT_TRUE(f.ciclo.stringbalancaLog.last().endsWith(quadro(((dia - 100) / 100) % 7, false)));

    // A slow scale: the age bound alone trims.
    f.ciclo.LimpaBuffers();
    const qint64 agora = DeviceLink::now();
    f.ciclo.RegistraStringBalanca(quadro(1, false), agora - CicloPesagem::kIdadeLogMs - 60000);
    f.ciclo.RegistraStringBalanca(quadro(2, false), agora - 1000);
    f.ciclo.RegistraStringBalanca(quadro(3, false), agora);
    ASSERT_EQ(f.ciclo.stringbalancaLog.size(), 2);
    EXPECT_TRUE(f.ciclo.stringbalancaLog.first().endsWith(quadro(2, false)));
}

TEST(CycleLink, TheSettingsWaitIsATimerThatKeepsTheScreenRunning)
{
    CycleFixture f;
    TParametrizacaoPeriferico p = parametroPosicional();
    p.TempoEspera = 300;
    f.ciclo.ConfiguraBalanca(p, {});
    int lidas = 0;
    QObject::connect(&f.ciclo, &CicloPesagem::leituraProcessada, &f.ciclo, [&] { ++lidas; });
    QElapsedTimer relogio;
    relogio.start();
    f.ciclo.ProcessaStringBalanca(quadro(1000, false));
    f.ciclo.ProcessaStringBalanca(quadro(1100, false));
    EXPECT_LT(relogio.elapsed(), 200) << "no sleep on the screen thread";
    EXPECT_EQ(lidas, 0);
    bool outroEvento = false;
    QTimer::singleShot(50, [&] { outroEvento = true; });
    ASSERT_TRUE(runUntil([&] { return lidas == 1; }, 3000));
    EXPECT_TRUE(outroEvento);
    EXPECT_GE(relogio.elapsed(), 250);
    // The newest text waiting is the one handled.
    EXPECT_EQ(f.Label8->text(), QStringLiteral("0110.0"));
}

} // namespace
