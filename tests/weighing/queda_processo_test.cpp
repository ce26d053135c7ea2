// The station killed (as by a power cut or kill -9) at each point of a weighing step: before its
// write, after the write and before the commit, after the commit and before the after-store steps.
// The database must hold nothing of the step or all of it; the station started again resumes a
// half-weighed carcass and stores nothing twice. The dying station is this test program run again
// as a separate process on the same database.
#include "data/data_base.h"
#include "data/database.h"
#include "data/guard.h"
#include "data/query.h"
#include "lots/tf_pesagemabate.h"
#include "support/scripted_dialogs.h"
#include "support/weighing_fixture.h"
#include "weighing/ciclo_pesagem.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QProcess>
#include <QToolButton>

namespace {

constexpr char kDbDaEstacao[] = "STATION_TEST_DYING_STATION_DB";

struct Queda
{
    const char* nome;
    const char* ponto; // STATION_KILL_AT
    // What the database holds after the death: carcasses, and whether the one there is complete.
    int carcacas;
    bool completa;
};

class QuedaNoPassoTest : public WeighingTest, public ::testing::WithParamInterface<Queda>
{
protected:
    std::string armazenado(int lote)
    {
        return scalar(QStringLiteral("SELECT coalesce(string_agg(format('%s:%s/%s:%s', carcaca1, peso1, carcaca2, "
                                     "peso2), ' ' ORDER BY carcaca1), '') FROM vegra_pec.carcaca_pesagem "
                                     "WHERE id_lote_abate = %1")
                          .arg(lote))
            .toString()
            .toStdString();
    }
};

TEST_P(QuedaNoPassoTest, TheStepIsAllOrNothingAndTheStationResumes)
{
    const Queda& q = GetParam();
    const int lote = lotId(QStringLiteral("104"));

    QProcess estacao;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kDbDaEstacao), testDb->name());
    env.insert(QStringLiteral("STATION_KILL_AT"), QLatin1String(q.ponto));
    estacao.setProcessEnvironment(env);
    estacao.setProcessChannelMode(QProcess::MergedChannels);
    estacao.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=EstacaoQueMorre.PesaUmBoi")});
    ASSERT_TRUE(estacao.waitForFinished(60000));
    const QString saida = QString::fromLocal8Bit(estacao.readAll());
    ASSERT_EQ(estacao.exitStatus(), QProcess::CrashExit) << "the station did not die at " << q.ponto << "\n"
                                                         << saida.toStdString();

    // Nothing or the whole step: never a carcass without its first weight, never a torn one.
    const std::string antes = armazenado(lote);
    if (q.carcacas == 0)
        EXPECT_EQ(antes, "") << saida.toStdString();
    else if (q.completa)
        EXPECT_EQ(antes, "1:121.5/2:118.0") << saida.toStdString();
    else
        EXPECT_EQ(antes, "1:121.5/2:0.0") << saida.toStdString();

    // Started again: the lot opens at once (no lock left behind), a half-weighed carcass comes
    // back with its stored weight, and the weighing goes on with the next numbers.
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    if (q.carcacas == 1 && !q.completa) {
        ASSERT_EQ(t.Q_Principal->state(), db::RecordState::Edit);
        EXPECT_EQ(t.Q_Principal->field(QStringLiteral("Peso")).asString(), QStringLiteral("121.5"));
        pesa(t, 2, 118.0);
        t.RegistraSegundoPeso();
    } else {
        ASSERT_EQ(t.Q_Principal->state(), db::RecordState::Insert);
        pesa(t, 1, 121.5);
        t.RegistraPrimeiroPeso();
        pesa(t, 2, 118.0);
        t.RegistraSegundoPeso();
    }
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    if (q.carcacas == 1 && q.completa)
        EXPECT_EQ(armazenado(lote), "1:121.5/2:118.0 3:121.5/4:118.0");
    else
        EXPECT_EQ(armazenado(lote), "1:121.5/2:118.0");
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                                    "WHERE a.datname = current_database() AND l.granted AND a.pid <> pg_backend_pid()"))
                  .toInt(),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    Pontos, QuedaNoPassoTest,
    ::testing::Values(Queda{"PrimeiraAntesDaGravacao", "pesagem.antes-gravacao:1", 0, false},
                      Queda{"PrimeiraAntesDoCommit", "pesagem.antes-commit:1", 0, false},
                      Queda{"PrimeiraDepoisDoCommit", "pesagem.depois-commit:1", 1, false},
                      Queda{"SegundaAntesDaGravacao", "pesagem.antes-gravacao:2", 1, false},
                      Queda{"SegundaAntesDoCommit", "pesagem.antes-commit:2", 1, false},
                      Queda{"SegundaDepoisDoCommit", "pesagem.depois-commit:2", 1, true}),
    [](const auto& info) { return std::string(info.param.nome); });

// The server ends the station's session in the middle of a lot, as a restart does (a fast
// shutdown ends every session so; an immediate one just closes the socket, which the station
// sees the same way): the step that finds out fails with one clear message and stores nothing;
// the weight stays on the screen, and storing it again runs on a new session.
class ServidorReiniciadoTest : public WeighingTest
{
};

TEST_F(ServidorReiniciadoTest, TheStepFailsOnceAndTheWeighingGoesOnWhenTheServerIsBack)
{
    const int lote = lotId(QStringLiteral("104"));
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    pesa(t, 1, 121.5);
    t.RegistraPrimeiroPeso();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    db::Database administrador;
    administrador.open(testDb->connectionString());
    const int pid = db->exec(QStringLiteral("SELECT pg_backend_pid()")).value(0, 0).toInt();
    administrador.exec(QStringLiteral("SELECT pg_terminate_backend($1, 5000)"), {pid});

    pesa(t, 2, 118.0);
    station::guard([&] { t.RegistraSegundoPeso(); });
    ASSERT_EQ(errors.size() + dialogsScript->texts().size(), 1)
        << errors.join(QLatin1Char('\n')).toStdString() << dialogsScript->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(administrador
                  .exec(QStringLiteral("SELECT peso2::text FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = $1"),
                        {lote})
                  .value(0, 0),
              QVariant(QStringLiteral("0.0")));

    EXPECT_TRUE(dialogsScript->texts().value(0).contains(QStringLiteral("foi perdida")))
        << dialogsScript->texts().value(0).toStdString();

    // The operator opens the weighing again: the half-weighed carcass comes back, and the half
    // still on the scale is taken and stored, on a new session, once.
    errors.clear();
    dialogsScript->clear();
    ASSERT_TRUE(t.SpeedButton1->isEnabled());
    station::guard([&] { t.SpeedButton1Click(); });
    escolheEspecie(t, QStringLiteral("BOI"));
    ASSERT_EQ(t.Q_Principal->state(), db::RecordState::Edit);
    EXPECT_EQ(t.Q_Principal->field(QStringLiteral("Peso")).asString(), QStringLiteral("121.5"));
    pesa(t, 2, 118.0);
    t.RegistraSegundoPeso();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(db->reconnections(), 1);
    EXPECT_EQ(administrador
                  .exec(QStringLiteral("SELECT string_agg(format('%s:%s/%s:%s', carcaca1, peso1, carcaca2, peso2), ' ') "
                                       "FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = $1"),
                        {lote})
                  .value(0, 0),
              QVariant(QStringLiteral("1:121.5/2:118.0")));
    // And the next bull as usual.
    pesa(t, 1, 130.0);
    t.RegistraPrimeiroPeso();
    pesa(t, 2, 131.0);
    t.RegistraSegundoPeso();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(administrador
                  .exec(QStringLiteral("SELECT count(*) FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = $1 "
                                       "AND peso2 > 0"),
                        {lote})
                  .value(0, 0)
                  .toInt(),
              2);
}

// The fixture's weighing helpers, for the station below that has no fixture of its own.
struct Operador : WeighingTest
{
    using WeighingTest::escolheEspecie;
    using WeighingTest::pesa;
};

// The station that dies: it weighs one bull of lot 104 by hand, the process ending wherever
// STATION_KILL_AT says. Skipped when run on its own.
TEST(EstacaoQueMorre, PesaUmBoi)
{
    const QString banco = qEnvironmentVariable(kDbDaEstacao);
    if (banco.isEmpty())
        GTEST_SKIP() << "the dying station of QuedaNoPassoTest";
    db::Database database;
    database.open(TestDatabase::serverConnectionString(banco));
    setData_Base(&database);
    const station::ErrorHandler anterior = station::setErrorHandler([](const std::exception&) {});
    ScriptedDialogs dialogos;
    {
        TF_PesagemAbate lista;
        lista.show();
        ASSERT_TRUE(lista.Q_PesagemCarcaca->locate(QStringLiteral("NUMERO_LOTE"), QStringLiteral("104")));
        auto* t = new TF_PesagemAbateDetalhe(&lista);
        t->setContextoLote(lista.contextoLote());
        t->DataAbateEcoTrace = QDateTime(lista.dataAbate(), QTime(0, 0));
        t->show();
        Operador::escolheEspecie(*t, QStringLiteral("BOI"));
        t->CheckBox2->setChecked(false);
        station::guard([&] { t->SpeedButton1Click(); });
        Operador::escolheEspecie(*t, QStringLiteral("BOI"));
        Operador::pesa(*t, 1, 121.5);
        t->RegistraPrimeiroPeso();
        Operador::pesa(*t, 2, 118.0);
        t->RegistraSegundoPeso();
    }
    station::setErrorHandler(anterior);
    setData_Base(nullptr);
}

} // namespace
