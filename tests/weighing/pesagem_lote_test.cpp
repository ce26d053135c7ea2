// A whole lot weighed through the weighing screen with the scale simulator on loopback TCP, in
// automatic mode (the scale fills the fields and moves the focus, leaving a field accepts) and in
// manual mode (Enter accepts), to the last head; then the stored rows, the scale log and the
// summaries are checked in the database.
#include "data/query.h"
#include "lots/tf_pesagemabate.h"
#include "support/run_until.h"
#include "support/scale_sim_process.h"
#include "support/weighing_fixture.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

// Two bulls (four halves) and one calf (weighed whole): the lot's pens hold just these.
const double kPesos[] = {121.5, 118.0, 126.4, 131.2, 44.5};

class PesagemLoteTest : public WeighingTest
{
protected:
    void SetUp() override
    {
        WeighingTest::SetUp();
        if (HasFatalFailure())
            return;
        lote = lotId(QStringLiteral("104"));
        sql(QStringLiteral("UPDATE vegra_pec.lote_abate_curral SET quantidade = 2 WHERE id_lote_abate = %1 "
                           "AND numero_curral = '17'")
                .arg(lote));
        sql(QStringLiteral("UPDATE vegra_pec.lote_abate_curral SET quantidade = 1 WHERE id_lote_abate = %1 "
                           "AND numero_curral = '18'")
                .arg(lote));
    }

    void TearDown() override
    {
        list.reset();
        sim.reset();
        WeighingTest::TearDown();
    }

    // Each half arrives, settles for a moment and leaves; the script starts when the station connects.
    void inicia(bool loop)
    {
        QByteArray script("empty 1s\n");
        for (const double p : kPesos)
            script += QStringLiteral("ramp 0 %1 0.2s unstable\nhold %1 1.2s stable\nleave 0.2s\nempty 0.8s\n")
                          .arg(p, 0, 'f', 1)
                          .toLatin1();
        QFile f(path(QStringLiteral("lote.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(script);
        f.close();
        QStringList args{QStringLiteral("--tcp"),          QStringLiteral("127.0.0.1:0"), QStringLiteral("--script"),
                         path(QStringLiteral("lote.txt")), QStringLiteral("--rate"),      QStringLiteral("20"),
                         QStringLiteral("--frame-len"),    QStringLiteral("25")};
        if (loop)
            args << QStringLiteral("--loop");
        sim = std::make_unique<ScaleSim>(args);
        const QString address = sim->waitLine(QStringLiteral("tcp ")).value_or(QString());
        ASSERT_TRUE(address.startsWith(QLatin1String("127.0.0.1:"))) << sim->errors().toStdString();
        sql(QStringLiteral("UPDATE vegra_pcp.parametro_balanca_item SET comunicacao = 'I', ip = '127.0.0.1', "
                           "ip_porta = %1")
                .arg(address.section(QLatin1Char(':'), 1).toInt()));
    }

    int completas()
    {
        return scalar(QStringLiteral("SELECT count(*) FROM vegra_pec.carcaca_pesagem C "
                                     "JOIN vegra_pec.especie_gado E ON E.id_especie_gado = C.id_especie_gado "
                                     "WHERE C.id_lote_abate = %1 AND C.peso1 > 0 AND (E.pesagem = 'U' OR C.peso2 > 0)")
                          .arg(lote))
            .toInt();
    }

    // What the lot holds, one line a carcass in number order.
    QString armazenado()
    {
        return scalar(QStringLiteral("SELECT string_agg(format('%s %s-%s %s/%s %s', E.descricao, C.carcaca1, "
                                     "C.carcaca2, C.peso1, C.peso2, CP.descricao), '; ' ORDER BY C.carcaca1) "
                                     "FROM vegra_pec.carcaca_pesagem C "
                                     "JOIN vegra_pec.especie_gado E ON E.id_especie_gado = C.id_especie_gado "
                                     "LEFT JOIN vegra_pec.classificacao_pesagem CP "
                                     "ON CP.id_classificacao_pesagem = C.id_classificacao_pesagem "
                                     "WHERE C.id_lote_abate = %1")
                          .arg(lote))
            .toString();
    }

    void confereLote()
    {
        EXPECT_EQ(armazenado(), QStringLiteral("BOI 1-2 121.5/118.0 Leve; BOI 3-4 126.4/131.2 Médio; "
                                               "BEZERRO 5-6 44.5/0.0 Vitelo"));
        // Every weighed half keeps what the scale sent for it.
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT count(DISTINCT (L.id_carcaca_pesagem, L.banda)) "
                                  "FROM vegra_pec.carcaca_pesagem_log_balanca L "
                                  "JOIN vegra_pec.carcaca_pesagem C ON C.id_carcaca_pesagem = L.id_carcaca_pesagem "
                                  "WHERE C.id_lote_abate = %1 AND L.string_balanca <> ''")
                       .arg(lote))
                .toInt(),
            5);
        EXPECT_EQ(screen->DBTextRestantes->text().toDouble(), 0.0) << screen->DBTextRestantes->text().toStdString();
        EXPECT_EQ(screen->DBTextPesadas->text().toDouble(), 3.0) << screen->DBTextPesadas->text().toStdString();
    }

    int lote = 0;
    std::unique_ptr<ScaleSim> sim;
};

TEST_F(PesagemLoteTest, AutomaticModeWeighsTheLotToItsLastHead)
{
    ASSERT_NO_FATAL_FAILURE(inicia(false));
    TF_PesagemAbateDetalhe& t = showScreen(QStringLiteral("104"));
    QApplication::setActiveWindow(&t);
    ASSERT_TRUE(t.CheckBox2->isChecked());
    t.SpeedButton1->click();
    ASSERT_FALSE(t.SpeedButton1->isEnabled()) << dialogsScript->texts().join(QLatin1Char('|')).toStdString();
    t.DBEdit2->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(runUntil([&] { return completas() == 3; }, 30000))
        << armazenado().toStdString() << " | " << dialogsScript->texts().join(QLatin1Char('|')).toStdString();
    confereLote();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // Each take moved the focus to a weight edit; an open link was never reconnected for it.
    EXPECT_EQ(sim->countLines(QStringLiteral("connected ")), 1) << "the scale was reconnected";
}

// The screen's window lost the activation (a message closed and the window manager activated
// another window): the scale goes on weighing the lot by itself, each half's step started by the
// take, not by a focus change.
TEST_F(PesagemLoteTest, AutomaticModeWeighsOnWhileAnotherWindowIsActive)
{
    ASSERT_NO_FATAL_FAILURE(inicia(false));
    TF_PesagemAbateDetalhe& t = showScreen(QStringLiteral("104"));
    QApplication::setActiveWindow(&t);
    t.SpeedButton1->click();
    ASSERT_FALSE(t.SpeedButton1->isEnabled()) << dialogsScript->texts().join(QLatin1Char('|')).toStdString();
    t.DBEdit2->setFocus(Qt::OtherFocusReason);
    QWidget outra;
    outra.show();
    QApplication::setActiveWindow(&outra);
    ASSERT_FALSE(t.isActiveWindow());
    ASSERT_TRUE(runUntil([&] { return completas() == 3; }, 30000))
        << armazenado().toStdString() << " | " << dialogsScript->texts().join(QLatin1Char('|')).toStdString();
    confereLote();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// The operator in another control on purpose: the stable weight is not taken, nothing is stored, and
// the panel says what to do until the carcass leaves; back in the weight edit, the next carcass is
// weighed.
TEST_F(PesagemLoteTest, AWeightNotTakenIsToldOnThePanelAndNothingIsStored)
{
    ASSERT_NO_FATAL_FAILURE(inicia(true));
    TF_PesagemAbateDetalhe& t = showScreen(QStringLiteral("104"));
    QApplication::setActiveWindow(&t);
    t.SpeedButton1->click();
    ASSERT_FALSE(t.SpeedButton1->isEnabled()) << dialogsScript->texts().join(QLatin1Char('|')).toStdString();
    t.DBGrid1->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(t.DBGrid1->hasFocus());
    const QString aviso = QString::fromUtf8("Peso não tomado: o cursor não está no peso. Volte ao peso (F6 ou F7). "
                                            "Tire a carcaça da balança e pendure-a de novo para pesá-la.");
    ASSERT_TRUE(runUntil([&] { return t.lblConexaoBalanca->isVisible(); }, 10000));
    EXPECT_EQ(t.lblConexaoBalanca->text(), aviso);
    auto primeiras = [&] {
        return scalar(QStringLiteral("SELECT string_agg(peso1::text, ' ') FROM vegra_pec.carcaca_pesagem "
                                     "WHERE id_lote_abate = %1 AND peso1 > 0")
                          .arg(lote))
            .toString();
    };
    EXPECT_EQ(primeiras(), QString()) << "nothing stored";
    // The carcass leaves: the panel has nothing more to say.
    ASSERT_TRUE(runUntil([&] { return t.lblConexaoBalanca->isHidden(); }, 5000));

    t.DBEdit2->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(runUntil([&] { return !primeiras().isEmpty(); }, 10000));
    EXPECT_EQ(primeiras(), QStringLiteral("118.0")) << "the next carcass, the one weighed while the operator was back";
    EXPECT_TRUE(t.DBEdit4->hasFocus());
}

TEST_F(PesagemLoteTest, EnterRefusesAWeightTheScaleStoppedSending)
{
    ASSERT_NO_FATAL_FAILURE(inicia(true));
    TF_PesagemAbateDetalhe& t = showScreen(QStringLiteral("104"));
    QApplication::setActiveWindow(&t);
    t.CheckBox2->setChecked(false);
    t.SpeedButton1->click();
    ASSERT_TRUE(runUntil([&] { return t.registroEmEdicao(); }, 5000));
    t.DBEdit2->setFocus(Qt::OtherFocusReason);
    // The first half is on the scale and its weight in the field.
    ASSERT_TRUE(runUntil(
        [&] { return qFuzzyCompare(t.Q_Principal->field(QStringLiteral("Peso")).asFloat(), kPesos[0] - t.valorTara.toDouble()); },
        10000));
    t.Ciclo->setLimiteLeituraMs(300);
    // The line drops with the carcass still shown.
    sim.reset();
    ASSERT_TRUE(runUntil([&] { return t.lblConexaoBalanca->isVisible(); }, 5000));
    EXPECT_TRUE(t.lblConexaoBalanca->text().contains(QLatin1String("127.0.0.1:")))
        << t.lblConexaoBalanca->text().toStdString();
    runUntil([] { return false; }, 400);
    const int mensagens = dialogsScript->texts().size();
    QTest::keyClick(t.DBEdit2, Qt::Key_Return);
    ASSERT_EQ(dialogsScript->texts().size(), mensagens + 1);
    EXPECT_TRUE(dialogsScript->texts().last().startsWith(QString::fromUtf8("Peso da balança desatualizado")))
        << dialogsScript->texts().last().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = %1 "
                                    "AND peso1 > 0")
                         .arg(lote))
                  .toInt(),
              0)
        << "nothing stored";
}

TEST_F(PesagemLoteTest, ManualModeAcceptsEachWeightWithEnter)
{
    ASSERT_NO_FATAL_FAILURE(inicia(true));
    TF_PesagemAbateDetalhe& t = showScreen(QStringLiteral("104"));
    QApplication::setActiveWindow(&t);
    t.CheckBox2->setChecked(false);
    t.SpeedButton1->click();
    ASSERT_FALSE(t.SpeedButton1->isEnabled()) << dialogsScript->texts().join(QLatin1Char('|')).toStdString();
    // The operator presses Enter in the focused field once it shows the carcass's weight.
    int proximo = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            if (proximo >= int(std::size(kPesos)))
                return completas() == 3;
            if (!t.registroEmEdicao())
                return false;
            // Halves in turn: first, second, first, second, then the calf in the first field.
            const bool segunda = proximo == 1 || proximo == 3;
            QLineEdit* campo = segunda ? t.DBEdit4 : t.DBEdit2;
            if (!campo->hasFocus())
                campo->setFocus(Qt::OtherFocusReason);
            const double lido =
                t.Q_Principal->field(segunda ? QStringLiteral("Peso2") : QStringLiteral("Peso")).asFloat();
            // Manual mode shows the live weight without settling it: the ramp ends on the carcass's weight.
            if (qFuzzyCompare(lido, kPesos[proximo] - t.valorTara.toDouble())) {
                QTest::keyClick(campo, Qt::Key_Return);
                ++proximo;
            }
            return false;
        },
        60000))
        << armazenado().toStdString() << " | " << dialogsScript->texts().join(QLatin1Char('|')).toStdString();
    confereLote();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

} // namespace
