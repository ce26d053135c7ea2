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
