// Two stations weigh one lot at the same time, each from its own TCP indicator, in automatic mode:
// every take moves the focus to a weight edit, which is where a station used to reconnect its
// scale from inside the socket's read handler and crash. The second station is this test program
// run again as a separate process on the same database, as a second workstation would be.
#include "data/data_base.h"
#include "data/database.h"
#include "data/guard.h"
#include "data/query.h"
#include "lots/tf_pesagemabate.h"
#include "support/run_until.h"
#include "support/scale_sim_process.h"
#include "support/scripted_dialogs.h"
#include "support/weighing_fixture.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QToolButton>
#include <algorithm>

namespace {

// Set for the second station's process: the database to weigh in and how many bulls to weigh.
constexpr char kSecondStationDb[] = "STATION_TEST_SECOND_STATION_DB";
constexpr char kSecondStationHeads[] = "STATION_TEST_SECOND_STATION_HEADS";
constexpr int kHeadsPerStation = 3;

// Each station's indicator: the halves it weighs, in order (two per bull).
const std::vector<double> kPesosEstacao1 = {121.5, 118.0, 126.4, 131.2, 140.3, 139.7};
const std::vector<double> kPesosEstacao2 = {201.1, 198.6, 210.4, 207.9, 188.8, 190.2};

// Each half arrives, settles, leaves; looped, in case a station is slow to take a half.
QByteArray roteiro(const std::vector<double>& pesos)
{
    QByteArray script("empty 1s\n");
    for (const double p : pesos)
        script += QStringLiteral("ramp 0 %1 0.2s unstable\nhold %1 1.2s stable\nleave 0.2s\nempty 0.8s\n")
                      .arg(p, 0, 'f', 1)
                      .toLatin1();
    return script;
}

int completasDaEstacao(db::Database& database, int lote, const QString& estacao)
{
    const db::Result r = database.exec(QStringLiteral("SELECT count(*) FROM vegra_pec.carcaca_pesagem "
                                                      "WHERE id_lote_abate = $1 AND nome_terminal = $2 "
                                                      "AND peso1 > 0 AND peso2 > 0"),
                                       {lote, estacao});
    return r.value(0, 0).toInt();
}

// The operator's part on one station: automatic mode, the weighing opened, the first weight edit
// focused; the scale does the rest.
void abreAutomatica(TF_PesagemAbateDetalhe& t)
{
    QApplication::setActiveWindow(&t);
    t.CheckBox2->setChecked(true);
    t.SpeedButton1->click();
    t.DBEdit2->setFocus(Qt::OtherFocusReason);
}

// Run a few times over: the crash this guards against came in about half of the runs.
class DuasEstacoesTest : public WeighingTest, public ::testing::WithParamInterface<int>
{
protected:
    void TearDown() override
    {
        list.reset();
        sims.clear();
        WeighingTest::TearDown();
    }

    quint16 iniciaSimulador(const QString& nome, const std::vector<double>& pesos)
    {
        QFile f(path(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(roteiro(pesos));
        f.close();
        sims.push_back(std::make_unique<ScaleSim>(
            QStringList{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--script"), path(nome),
                        QStringLiteral("--rate"), QStringLiteral("20"), QStringLiteral("--frame-len"),
                        QStringLiteral("25"), QStringLiteral("--loop")}));
        const QString address = sims.back()->waitLine(QStringLiteral("tcp ")).value_or(QString());
        EXPECT_TRUE(address.startsWith(QLatin1String("127.0.0.1:"))) << sims.back()->errors().toStdString();
        return quint16(address.section(QLatin1Char(':'), 1).toUInt());
    }

    std::vector<std::unique_ptr<ScaleSim>> sims;
};

TEST_P(DuasEstacoesTest, TwoStationsWeighOneLotEachFromItsOwnIndicator)
{
    const int lote = lotId(QStringLiteral("104"));
    // Enough bulls for both stations, then a calf that neither reaches.
    sql(QStringLiteral("UPDATE vegra_pec.lote_abate_curral SET quantidade = %2 WHERE id_lote_abate = %1 "
                       "AND numero_curral = '17'")
            .arg(lote)
            .arg(2 * kHeadsPerStation));
    sql(QStringLiteral("UPDATE vegra_pec.lote_abate_curral SET quantidade = 1 WHERE id_lote_abate = %1 "
                       "AND numero_curral = '18'")
            .arg(lote));
    const quint16 porta1 = iniciaSimulador(QStringLiteral("estacao1.txt"), kPesosEstacao1);
    const quint16 porta2 = iniciaSimulador(QStringLiteral("estacao2.txt"), kPesosEstacao2);
    // The second workstation: the demo station's settings under its own name and indicator.
    sql(QStringLiteral("UPDATE vegra_pcp.parametro_balanca_item SET comunicacao = 'I', ip = '127.0.0.1', "
                       "ip_porta = %1")
            .arg(porta1));
    // The demo's own BALANCA02 (a Tru-Test station) gives way to this copy of BALANCA01.
    sql(QStringLiteral("DELETE FROM vegra_pcp.parametro_balanca_item WHERE id_parametro_balanca = 2;"
                       "DELETE FROM vegra_pcp.parametro_balanca WHERE id_parametro_balanca = 2;"
                       "CREATE TEMP TABLE pb AS SELECT * FROM vegra_pcp.parametro_balanca WHERE estacao = 'BALANCA01';"
                       "UPDATE pb SET id_parametro_balanca = 2, estacao = 'BALANCA02';"
                       "INSERT INTO vegra_pcp.parametro_balanca SELECT * FROM pb;"
                       "CREATE TEMP TABLE pbi AS SELECT * FROM vegra_pcp.parametro_balanca_item "
                       "WHERE id_parametro_balanca = 1;"
                       "UPDATE pbi SET id_parametro_balanca_item = 2, id_parametro_balanca = 2, ip_porta = %1;"
                       "INSERT INTO vegra_pcp.parametro_balanca_item SELECT * FROM pbi")
            .arg(porta2));

    ASSERT_TRUE(QDir(path(QStringLiteral("tmp2"))).mkpath(QStringLiteral(".")));
    QProcess segunda;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kSecondStationDb), testDb->name());
    env.insert(QLatin1String(kSecondStationHeads), QString::number(kHeadsPerStation));
    env.insert(QStringLiteral("ClientName"), QStringLiteral("BALANCA02"));
    env.insert(QStringLiteral("TMPDIR"), path(QStringLiteral("tmp2")));
    segunda.setProcessEnvironment(env);
    segunda.setProcessChannelMode(QProcess::MergedChannels);
    segunda.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=SecondStation.WeighsFromItsOwnIndicator")});
    ASSERT_TRUE(segunda.waitForStarted(10000));

    TF_PesagemAbateDetalhe& t = showScreen(QStringLiteral("104"));
    abreAutomatica(t);
    const bool pesou = runUntil(
        [&] {
            return completasDaEstacao(*db, lote, QStringLiteral("BALANCA01")) >= kHeadsPerStation &&
                   segunda.state() == QProcess::NotRunning;
        },
        90000);
    if (segunda.state() != QProcess::NotRunning) {
        segunda.kill();
        segunda.waitForFinished(5000);
    }
    const QString saida = QString::fromLocal8Bit(segunda.readAll());
    ASSERT_TRUE(pesou) << dialogsScript->texts().join(QLatin1Char('|')).toStdString() << "\n" << saida.toStdString();
    // The second station ran to its end: no crash, its own test passed.
    EXPECT_EQ(segunda.exitStatus(), QProcess::NormalExit) << saida.toStdString();
    EXPECT_EQ(segunda.exitCode(), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QLatin1String("[       OK ] SecondStation.WeighsFromItsOwnIndicator")))
        << saida.toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    // No number given twice, in either half; every stored weight is one an indicator sent, each
    // station's in its own order.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) - count(DISTINCT n) FROM (SELECT carcaca1 AS n FROM "
                                    "vegra_pec.carcaca_pesagem WHERE id_lote_abate = %1 UNION ALL SELECT carcaca2 "
                                    "FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = %1) x")
                         .arg(lote))
                  .toInt(),
              0);
    for (const auto& [estacao, pesos] : {std::pair{QStringLiteral("BALANCA01"), kPesosEstacao1},
                                         std::pair{QStringLiteral("BALANCA02"), kPesosEstacao2}}) {
        QStringList esperado;
        for (std::size_t i = 0; i + 1 < pesos.size() && int(i / 2) < kHeadsPerStation; i += 2)
            esperado << QStringLiteral("%1/%2").arg(pesos[i], 0, 'f', 1).arg(pesos[i + 1], 0, 'f', 1);
        const QString armazenado =
            scalar(QStringLiteral("SELECT string_agg(format('%s/%s', peso1, peso2), ' ' ORDER BY carcaca1) "
                                  "FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = %1 AND nome_terminal = $1 "
                                  "AND peso2 > 0")
                       .arg(lote),
                   {estacao})
                .toString();
        EXPECT_EQ(armazenado, esperado.join(QLatin1Char(' '))) << estacao.toStdString();
    }
    // Each indicator was connected once: a take never reconnected an open link.
    for (const auto& sim : sims)
        EXPECT_EQ(sim->countLines(QStringLiteral("connected ")), 1);
}

INSTANTIATE_TEST_SUITE_P(Rodadas, DuasEstacoesTest, ::testing::Range(1, 4));

// The second workstation of the test above; skipped when run on its own.
TEST(SecondStation, WeighsFromItsOwnIndicator)
{
    const QString banco = qEnvironmentVariable(kSecondStationDb);
    if (banco.isEmpty())
        GTEST_SKIP() << "the second station of DuasEstacoesTest";
    const int cabecas = qEnvironmentVariableIntValue(kSecondStationHeads);
    db::Database database;
    database.open(TestDatabase::serverConnectionString(banco));
    setData_Base(&database);
    QStringList erros;
    const station::ErrorHandler anterior =
        station::setErrorHandler([&erros](const std::exception& e) { erros << e.what(); });
    ScriptedDialogs dialogos;
    {
        TF_PesagemAbate lista;
        lista.show();
        ASSERT_TRUE(lista.Q_PesagemCarcaca->locate(QStringLiteral("NUMERO_LOTE"), QStringLiteral("104")));
        const int lote = database
                             .exec(QStringLiteral("SELECT id_lote_abate FROM vegra_pec.lote_abate "
                                                  "WHERE numero_lote = '104' AND data = current_date"))
                             .value(0, 0)
                             .toInt();
        auto* t = new TF_PesagemAbateDetalhe(&lista);
        t->setContextoLote(lista.contextoLote());
        t->VerificaTerminalDIF = lista.VerificaEstacaoDIF() == 1;
        t->DataAbateEcoTrace = QDateTime(lista.dataAbate(), QTime(0, 0));
        t->show();
        abreAutomatica(*t);
        EXPECT_TRUE(
            runUntil([&] { return completasDaEstacao(database, lote, QStringLiteral("BALANCA02")) >= cabecas; }, 80000))
            << dialogos.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    }
    station::setErrorHandler(anterior);
    setData_Base(nullptr);
}

} // namespace
