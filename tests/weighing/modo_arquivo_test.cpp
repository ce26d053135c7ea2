// A file-mode station on the demo plant: the switch, the one-second tick reading the scale file,
// the pair of readings, the net weight written into the record and the carcass stored by the
// weighing steps, as in direct mode.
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
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace {

class ModoArquivoTest : public WeighingTest
{
protected:
    void SetUp() override
    {
        WeighingTest::SetUp();
        sql(QStringLiteral("UPDATE vegra.config_vegra SET arquivo_balanca = '%1'").arg(arquivo()));
        // A tare the net weight shows.
        sql(QStringLiteral("UPDATE vegra_pec.parametros SET tara_pesagem_carcaca = 1.5"));
    }

    QString arquivo() const { return path(QStringLiteral("balanca.txt")); }

    // Lot 104 opened in automatic mode with a bull chosen, the window active and the switch on.
    TF_PesagemAbateDetalhe& abreAutomatica()
    {
        TF_PesagemAbateDetalhe& t = showScreen(QStringLiteral("104"));
        escolheEspecie(t, QStringLiteral("BOI"));
        t.CheckBox2->setChecked(true);
        station::guard([&] { t.SpeedButton1Click(); });
        escolheEspecie(t, QStringLiteral("BOI"));
        QApplication::setActiveWindow(&t);
        t.b_Liga->setChecked(true);
        return t;
    }

    // The other program writes a reading (kilograms, one decimal) and the tick reads it.
    void le(TF_PesagemAbateDetalhe& t, const char* kg)
    {
        const QByteArray decimos = QByteArray::number(qRound(QByteArray(kg).toDouble() * 10));
        QFile f(arquivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PB " + decimos.rightJustified(6, '0') + "\r\n");
        f.close();
        station::guard([&] { t.LeArquivoBalanca(); });
    }

    QVariantList pesos(int lote)
    {
        return {scalar(QStringLiteral("SELECT peso1 FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = $1 "
                                      "AND carcaca1 = 1"),
                       {lote}),
                scalar(QStringLiteral("SELECT peso2 FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = $1 "
                                      "AND carcaca1 = 1"),
                       {lote})};
    }

    std::string falhas() const
    {
        return (errors.join(QLatin1Char('\n')) + QLatin1Char('\n') + dialogsScript->texts().join(QLatin1Char('\n')))
            .toStdString();
    }
};

TEST_F(ModoArquivoTest, ACarcassIsWeighedFromTheFileInAutomaticMode)
{
    const int lote = lotId(QStringLiteral("104"));
    TF_PesagemAbateDetalhe& t = abreAutomatica();
    ASSERT_TRUE(t.Timer2->isActive());
    ASSERT_TRUE(errors.isEmpty()) << falhas();

    // A carcass already hanging when the switch went on is shown, never taken.
    le(t, "130.0");
    le(t, "130.0");
    EXPECT_EQ(t.Label8->text(), QStringLiteral("0130.0"));
    EXPECT_DOUBLE_EQ(t.Q_Principal->field(QStringLiteral("Peso")).asFloat(), 0);
    EXPECT_FALSE(QFile::exists(arquivo()));

    // Empty, then the first half: 120.0 and 120.3 differ too much, 120.3 and 120.5 agree.
    le(t, "0.0");
    le(t, "120.0");
    le(t, "120.3");
    EXPECT_DOUBLE_EQ(t.Q_Principal->field(QStringLiteral("Peso")).asFloat(), 0);
    le(t, "120.5");
    ASSERT_TRUE(errors.isEmpty()) << falhas();
    // Net of the 1.5 kg tare, and stored by the first-weight step.
    EXPECT_EQ(pesos(lote), (QVariantList{119.0, 0.0})) << falhas();
    EXPECT_EQ(t.Label22->text(), QStringLiteral("0119.0"));

    // The same reading again is not a second half: the scale must empty first.
    le(t, "120.5");
    le(t, "120.5");
    EXPECT_EQ(pesos(lote), (QVariantList{119.0, 0.0}));
    le(t, "0.0");
    le(t, "118.0");
    le(t, "118.1");
    ASSERT_TRUE(errors.isEmpty()) << falhas();
    EXPECT_EQ(pesos(lote), (QVariantList{119.0, 116.6})) << falhas();

    t.b_Liga->setChecked(false);
    EXPECT_FALSE(t.Timer2->isActive());
}

TEST_F(ModoArquivoTest, AFolderAtTheFilesPathIsSaidOnceAndStopsTheSwitch)
{
    ASSERT_TRUE(QDir().mkpath(arquivo()));
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    t.b_Liga->setChecked(true);
    station::guard([&] { t.LeArquivoBalanca(); });
    station::guard([&] { t.LeArquivoBalanca(); });
    ASSERT_EQ(dialogsScript->texts().size(), 1) << falhas();
    EXPECT_TRUE(dialogsScript->texts().first().contains(arquivo()));
    EXPECT_FALSE(t.b_Liga->isChecked());
    EXPECT_FALSE(t.Timer2->isActive());
}

// The simulator writes the scale file as the other program would; the station's own one-second
// tick reads it: a lot of one bull weighed whole, in automatic mode.
TEST_F(ModoArquivoTest, ALotIsWeighedEndToEndFromTheSimulatorsFile)
{
    const int lote = lotId(QStringLiteral("104"));
    sql(QStringLiteral("UPDATE vegra_pec.lote_abate_curral SET quantidade = 1 WHERE id_lote_abate = %1 "
                       "AND numero_curral = '17';"
                       "DELETE FROM vegra_pec.lote_abate_curral WHERE id_lote_abate = %1 AND numero_curral <> '17'")
            .arg(lote));
    QFile roteiro(path(QStringLiteral("roteiro.txt")));
    ASSERT_TRUE(roteiro.open(QIODevice::WriteOnly));
    roteiro.write("empty 2.5s\nhold 121.5 3.5s\nempty 2.5s\nhold 118.7 3.5s\nempty 30s\n");
    roteiro.close();

    TF_PesagemAbateDetalhe& t = abreAutomatica();
    ScaleSim sim({QStringLiteral("--file"), arquivo(), QStringLiteral("--script"), roteiro.fileName(),
                  QStringLiteral("--rate"), QStringLiteral("4")});
    ASSERT_TRUE(sim.waitLine(QStringLiteral("file ")).has_value()) << sim.errors().toStdString();
    EXPECT_TRUE(runUntil([&] { return pesos(lote) == QVariantList{120.0, 117.2} || !errors.isEmpty(); }, 30000))
        << falhas() << " stored " << pesos(lote)[0].toString().toStdString() << " / "
        << pesos(lote)[1].toString().toStdString();
    EXPECT_TRUE(errors.isEmpty()) << falhas();
    t.b_Liga->setChecked(false);
}

} // namespace
