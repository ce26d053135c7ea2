// The demo plant's Tru-Test station: the indicator answers only when asked, the station asks
// "{RW}" at its wait interval, and a lot of one bull is weighed end to end in automatic mode from
// the simulator's bracketed answers.
#include "data/guard.h"
#include "data/query.h"
#include "lots/tf_pesagemabate.h"
#include "support/run_until.h"
#include "support/scale_sim_process.h"
#include "support/weighing_fixture.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Keeps the simulator process alive for the length of a test, because the screen's serial port is
// a link to that process's pseudo-terminal.
class TruTestEstacaoTest : public WeighingTest
{
protected:
    void TearDown() override
    {
        // The list goes first and takes the weighing screen with it, so the station stops using
        // the port before the simulator behind it ends. The base fixture is taken down last.
        list.reset();
        sim.reset();
        WeighingTest::TearDown();
    }

    std::unique_ptr<ScaleSim> sim;
};

// Nothing here posts a weight by hand. The screen is opened, automatic mode is switched on, and
// the two halves must reach the database from polled answers alone.
TEST_F(TruTestEstacaoTest, ALotIsWeighedFromAnIndicatorThatAnswersOnlyWhenAsked)
{
    const int lote = lotId(QStringLiteral("104"));
    // Leaves the lot a single pen holding a single head, so the two stable weights of the script
    // make up the whole lot.
    sql(QStringLiteral("UPDATE vegra_pec.lote_abate_curral SET quantidade = 1 WHERE id_lote_abate = %1 "
                       "AND numero_curral = '17';"
                       "DELETE FROM vegra_pec.lote_abate_curral WHERE id_lote_abate = %1 AND numero_curral <> '17'")
            .arg(lote));
    QFile roteiro(path(QStringLiteral("roteiro.txt")));
    ASSERT_TRUE(roteiro.open(QIODevice::WriteOnly));
    // Each hold is one half: 121.5, then 118.7. The empty spell between them lets the first half
    // leave before the second arrives. The two halves take 11 s, and the last 30 s of empty scale
    // keep the simulator answering while the test waits.
    roteiro.write("empty 2s\nhold 121.5 3s stable\nleave 0.5s\nempty 2s\nhold 118.7 3s stable\nleave 0.5s\n"
                  "empty 30s\n");
    roteiro.close();
    // The demo's second station, its COM2 the simulator's pseudo-terminal.
    sim = std::make_unique<ScaleSim>(QStringList{QStringLiteral("--layout"), QStringLiteral("bracketed"),
                                                 QStringLiteral("--pty"), QStringLiteral("--link"),
                                                 path(QStringLiteral("COM2")), QStringLiteral("--script"),
                                                 roteiro.fileName()});
    // The simulator prints this line once the link exists. Going on without it could have the show
    // step open a port that is not there yet.
    ASSERT_TRUE(sim->waitLine(QStringLiteral("link ")).has_value()) << sim->errors().toStdString();
    sql(QStringLiteral("UPDATE vegra_pcp.parametro_balanca_item SET comunicacao = 'S', porta = 'COM2' "
                       "WHERE id_parametro_balanca = 2"));
    // The port was written to the item table and is read back through the station's own row, which
    // proves that row 2 belongs to BALANCA02.
    ASSERT_EQ(scalar(QStringLiteral("SELECT porta FROM vegra_pcp.parametro_balanca WHERE estacao = 'BALANCA02'"))
                  .toString(),
              QStringLiteral("COM2"));
    ASSERT_NO_FATAL_FAILURE(writePortMap({QStringLiteral("COM2=") + path(QStringLiteral("COM2"))}));
    // Names the station before the screen opens, so the show step picks the second scale. The same
    // name must end up in nome_terminal below.
    qputenv("ClientName", "BALANCA02");

    TF_PesagemAbateDetalhe& t = showScreen(QStringLiteral("104"));
    ASSERT_NE(t.Ciclo->oTruTest(), nullptr);
    EXPECT_EQ(t.Ciclo->oTruTest()->intervalo(), 300);
    escolheEspecie(t, QStringLiteral("BOI"));
    t.CheckBox2->setChecked(true);
    station::guard([&] { t.SpeedButton1Click(); });
    escolheEspecie(t, QStringLiteral("BOI"));
    QApplication::setActiveWindow(&t);
    // The first half goes into the edit that has the focus, so the window is made active and
    // DBEdit2 focused before waiting.
    t.DBEdit2->setFocus(Qt::OtherFocusReason);

    auto pesos = [&] {
        return QVariantList{
            scalar(QStringLiteral("SELECT peso1 FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = $1"), {lote}),
            scalar(QStringLiteral("SELECT peso2 FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = $1"), {lote})};
    };
    // An error ends the wait at once instead of using up the 30 s, and the message then shows both
    // weights with the errors and dialog texts.
    EXPECT_TRUE(runUntil([&] { return pesos() == QVariantList{121.5, 118.7} || !errors.isEmpty(); }, 30000))
        << pesos()[0].toString().toStdString() << " / " << pesos()[1].toString().toStdString() << "\n"
        << errors.join(QLatin1Char('\n')).toStdString() << dialogsScript->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors.isEmpty());
    // At least seven requests show that the station goes on asking, since a single "{RW}" would
    // bring only one answer.
    EXPECT_GT(sim->countLines(QStringLiteral("poll {RW}")), 6);
    EXPECT_EQ(scalar(QStringLiteral("SELECT nome_terminal FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = $1"),
                     {lote})
                  .toString(),
              QStringLiteral("BALANCA02"));
}

} // namespace
