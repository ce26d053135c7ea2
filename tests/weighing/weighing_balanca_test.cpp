// The weighing screen reading the scale simulator over loopback TCP: the demo station's scale
// address points at the simulator, the screen's show step connects it and the panel follows it.
#include "data/query.h"
#include "devices/decimal.h"
#include "lots/tf_pesagemabate.h"
#include "screens/base/dialogs.h"
#include "support/run_until.h"
#include "support/scale_sim_process.h"
#include "support/weighing_fixture.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <functional>

namespace {

// Empty, a carcass arriving unstable, settling at 245.5 kg, again and again.
const char* const kScript = "empty 0.3s\nramp 0 245.5 0.3s unstable\nhold 245.5 1.5s stable\nleave 0.3s\n";

struct Panel
{
    QList<EstadoPeso> estados;
    QStringList liquidos;
    bool corCerta = true;
};

class WeighingScaleTest : public WeighingTest
{
protected:
    void SetUp() override
    {
        WeighingTest::SetUp();
        if (HasFatalFailure())
            return;
        QFile f(path(QStringLiteral("carcass.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kScript);
        f.close();
        sim = std::make_unique<ScaleSim>(
            QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--script"),
                        path(QStringLiteral("carcass.txt")), QStringLiteral("--rate"), QStringLiteral("20"),
                        QStringLiteral("--loop"), QStringLiteral("--frame-len"), QStringLiteral("25")});
        const QString address = sim->waitLine(QStringLiteral("tcp ")).value_or(QString());
        ASSERT_TRUE(address.startsWith(QLatin1String("127.0.0.1:"))) << sim->errors().toStdString();
        // The demo station's scale row, on the simulator's port.
        sql(QStringLiteral("UPDATE vegra_pcp.parametro_balanca_item SET comunicacao = 'I', ip = '127.0.0.1', "
                           "ip_porta = %1")
                .arg(address.section(QLatin1Char(':'), 1).toInt()));
    }

    void TearDown() override
    {
        list.reset();
        sim.reset();
        WeighingTest::TearDown();
    }

    // Records the panel after every reading the screen's cycle processes.
    void watchPanel(TF_PesagemAbateDetalhe& tela, Panel& o)
    {
        QObject::connect(tela.Ciclo, &CicloPesagem::leituraProcessada, tela.Ciclo, [&tela, &o] {
            const EstadoPeso e = tela.Ciclo->estado();
            if (o.estados.isEmpty() || o.estados.last() != e)
                o.estados << e;
            o.liquidos << tela.Label22->text();
            const QColor esperada = e == EstadoPeso::Abaixo    ? QColor(Qt::red)
                                    : e == EstadoPeso::Estavel ? QColor(Qt::green)
                                                               : QColor(Qt::yellow);
            o.corCerta = o.corCerta && tela.Label22->palette().color(QPalette::Window) == esperada;
        });
    }

    std::unique_ptr<ScaleSim> sim;
};

TEST_F(WeighingScaleTest, PanelFollowsTheScaleFromTheShowStep)
{
    TF_PesagemAbateDetalhe& tela = showScreen();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(tela.ssClientBalanca, tela.Ciclo->ssClientBalanca);
    // The link connects in the background.
    ASSERT_TRUE(runUntil([&] { return tela.Ciclo->link()->isOpen(); }, 5000));
    ASSERT_EQ(tela.ssClientBalanca->state(), QAbstractSocket::ConnectedState);
    // The species' minimum and the tare reach the cycle.
    EXPECT_GT(tela.PesoMinimo.toDouble(), 0);
    EXPECT_EQ(tela.Ciclo->PesoMinimo, tela.PesoMinimo);
    EXPECT_EQ(tela.Ciclo->valorTara, tela.valorTara);

    // The show step leaves reading paused: nothing reaches the panel.
    int lidas = 0;
    QObject::connect(tela.Ciclo, &CicloPesagem::leituraProcessada, tela.Ciclo, [&lidas] { ++lidas; });
    runUntil([] { return false; }, 500);
    EXPECT_EQ(lidas, 0);
    EXPECT_EQ(tela.Label22->text(), QStringLiteral("0.0"));

    // Reading resumed (as opening a weighing does), without a record in edit: shown, never taken.
    Panel o;
    watchPanel(tela, o);
    tela.pausa_leitura = false;
    // Reading resumes anywhere in the script: wait for a whole carcass, empty scale to settled.
    auto carcacaInteira = [&o] {
        const qsizetype vazia = o.estados.indexOf(EstadoPeso::Abaixo);
        return vazia >= 0 && o.estados.indexOf(EstadoPeso::Instavel, vazia) > vazia &&
               o.estados.last() == EstadoPeso::Estavel;
    };
    ASSERT_TRUE(runUntil(carcacaInteira, 10000)) << o.liquidos.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(o.corCerta);
    EXPECT_TRUE(tela.Ciclo->lampadaAcesa());
    EXPECT_TRUE(tela.LedConfirma->property("aceso").toBool());
    const station::Decimal liquido = *station::Decimal::fromParts(std::llround((245.5 - tela.valorTara.toDouble()) * 10), 1);
    EXPECT_EQ(tela.Label22->text(), FormataPeso(liquido));
    EXPECT_EQ(tela.Label8->text(), QStringLiteral("0245.5"));
    EXPECT_FALSE(tela.Ciclo->leu_peso1);
    EXPECT_TRUE(tela.DBEdit2->text().isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// A picture of the weighing screen during a weighing, at a line station's screen size, for a person
// to look at (the README shows it). Written only when STATION_SCREENSHOTS names a folder.
TEST_F(WeighingScaleTest, PictureOfTheWeighingScreenDuringAWeighing)
{
    const QString pasta = qEnvironmentVariable("STATION_SCREENSHOTS");
    if (pasta.isEmpty())
        GTEST_SKIP() << "set STATION_SCREENSHOTS to a folder to write the picture";
    // Lot 103 has carcasses: its opening offers the report again; No.
    dialogsScript->answer(dialogs::Button::No);
    TF_PesagemAbateDetalhe& tela = abrePesagem(QStringLiteral("103"));
    pesa(tela, 1, 128.5);
    tela.RegistraPrimeiroPeso();
    pesa(tela, 2, 131.0);
    tela.RegistraSegundoPeso();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    tela.resize(1366, 768);
    Panel o;
    watchPanel(tela, o);
    tela.pausa_leitura = false;
    ASSERT_TRUE(runUntil([&tela] { return tela.Label8->text() == QStringLiteral("0245.5"); }, 10000))
        << o.liquidos.join(QLatin1Char(' ')).toStdString() << " " << tela.Label8->text().toStdString();
    QDir().mkpath(pasta);
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("weighing-screen.png"));
    ASSERT_TRUE(tela.grab().save(arquivo)) << arquivo.toStdString();
}

TEST_F(WeighingScaleTest, StableWeightAboveTheMinimumLandsInPeso)
{
    sql(QStringLiteral("UPDATE vegra_pec.parametros SET tara_pesagem_carcaca = 2.0"));
    TF_PesagemAbateDetalhe& tela = showScreen();
    ASSERT_DOUBLE_EQ(tela.valorTara.toDouble(), 2.0);
    // The link connects in the background.
    ASSERT_TRUE(runUntil([&] { return tela.Ciclo->link()->isOpen(); }, 5000));
    ASSERT_EQ(tela.ssClientBalanca->state(), QAbstractSocket::ConnectedState);
    ASSERT_TRUE(tela.CheckBox2->isChecked());
    QApplication::setActiveWindow(&tela);
    // A new carcass: a stored one's first weight is never taken again.
    tela.Q_Principal->append();
    tela.DBEdit2->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(tela.DBEdit2->hasFocus());

    Panel o;
    watchPanel(tela, o);
    tela.pausa_leitura = false;
    ASSERT_TRUE(runUntil([&] { return tela.Ciclo->leu_peso1; }, 10000))
        << o.liquidos.join(QLatin1Char(' ')).toStdString();

    // The net weight: the scale's 245.5 less the 2.0 tare.
    EXPECT_DOUBLE_EQ(tela.Q_Principal->field(QStringLiteral("Peso")).value().toDouble(), 243.5);
    EXPECT_EQ(tela.DBEdit2->text(), QStringLiteral("243.5"));
    EXPECT_EQ(tela.Label19->text(), QStringLiteral("-2.0"));
    EXPECT_EQ(o.estados.last(), EstadoPeso::Estavel);
    EXPECT_TRUE(o.corCerta);
    // Taken once: the cycle waits for the carcass to leave.
    EXPECT_FALSE(tela.Ciclo->Nova_Pesagem);
    EXPECT_TRUE(tela.DBEdit4->hasFocus());
    tela.Q_Principal->cancel();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(WeighingScaleTest, LeavingClosesTheScaleLink)
{
    TF_PesagemAbateDetalhe& tela = showScreen();
    // The link connects in the background.
    ASSERT_TRUE(runUntil([&] { return tela.Ciclo->link()->isOpen(); }, 5000));
    ASSERT_EQ(tela.ssClientBalanca->state(), QAbstractSocket::ConnectedState);
    ASSERT_TRUE(sim->waitLine(QStringLiteral("connected "))) << sim->errors().toStdString();
    tela.B_Sair->click();
    EXPECT_EQ(tela.ssClientBalanca->state(), QAbstractSocket::UnconnectedState);
    // The simulator sees the station hang up.
    EXPECT_TRUE(sim->waitLine(QStringLiteral("disconnected"))) << sim->errors().toStdString();
}

} // namespace

namespace {

TEST_F(WeighingScaleTest, CarcassNotAboveTheSpeciesMinimumIsShownRedAndNotTaken)
{
    sql(QStringLiteral("UPDATE vegra_pec.especie_gado SET peso_minimo = 300"));
    TF_PesagemAbateDetalhe& tela = showScreen();
    // The link connects in the background.
    ASSERT_TRUE(runUntil([&] { return tela.Ciclo->link()->isOpen(); }, 5000));
    ASSERT_EQ(tela.ssClientBalanca->state(), QAbstractSocket::ConnectedState);
    EXPECT_DOUBLE_EQ(tela.Ciclo->PesoMinimo.toDouble(), 300);
    QApplication::setActiveWindow(&tela);
    tela.Q_Principal->edit();
    tela.DBEdit2->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();

    Panel o;
    watchPanel(tela, o);
    tela.pausa_leitura = false;
    // Longer than one pass of the script.
    runUntil([] { return false; }, 3000);
    ASSERT_FALSE(o.liquidos.isEmpty());
    EXPECT_EQ(o.estados, QList<EstadoPeso>{EstadoPeso::Abaixo});
    EXPECT_TRUE(o.corCerta);
    EXPECT_TRUE(
        o.liquidos.contains(FormataPeso(*station::Decimal::fromParts(std::llround((245.5 - tela.valorTara.toDouble()) * 10), 1))));
    EXPECT_FALSE(tela.Ciclo->leu_peso1);
    EXPECT_TRUE(tela.DBEdit2->text().isEmpty());
    tela.Q_Principal->cancel();
}

TEST_F(WeighingTest, ChoosingAnotherSpeciesGivesTheCycleItsMinimum)
{
    // Every active species may be chosen.
    sql(QStringLiteral("UPDATE vegra_pec.parametros SET abate_genero_nao_negociado = 1"));
    TF_PesagemAbateDetalhe& tela = showScreen();
    ASSERT_GE(tela.Q_Especie->recordCount(), 2) << "the lot needs two species";
    for (int row : {1, 0}) {
        tela.Q_Especie->moveTo(row);
        const double minimo = scalar(QStringLiteral("SELECT peso_minimo FROM vegra_pec.especie_gado "
                                                    "WHERE id_especie_gado = $1"),
                                     {tela.Q_Especie->field(QStringLiteral("id_especie_gado")).value()})
                                  .toDouble();
        EXPECT_DOUBLE_EQ(tela.PesoMinimo.toDouble(), minimo);
        EXPECT_DOUBLE_EQ(tela.Ciclo->PesoMinimo.toDouble(), minimo);
        EXPECT_EQ(tela.Ciclo->pesagem, tela.Q_Especie->field(QStringLiteral("pesagem")).asString());
    }
}

} // namespace
