// The station killed (as by a power cut or kill -9) at each point of a weighing step: before its
// write, after the write and before the commit, after the commit and before the after-store steps.
// The database must hold nothing of the step or all of it; the station started again resumes a
// half-weighed carcass and stores nothing twice. The dying station is this test program run again
// as a separate process on the same database.
#include "data/data_base.h"
#include "data/database.h"
#include "data/guard.h"
#include "data/query.h"
#include "labels/gera_etiqueta_testeira.h"
#include "lots/tf_pesagemabate.h"
#include "support/decimal_text.h"
#include "support/scripted_dialogs.h"
#include "support/weighing_fixture.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QProcess>
#include <QToolButton>
#include <cmath>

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
    // The carcass labels print in the background on a connection of their own, reading under a
    // transaction of their own: they are let finish before no session may hold a lock.
    TGeraEtiquetaTesteira::aguardaTodas();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                                    "WHERE a.datname = current_database() AND l.granted AND a.pid <> pg_backend_pid()"))
                  .toInt(),
              0);
}

INSTANTIATE_TEST_SUITE_P(Pontos, QuedaNoPassoTest,
                         ::testing::Values(Queda{"PrimeiraAntesDaGravacao", "pesagem.antes-gravacao:1", 0, false},
                                           Queda{"PrimeiraAntesDoCommit", "pesagem.antes-commit:1", 0, false},
                                           Queda{"PrimeiraDepoisDoCommit", "pesagem.depois-commit:1", 1, false},
                                           Queda{"SegundaAntesDaGravacao", "pesagem.antes-gravacao:2", 1, false},
                                           Queda{"SegundaAntesDoCommit", "pesagem.antes-commit:2", 1, false},
                                           Queda{"SegundaDepoisDoCommit", "pesagem.depois-commit:2", 1, true}),
                         [](const auto& info) { return std::string(info.param.nome); });

// The plant's server restarted or stopped under a weighing station: its session ends (a fast
// shutdown ends every session so; an immediate one just closes the socket, which the station sees
// the same way) and, while the server is down, no new one is let in.
class ServidorReiniciadoTest : public WeighingTest
{
protected:
    void SetUp() override
    {
        WeighingTest::SetUp();
        if (HasFatalFailure())
            return;
        administrador.open(testDb->connectionString());
        servidor.open(TestDatabase::serverConnectionString());
        pidAdministrador = administrador.exec(QStringLiteral("SELECT pg_backend_pid()")).value(0, 0);
    }

    void TearDown() override
    {
        station::guard([this] { levanta(); });
        qInstallMessageHandler(nullptr);
        QLoggingCategory::setFilterRules(QString());
        WeighingTest::TearDown();
    }

public:
    // The station's session ends; with `fora` the server stays away until levanta().
    void derruba(bool fora)
    {
        if (fora)
            servidor.exec(QStringLiteral("ALTER DATABASE \"%1\" WITH ALLOW_CONNECTIONS false").arg(testDb->name()));
        const db::Result estacoes = servidor.exec(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = $1 "
                                                                 "AND pid <> $2 AND backend_type = 'client backend'"),
                                                  {testDb->name(), pidAdministrador});
        ASSERT_GT(estacoes.rowCount(), 0);
        for (int i = 0; i < estacoes.rowCount(); ++i)
            servidor.exec(QStringLiteral("SELECT pg_terminate_backend($1, 5000)"), {estacoes.value(i, 0)});
    }

protected:
    void levanta()
    {
        servidor.exec(QStringLiteral("ALTER DATABASE \"%1\" WITH ALLOW_CONNECTIONS true").arg(testDb->name()));
    }

    QString armazenado(int lote)
    {
        return administrador
            .exec(QStringLiteral("SELECT coalesce(string_agg(format('%s:%s/%s:%s', carcaca1, peso1, carcaca2, peso2), "
                                 "' ' ORDER BY carcaca1), '') FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = $1"),
                  {lote})
            .value(0, 0)
            .toString();
    }

    // The weighing opened in automatic mode, the focus in the first-weight edit.
    TF_PesagemAbateDetalhe& abreAutomatico(const QString& numeroLote)
    {
        TF_PesagemAbateDetalhe& t = showScreen(numeroLote);
        QApplication::setActiveWindow(&t);
        t.CheckBox2->setChecked(true);
        t.SpeedButton1->click();
        t.DBEdit2->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        return t;
    }

    // A stable weight taken in automatic mode: into the record, and the focus moves on, which runs
    // the half's step.
    static void toma(TF_PesagemAbateDetalhe& t, int banda, double kg)
    {
        pesa(t, banda, kg);
        (banda == 1 ? t.DBEdit4 : t.DBEdit2)->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }

    // The server back, the messages so far forgotten, and "&Abrir Pesagem" pressed once.
    void levantaEAbre(TF_PesagemAbateDetalhe& t)
    {
        levanta();
        dialogsScript->clear();
        errors.clear();
        t.SpeedButton1->click();
        QCoreApplication::processEvents();
    }

    // A take made by the scale cycle: the weight written into the record and the take reported, so
    // the screen runs the half's step.
    static void tomaDaBalanca(TF_PesagemAbateDetalhe& t, int banda, double kg)
    {
        pesa(t, banda, kg);
        emit t.Ciclo->pesoTomado(banda, *station::Decimal::fromParts(std::llround(kg * 10), 1),
                                 station::DeviceLink::now());
        QCoreApplication::processEvents();
    }

    QString mensagens() const { return (dialogsScript->texts() + errors).join(QStringLiteral(" | ")); }
    int quantasMensagens() const { return int(dialogsScript->texts().size() + errors.size()); }

    db::Database administrador; // reads what is stored, on a session that outlives the outage
    db::Database servidor;      // the server's side: ends the station's sessions, keeps it out
    QVariant pidAdministrador;
};

// Between two steps the restart costs nothing: the next statement finds the session gone before it
// is sent and goes to a new one.
TEST_F(ServidorReiniciadoTest, ARestartBetweenStepsCostsNoHalfAndNoMessage)
{
    const int lote = lotId(QStringLiteral("104"));
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    pesa(t, 1, 121.5);
    t.RegistraPrimeiroPeso();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();

    ASSERT_NO_FATAL_FAILURE(derruba(false));
    pesa(t, 2, 118.0);
    t.RegistraSegundoPeso();
    EXPECT_EQ(quantasMensagens(), 0) << mensagens().toStdString();
    EXPECT_EQ(db->reconnections(), 1);
    EXPECT_EQ(armazenado(lote), QStringLiteral("1:121.5/2:118.0"));
    // And the next bull as usual.
    pesa(t, 1, 130.0);
    t.RegistraPrimeiroPeso();
    pesa(t, 2, 131.0);
    t.RegistraSegundoPeso();
    EXPECT_EQ(quantasMensagens(), 0) << mensagens().toStdString();
    EXPECT_EQ(armazenado(lote), QStringLiteral("1:121.5/2:118.0 3:130.0/4:131.0"));
}

// The server goes down with a carcass half-weighed: the second half fails with one message in the
// station's words; "&Abrir Pesagem" while it is down says so once more; once it is back, one press
// resumes the carcass from its stored row, and the second half is stored beside its own first
// weight, never another carcass's.
TEST_F(ServidorReiniciadoTest, AHalfWeighedCarcassKeepsItsStoredFirstWeightThroughAnOutage)
{
    const int lote = lotId(QStringLiteral("104"));
    TF_PesagemAbateDetalhe& t = abreAutomatico(QStringLiteral("104"));
    ASSERT_FALSE(t.SpeedButton1->isEnabled()) << mensagens().toStdString();
    toma(t, 1, 300.0);
    toma(t, 2, 310.0);
    toma(t, 1, 309.1);
    ASSERT_EQ(armazenado(lote), QStringLiteral("1:300.0/2:310.0 3:309.1/4:0.0")) << mensagens().toStdString();
    ASSERT_EQ(quantasMensagens(), 0) << mensagens().toStdString();

    ASSERT_NO_FATAL_FAILURE(derruba(true));
    toma(t, 2, 313.0);
    EXPECT_EQ(quantasMensagens(), 1) << mensagens().toStdString();
    EXPECT_TRUE(mensagens().contains(QStringLiteral("foi perdida"))) << mensagens().toStdString();
    EXPECT_FALSE(mensagens().contains(QStringLiteral("ERROR"))) << mensagens().toStdString();
    EXPECT_TRUE(t.SpeedButton1->isEnabled());

    dialogsScript->clear();
    errors.clear();
    t.SpeedButton1->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(quantasMensagens(), 1) << mensagens().toStdString();
    // The screen's activation after a message puts the focus in the first-weight edit.
    t.DBEdit2->setEnabled(true);
    t.DBEdit2->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();

    levantaEAbre(t);
    ASSERT_EQ(t.Q_Principal->state(), db::RecordState::Edit) << mensagens().toStdString();
    EXPECT_EQ(t.Q_Principal->field(QStringLiteral("Peso")).asString(), QStringLiteral("309.1"));
    EXPECT_EQ(t.DBEdit2->text(), QStringLiteral("309.1"));
    EXPECT_EQ(armazenado(lote), QStringLiteral("1:300.0/2:310.0 3:309.1/4:0.0"));

    toma(t, 2, 313.0);
    EXPECT_EQ(armazenado(lote), QStringLiteral("1:300.0/2:310.0 3:309.1/4:313.0")) << mensagens().toStdString();
    EXPECT_EQ(quantasMensagens(), 0) << mensagens().toStdString();
}

// The same outage with the take made by the scale cycle (it writes the weight and reports the take;
// the screen runs the step): one failure, one message, whatever focus moves the failure makes; once
// the server is back the carcass is finished with its own first weight.
TEST_F(ServidorReiniciadoTest, AnOutageAtATakeOfTheScaleIsToldOnce)
{
    const int lote = lotId(QStringLiteral("104"));
    TF_PesagemAbateDetalhe& t = abreAutomatico(QStringLiteral("104"));
    ASSERT_FALSE(t.SpeedButton1->isEnabled()) << mensagens().toStdString();
    tomaDaBalanca(t, 1, 300.0);
    ASSERT_EQ(armazenado(lote), QStringLiteral("1:300.0/2:0.0")) << mensagens().toStdString();
    ASSERT_EQ(quantasMensagens(), 0) << mensagens().toStdString();

    ASSERT_NO_FATAL_FAILURE(derruba(true));
    tomaDaBalanca(t, 2, 310.0);
    EXPECT_EQ(quantasMensagens(), 1) << mensagens().toStdString();
    EXPECT_TRUE(mensagens().contains(QStringLiteral("segundo peso"))) << mensagens().toStdString();
    EXPECT_TRUE(t.SpeedButton1->isEnabled());

    levantaEAbre(t);
    ASSERT_EQ(t.Q_Principal->state(), db::RecordState::Edit) << mensagens().toStdString();
    tomaDaBalanca(t, 2, 310.0);
    EXPECT_EQ(armazenado(lote), QStringLiteral("1:300.0/2:310.0")) << mensagens().toStdString();
    EXPECT_EQ(quantasMensagens(), 0) << mensagens().toStdString();
}

ServidorReiniciadoTest* servidorDoPasso = nullptr;

// The server goes away right after a half's commit, before its after-store steps: the half is
// stored, the operator reads one message, and the weighing goes on by itself: the focus is where the
// next half is taken, and once the server answers the next half is stored.
TEST_F(ServidorReiniciadoTest, ARestartAtTheTakeLeavesTheStationWeighing)
{
    const int lote = lotId(QStringLiteral("104"));
    TF_PesagemAbateDetalhe& t = abreAutomatico(QStringLiteral("104"));
    ASSERT_FALSE(t.SpeedButton1->isEnabled()) << mensagens().toStdString();

    // The step logs its commit: the server goes at that moment.
    servidorDoPasso = this;
    QLoggingCategory::setFilterRules(QStringLiteral("station.weighing.step.debug=true"));
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext& contexto, const QString& texto) {
        if (servidorDoPasso && qstrcmp(contexto.category, "station.weighing.step") == 0 &&
            texto.startsWith(QLatin1String("stored in"))) {
            ServidorReiniciadoTest* teste = servidorDoPasso;
            servidorDoPasso = nullptr;
            teste->derruba(true);
        }
    });
    toma(t, 1, 121.5);
    qInstallMessageHandler(nullptr);
    QLoggingCategory::setFilterRules(QString());
    ASSERT_EQ(servidorDoPasso, nullptr) << "the step never committed";
    EXPECT_EQ(armazenado(lote), QStringLiteral("1:121.5/2:0.0"));
    // The first after-store step that needed the server said it (the error dialog words it as a lost
    // connection); the others that failed the same way were only logged.
    EXPECT_EQ(quantasMensagens(), 1) << mensagens().toStdString();
    EXPECT_TRUE(mensagens().contains(QStringLiteral("08006"))) << mensagens().toStdString();

    // Weighing on: the record on the stored carcass, the focus where the second half is taken.
    ASSERT_FALSE(t.SpeedButton1->isEnabled());
    ASSERT_EQ(t.Q_Principal->state(), db::RecordState::Edit);
    EXPECT_TRUE(t.DBEdit4->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                       : QStringLiteral("none"))
                                              .toStdString();

    levanta();
    dialogsScript->clear();
    errors.clear();
    toma(t, 2, 118.0);
    EXPECT_EQ(armazenado(lote), QStringLiteral("1:121.5/2:118.0")) << mensagens().toStdString();
    EXPECT_EQ(quantasMensagens(), 0) << mensagens().toStdString();
}

// The lot's last head stored, the scale sends one more weight in automatic mode: the operator is
// told the lot is complete, the weight (never stored) is cleared, and F10 moves on without asking
// for a reversal of anything.
TEST_F(ServidorReiniciadoTest, AWeightAfterTheLotsLastHeadIsClearedAndTheLotCanBeLeft)
{
    const int lote = lotId(QStringLiteral("104"));
    sql(QStringLiteral("UPDATE vegra_pec.lote_abate_curral SET quantidade = 0 WHERE id_lote_abate = %1").arg(lote));
    sql(QStringLiteral("UPDATE vegra_pec.lote_abate_curral SET quantidade = 1 WHERE id_lote_abate = %1 "
                       "AND numero_curral = '17'")
            .arg(lote));
    TF_PesagemAbateDetalhe& t = abreAutomatico(QStringLiteral("104"));
    toma(t, 1, 121.5);
    toma(t, 2, 118.0);
    ASSERT_EQ(armazenado(lote), QStringLiteral("1:121.5/2:118.0")) << mensagens().toStdString();
    dialogsScript->clear();

    t.DBEdit2->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    toma(t, 1, 125.0);
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Todas as cabeças deste lote foram pesadas!")))
        << mensagens().toStdString();
    EXPECT_TRUE(t.DBEdit2->text().isEmpty()) << t.DBEdit2->text().toStdString();
    EXPECT_EQ(armazenado(lote), QStringLiteral("1:121.5/2:118.0"));

    dialogsScript->clear();
    t.PrximoLote1Click();
    EXPECT_FALSE(mensagens().contains(QStringLiteral("Estornar"))) << mensagens().toStdString();
}

// The second half that no weight class takes: the panel is told why before the take, the lamp
// stays off (the step would refuse it with the same words).
TEST_F(ServidorReiniciadoTest, ASecondHalfNoWeightClassTakesIsRefusedBeforeTheTake)
{
    const int lote = lotId(QStringLiteral("104"));
    TF_PesagemAbateDetalhe& t = abreAutomatico(QStringLiteral("104"));
    toma(t, 1, 121.5);
    ASSERT_EQ(armazenado(lote), QStringLiteral("1:121.5/2:0.0")) << mensagens().toStdString();
    ASSERT_TRUE(t.Ciclo->tela().recusaPeso);
    sql(QStringLiteral("UPDATE vegra_pec.classificacao_pesagem SET ativo = 0"));
    const std::optional<QString> recusa = t.Ciclo->tela().recusaPeso(dec("118.0"));
    ASSERT_TRUE(recusa);
    EXPECT_EQ(*recusa, QStringLiteral("Classificação Pesagem não cadastrada para a empresa selecionada."));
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
