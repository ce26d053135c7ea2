/*
 * Checks the weighing cycle by feeding it scale frames and looking at what reaches the panel
 * labels, the lamp, the focus and the weights written. CycleFixture supplies real widgets and
 * callbacks that record writes. Its le() takes a weight in tenths of a kilogram, so 2455 is 245.5
 * kg, against a minimum of 100 kg. In automatic mode a stable weight above the minimum uses up the
 * take held in Nova_Pesagem, and two readings below the minimum give it back. Each cycle test
 * builds its own fixture, so nothing carries over between tests.
 */
#include "cycle_fixture.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace {

// Ties round away from zero here: 12.25 shows as 12.3, and a tare of 0.05 taken off shows as -0.1.
// The weight pads its whole part with zeros to four digits and puts the sign in front of them, so
// -1.5 becomes -0001.5. The tare has no padding.
TEST(PanelText, WeightsAndTare)
{
    struct Case
    {
        const char* value;
        const char* peso;
        const char* tara;
    } cases[] = {
        {"245.5", "0245.5", "245.5"}, {"0", "0000.0", "0.0"},          {"12.25", "0012.3", "12.3"},
        {"-1.5", "-0001.5", "-1.5"},  {"1234.56", "1234.6", "1234.6"}, {"0.04", "0000.0", "0.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormataPeso(dec(c.value)), QLatin1String(c.peso)) << c.value;
        EXPECT_EQ(FormataTara(dec(c.value)), QLatin1String(c.tara)) << c.value;
    }
    // The tare taken off, as the panel shows it: never a negative zero, also for a tare that rounds
    // to zero.
    struct Descontada
    {
        const char* tara;
        const char* texto;
    } descontadas[] = {{"0", "0.0"}, {"0.04", "0.0"}, {"12.5", "-12.5"}, {"0.05", "-0.1"}};
    for (const Descontada& d : descontadas)
        EXPECT_EQ(TaraDescontada(dec(d.tara)), QLatin1String(d.texto)) << d.tara;
    // Weights keep four decimals: the fifth digit of 245.12345 rounds the fourth up from 4 to 5,
    // while 999.99994 rounds down and so does not tip over to 1000.
    EXPECT_EQ(NormalizaPeso(dec("245.12345")), dec("245.1235"));
    EXPECT_EQ(NormalizaPeso(dec("999.99994")), dec("999.9999"));
    EXPECT_EQ(NormalizaPeso(dec("1000")), dec("1000"));
    EXPECT_EQ(NormalizaPeso(dec("1234.5")), dec("1234.5"));
}

TEST(Cycle, FocusWorksOnTheOffscreenPlatform)
{
    CycleFixture f;
    // An assertion on the fixture itself. On a platform that gives no real focus, the tests that
    // depend on it would fail for a reason unrelated to the cycle.
    ASSERT_TRUE(f.DBEdit2->hasFocus()) << "the take tests need real focus";
}

// A weight equal to the minimum is not taken; one step above it is, and the focus moves on.
TEST(Cycle, WeightEqualToTheMinimumIsNotTaken)
{
    CycleFixture f;
    f.le(1000, true);
    // Sent twice so that a repeat of exactly 100.0 kg is shown not to take it either. The state
    // still turns stable and the take stays armed, so the 100.1 kg that follows is taken without
    // emptying the scale.
    f.le(1000, true);
    EXPECT_EQ(f.escritas, 0);
    EXPECT_FALSE(f.ciclo.leu_peso1);
    EXPECT_TRUE(f.ciclo.Nova_Pesagem);
    EXPECT_EQ(f.ciclo.estado(), EstadoPeso::Estavel);

    f.le(1001, true);
    EXPECT_EQ(f.Peso, dec("100.1"));
    EXPECT_TRUE(f.ciclo.leu_peso1);
    EXPECT_FALSE(f.ciclo.Nova_Pesagem);
    // The fixture's pesoTomado handler moves the focus, as the screen would. The cycle only
    // reports which half it took.
    EXPECT_TRUE(f.DBEdit4->hasFocus());
    EXPECT_EQ(f.ciclo.nSequencia1, 0.0);
}

// The net weight is what the scale measured less the tare; the interval rounding applies.
TEST(Cycle, TakenWeightIsGrossLessTareWithTheIntervalRounding)
{
    CycleFixture f;
    TParametrizacaoPeriferico p = parametroPosicional();
    // With one decimal, an interval of 5 means steps of 0.5 kg. The rounding is done on the gross,
    // before the tare: 257.4 becomes 257.0, and less 12 leaves 245.0. Taking the tare off first
    // would give 245.4 and leave the gross label unrounded.
    p.IntervaloPeso = 5;
    f.ciclo.ConfiguraBalanca(p, {});
    f.ciclo.valorTara = dec("12");
    f.ciclo.pesagem = QStringLiteral("D");
    f.le(2574, true); // 257.4 → 257 on an interval of 0.5
    EXPECT_EQ(f.Label8->text(), QStringLiteral("0257.0"));
    EXPECT_EQ(f.Label19->text(), QStringLiteral("-12.0"));
    EXPECT_EQ(f.Label22->text(), QStringLiteral("0245.0"));
    EXPECT_EQ(f.Peso, dec("245"));
    // The fixture stores the mode handed over with a first half, so this shows that the cycle's
    // pesagem travels with the weight.
    EXPECT_EQ(f.pesagem_unica, QStringLiteral("D"));
}

TEST(Cycle, TakeIsUsedUpWhenTheFocusIsElsewhere)
{
    CycleFixture f;
    f.focus(f.outro);
    f.le(2455, true);
    EXPECT_EQ(f.escritas, 0);
    EXPECT_FALSE(f.ciclo.Nova_Pesagem) << "the take is used up";

    // Going back to the weight edit is not enough: the carcass on the scale has already used its
    // take, and only emptying the scale arms the next one.
    f.focus(f.DBEdit2);
    f.le(2455, true);
    EXPECT_EQ(f.escritas, 0) << "the same carcass is not taken again";

    f.le(0, true); // the carcass leaves: two readings say so
    EXPECT_FALSE(f.ciclo.Nova_Pesagem);
    f.le(0, true);
    EXPECT_TRUE(f.ciclo.Nova_Pesagem);
    f.le(2455, true);
    EXPECT_EQ(f.Peso, dec("245.5"));
}

// The half a stable weight is taken for follows the carcass (its first half read or not), not the
// weight edit the operator is in, and a window without focus takes it too. A weight that cannot be
// taken (the weighing not open, a message waiting, the operator in another control) is used up
// all the same and the panel says what to do, until the carcass leaves.
TEST(Cycle, TheCarcassChoosesTheHalfAndAWeightNotTakenIsToldOnThePanel)
{
    enum Foco { Nenhum, Primeiro, Segundo, Outro };
    struct Caso
    {
        const char* nome;
        Foco foco;
        bool leuPeso1;
        bool emEdicao;
        bool mensagem;
        int banda; // 0: not taken
        const char* aviso;
    } casos[] = {
        {"first half, first edit", Primeiro, false, true, false, 1, ""},
        {"first half, second edit", Segundo, false, true, false, 1, ""},
        {"second half, first edit", Primeiro, true, true, false, 2, ""},
        {"no control has the focus", Nenhum, false, true, false, 1, ""},
        {"another control", Outro, false, true, false, 0,
         "Peso não tomado: o cursor não está no peso. Volte ao peso (F6 ou F7). Tire a carcaça da balança e "
         "pendure-a de novo para pesá-la."},
        {"a message waits", Primeiro, false, true, true, 0,
         "Peso não tomado: há uma mensagem aberta. Feche-a. Tire a carcaça da balança e pendure-a de novo para "
         "pesá-la."},
        {"weighing not open", Primeiro, false, false, false, 0,
         "Peso não tomado: a pesagem não está aberta (Abrir Pesagem)."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        CycleFixture f;
        // Takes the fixture's screen description, replaces two callbacks and hands it back, so the
        // write callbacks of the fixture stay in force.
        TelaPesagem t = f.ciclo.tela();
        // The casts give the branches a common type, since the edits and the plain line edit are
        // unrelated pointer types to the conditional operator.
        QWidget* foco = c.foco == Primeiro ? static_cast<QWidget*>(f.DBEdit2)
                        : c.foco == Segundo ? static_cast<QWidget*>(f.DBEdit4)
                        : c.foco == Outro   ? f.outro
                                            : nullptr;
        // The pointer is captured by value because the cycle keeps this callback until the fixture
        // is destroyed, which happens after the local variable is gone. Capturing the case by
        // reference is fine, as the table outlives the fixture.
        t.controleComFoco = [foco] { return foco; };
        t.mensagemAberta = [&c] { return c.mensagem; };
        f.ciclo.setTela(t);
        // Setting the flag directly stands for a first half already read, without running a whole
        // take first.
        f.ciclo.leu_peso1 = c.leuPeso1;
        f.emEdicao = c.emEdicao;

        f.le(2455, true);
        EXPECT_FALSE(f.ciclo.Nova_Pesagem) << "the take is used up either way";
        if (c.banda == 0) {
            EXPECT_TRUE(f.tomadas.isEmpty());
            EXPECT_EQ(f.escritas, 0);
            // The texts have accents and are stored as UTF-8, so they go through fromUtf8. The
            // QLatin1String used for the plain number texts would turn each accented letter into
            // two characters.
            EXPECT_EQ(f.naoTomados, QStringList{QString::fromUtf8(c.aviso)});
            EXPECT_EQ(f.Aviso->text(), QString::fromUtf8(c.aviso));
            EXPECT_FALSE(f.Aviso->isHidden());
            f.le(2455, true);
            EXPECT_EQ(f.naoTomados.size(), 1) << "said once for the carcass";
            // The carcass leaves: the panel has nothing more to say.
            f.le(0, true);
            // One reading below the minimum is enough to clear the message, while arming the next
            // take needs two.
            EXPECT_TRUE(f.Aviso->isHidden());
            EXPECT_TRUE(f.Aviso->text().isEmpty());
        } else {
            EXPECT_EQ(f.tomadas, QList<int>{c.banda});
            EXPECT_EQ(c.banda == 1 ? f.Peso : f.Peso2, dec("245.5"));
            EXPECT_TRUE(f.naoTomados.isEmpty());
            EXPECT_TRUE(f.Aviso->text().isEmpty());
        }
    }
}

TEST(Cycle, RecordNotInEditTakesNothingButUsesTheTake)
{
    CycleFixture f;
    // The fixture's registroEmEdicao callback returns this flag, so the cycle sees a record that
    // is not open for editing when the stable weight comes.
    f.emEdicao = false;
    f.le(2455, true);
    EXPECT_EQ(f.escritas, 0);
    EXPECT_FALSE(f.ciclo.Nova_Pesagem);
    EXPECT_FALSE(f.ciclo.leu_peso1);
}

TEST(Cycle, SecondHalfOnlyAfterTheScaleEmptied)
{
    CycleFixture f;
    f.le(2455, true);
    ASSERT_TRUE(f.DBEdit4->hasFocus());
    f.le(2455, true);
    // A slightly different stable weight, 246.0 after 245.5, must not pass for a new carcass.
    // Without this rule the first half would be written again as the second.
    f.le(2460, true);
    EXPECT_EQ(f.escritas, 1) << "the first half stays on the scale: no second take";

    f.le(0, true);
    f.le(0, true);
    // The scale has emptied and the take is armed, so only the motion status holds this weight
    // back. The same weight with a stable status is then taken.
    f.le(2380, false);
    EXPECT_EQ(f.escritas, 1) << "not stable";
    f.le(2380, true);
    EXPECT_EQ(f.Peso2, dec("238"));
    EXPECT_TRUE(f.ciclo.leu_peso2);
    EXPECT_TRUE(f.DBEdit2->hasFocus());
}

TEST(Cycle, SingleWeighingSecondHalfIsZero)
{
    CycleFixture f;
    f.ciclo.pesagem = QStringLiteral("U");
    f.ciclo.leu_peso1 = true;
    // Starts at 99 so that the zero expected below can only come from a write by the cycle, not
    // from the initial value.
    f.Peso2 = dec("99");
    f.focus(f.DBEdit4);
    // In mode U the scale's 245.5 kg is ignored once the first half is read: the second half is
    // recorded as 0 and the panel shows zeros for gross, tare and net.
    f.le(2455, true);
    EXPECT_EQ(f.Peso2, dec("0"));
    EXPECT_TRUE(f.ciclo.leu_peso2);
    EXPECT_EQ(f.Label8->text(), QStringLiteral("0000.0"));
    EXPECT_EQ(f.Label19->text(), QStringLiteral("0.0"));
    EXPECT_EQ(f.Label22->text(), QStringLiteral("0000.0"));
    EXPECT_TRUE(f.DBEdit2->hasFocus());
}

TEST(Cycle, ManualModeTheFocusedEditFollowsEveryReading)
{
    CycleFixture f;
    f.CheckBox2->setChecked(false);
    f.ciclo.valorTara = dec("10");
    // Manual mode has no take to use up: an unstable reading is written at once as 200.0 - 10 =
    // 190, and the next one replaces it.
    f.le(2000, false);
    EXPECT_EQ(f.Peso, dec("190"));
    f.le(2500, true);
    EXPECT_EQ(f.Peso, dec("240"));
    EXPECT_EQ(f.ciclo.estado(), EstadoPeso::Instavel) << "no green in manual mode";
    EXPECT_FALSE(f.ciclo.lampadaAcesa());
    f.le(50, true); // below the tare
    // 5.0 kg less a tare of 10 would be negative, so 0 is written. This also leaves the first
    // weight at 0, which the last step of the test relies on.
    EXPECT_EQ(f.Peso, dec("0"));
    EXPECT_EQ(f.Label22->text(), QStringLiteral("0000.0"));
    EXPECT_TRUE(f.DBEdit2->hasFocus()) << "manual mode moves no focus";

    // Second edit with no first weight: back to the first edit.
    f.ciclo.leu_peso1 = true;
    f.focus(f.DBEdit4);
    f.le(2000, false);
    // The fixture moves the focus after a take only when the automatic box is checked, so this
    // move answers the empty first weight. The reading itself still goes to the second edit, where
    // the focus was when it came.
    EXPECT_TRUE(f.DBEdit2->hasFocus());
    EXPECT_EQ(f.Peso2, dec("190"));
}

TEST(Cycle, SwitchingAutomaticModeOnRearms)
{
    CycleFixture f;
    f.le(2455, true);
    ASSERT_FALSE(f.ciclo.Nova_Pesagem);
    f.CheckBox2->setChecked(false);
    f.CheckBox2->setChecked(true);
    // No empty reading was sent. Switching the mode off and on is by itself enough to arm the take
    // and forget the first half, even with the carcass still on the scale.
    EXPECT_TRUE(f.ciclo.Nova_Pesagem);
    EXPECT_FALSE(f.ciclo.leu_peso1);
}

TEST(Cycle, PanelColoursAndLamp)
{
    struct Case
    {
        bool automatico;
        qint64 tenths;
        bool estavel;
        EstadoPeso estado;
        QColor cor;
    } cases[] = {
        {true, 0, true, EstadoPeso::Abaixo, Qt::red},          {true, 999, true, EstadoPeso::Abaixo, Qt::red},
        {true, 1500, false, EstadoPeso::Instavel, Qt::yellow}, {true, 1500, true, EstadoPeso::Estavel, Qt::green},
        {false, 1500, true, EstadoPeso::Instavel, Qt::yellow}, {false, 10, true, EstadoPeso::Abaixo, Qt::red},
    };
    for (const Case& c : cases) {
        CycleFixture f;
        // With the focus outside the weight edits no case writes a weight or moves the focus, so
        // only colour, state and lamp are looked at.
        f.focus(f.outro);
        f.CheckBox2->setChecked(c.automatico);
        f.le(c.tenths, c.estavel);
        EXPECT_EQ(f.ciclo.estado(), c.estado) << c.tenths;
        EXPECT_EQ(f.corLiquido(), c.cor) << c.tenths;
        // The lamp must follow the stable state alone. The manual case with a stable 150.0 kg
        // stays yellow and unlit.
        const bool aceso = c.estado == EstadoPeso::Estavel;
        EXPECT_EQ(f.LedConfirma->property("aceso").toBool(), aceso) << c.tenths;
        EXPECT_EQ(f.ciclo.lampadaAcesa(), aceso);
    }
}

// A stable weight the station would refuse (no weight class takes it) keeps the lamp off and says
// why; the next weight it takes lights the lamp and clears the reason.
TEST(Cycle, AStableWeightTheStationWouldRefuseNeverLightsTheLamp)
{
    CycleFixture f;
    f.focus(f.outro);
    TelaPesagem tela = f.ciclo.tela();
    tela.recusaPeso = [](const station::Decimal& liquido) -> std::optional<QString> {
        // The limit of 200 kg stands in for the station's rule: 250.0 is refused with a reason,
        // and 150.0 passes with nullopt.
        if (liquido > dec("200"))
            return QStringLiteral("sem classe");
        return std::nullopt;
    };
    f.ciclo.setTela(tela);
    QStringList motivos;
    QObject::connect(&f.ciclo, &CicloPesagem::pesoRecusado, [&](const QString& m) { motivos << m; });

    f.le(2500, true);
    // State and lamp part ways here: the weight counts as stable, yet the lamp stays off because
    // the station would refuse it.
    EXPECT_EQ(f.ciclo.estado(), EstadoPeso::Estavel);
    EXPECT_FALSE(f.ciclo.lampadaAcesa());
    EXPECT_FALSE(f.LedConfirma->property("aceso").toBool());
    f.le(2500, true);
    EXPECT_EQ(motivos, QStringList{QStringLiteral("sem classe")}) << "said once while it lasts";

    f.le(1500, true);
    EXPECT_TRUE(f.ciclo.lampadaAcesa());
    // The empty second entry is how the signal says that the reason no longer holds. A listener
    // must treat an empty text as "clear", not as another refusal.
    EXPECT_EQ(motivos, (QStringList{QStringLiteral("sem classe"), QString()}));
}

// Below the tare, automatic mode shows the gross as net; manual mode shows 0.
TEST(Cycle, NetBelowTheTare)
{
    // Gross 5.0 less tare 12 is -7.0, which neither mode shows: automatic falls back to the gross,
    // manual stops at zero.
    for (bool automatico : {true, false}) {
        CycleFixture f;
        f.focus(f.outro);
        f.CheckBox2->setChecked(automatico);
        f.ciclo.valorTara = dec("12");
        f.le(50, true);
        EXPECT_EQ(f.Label8->text(), QStringLiteral("0005.0"));
        EXPECT_EQ(f.Label22->text(), automatico ? QStringLiteral("0005.0") : QStringLiteral("0000.0"));
    }
}

TEST(Cycle, ParametersReloadOnceWhenTheScaleEmpties)
{
    CycleFixture f;
    f.focus(f.outro);
    // A scale that is empty from the start does not ask for a reload. It takes a weight followed
    // by an empty scale, and further empty readings do not ask again.
    f.le(0, true);
    EXPECT_EQ(f.recargas, 0);
    f.le(1500, false);
    f.le(0, true);
    f.le(0, true);
    EXPECT_EQ(f.recargas, 1);
}

// A frame that cannot be read changes nothing and never helps a stale weight look stable.
TEST(Cycle, MalformedFrameKeepsThePanel)
{
    CycleFixture f;
    TParametrizacaoPeriferico p = parametroPosicional();
    // Stability now comes from counting repeats, not from the status character. That is why every
    // frame in this test says "in motion" and the last one is still stable.
    p.UtilizaEstabilizacaoBalanca = 0; // stable after 2 equal repeats
    p.QuantidadeVerificacaoPeso = 2;
    f.ciclo.ConfiguraBalanca(p, {});
    f.focus(f.outro);
    f.le(1500, false);
    EXPECT_EQ(f.Label8->text(), QStringLiteral("0150.0"));
    f.le(-1, false);
    f.le(-1, false);
    f.le(-1, false);
    EXPECT_EQ(f.Label8->text(), QStringLiteral("0150.0"));
    EXPECT_EQ(f.ciclo.estado(), EstadoPeso::Instavel);
    // The unreadable frames neither count as repeats nor become the value to compare with: this is
    // the first repeat of 150.0, and the next one makes the two that are required.
    f.le(1500, false);
    EXPECT_EQ(f.ciclo.estado(), EstadoPeso::Instavel) << "only one repeat so far";
    f.le(1500, false);
    EXPECT_EQ(f.ciclo.estado(), EstadoPeso::Estavel);
}

TEST(Cycle, SkipCounterDropsFivePacketsAfterARegistration)
{
    CycleFixture f;
    f.focus(f.outro);
    // Zero starts the count of packets to skip. Frames 1001 to 1005 are dropped, and 1006 is the
    // first one stored and shown.
    f.ciclo.vIgnorarInteracoesBufferBalanca = 0;
    for (int i = 1; i <= 6; ++i)
        f.ciclo.ComDataPacketBalancaPacket(quadro(1000 + i, false));
    EXPECT_EQ(f.ciclo.stringbalanca, QList<QByteArray>{quadro(1006, false)});
    EXPECT_EQ(f.Label8->text(), QStringLiteral("0100.6"));
    // The skipping happens once. After the fifth packet the counter stays spent, so every later
    // packet goes through until something sets it to zero again.
    f.ciclo.ComDataPacketBalancaPacket(quadro(1007, false));
    EXPECT_EQ(f.ciclo.stringbalanca.size(), 2);
}

TEST(Cycle, PausedOrInactiveTextIsNeitherShownNorLogged)
{
    // Case 0 pauses the reading, case 1 turns the scale off, and case 2 pauses again but enters
    // through the serial packet handler, where the skip counter is kept.
    for (int caso = 0; caso < 3; ++caso) {
        CycleFixture f;
        f.pausa_leitura = caso != 1;
        f.ativarBalanca = caso != 1;
        if (caso == 2)
            f.ciclo.ComDataPacketBalancaPacket(quadro(2455, true));
        else
            f.le(2455, true);
        EXPECT_TRUE(f.Label8->text().isEmpty()) << caso;
        EXPECT_TRUE(f.ciclo.stringbalanca.isEmpty()) << caso;
        EXPECT_TRUE(f.ciclo.stringbalancaLog.isEmpty()) << caso;
        EXPECT_EQ(f.escritas, 0);
        EXPECT_EQ(f.ciclo.vIgnorarInteracoesBufferBalanca, 5) << "a paused packet does not count";
    }
}

TEST(Cycle, LogKeepsChangedTextsWithTheirTime)
{
    CycleFixture f;
    f.focus(f.outro);
    QByteArray nul = quadro(1500, false);
    // A zero byte inside the frame must survive into the log. Code that treated the text as a C
    // string would cut it off at this point.
    nul.insert(3, '\0');
    for (const QByteArray& t : {quadro(1500, false), quadro(1500, false), nul, quadro(1500, false)})
        f.ciclo.ProcessaStringBalanca(t);
    EXPECT_EQ(f.ciclo.stringbalanca.size(), 4);
    // The buffer keeps all four texts, but the log adds one only when it differs from the text
    // before it. The repeated second text is left out, while the last is logged again because the
    // one with the zero byte came between.
    ASSERT_EQ(f.ciclo.stringbalancaLog.size(), 3);
    const QByteArray& l = f.ciclo.stringbalancaLog[1];
    // The time takes 23 characters, then comes one separator, so the raw text begins at position
    // 24.
    EXPECT_TRUE(
        QDateTime::fromString(QString::fromLatin1(l.left(23)), QStringLiteral("dd/MM/yyyy hh:mm:ss:zzz")).isValid())
        << l.toStdString();
    EXPECT_EQ(l.mid(24), nul);
    f.ciclo.LimpaBuffers();
    EXPECT_TRUE(f.ciclo.stringbalanca.isEmpty());
    EXPECT_TRUE(f.ciclo.stringbalancaLog.isEmpty());
}

// A net weight of 1000 kg and more is taken as read, like any other: no error, no text round trip.
TEST(Cycle, WeightsOfAThousandKilogramsAndMoreAreTakenExactly)
{
    struct Caso
    {
        qint64 decimos;
        const char* painel;
        const char* gravado;
    } casos[] = {{10000, "1000.0", "1000.0"}, {12345, "1234.5", "1234.5"}};
    for (const Caso& c : casos) {
        ScriptedDialogs dialogs;
        CycleFixture f;
        f.le(c.decimos, true);
        // Any dialog the weight had raised would leave its text here. The joined texts are printed
        // if the check fails.
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(f.Label8->text(), QLatin1String(c.painel));
        EXPECT_EQ(f.escritas, 1) << c.painel;
        EXPECT_EQ(f.Peso, dec(c.gravado));
        EXPECT_TRUE(f.ciclo.leu_peso1);
    }
}

// A text that arrives while one is handled (the focus move runs the registration, which may show a
// dialog) is handled after it, in order, under the pause rules then in force.
TEST(Cycle, TextArrivingDuringATakeWaitsItsTurn)
{
    CycleFixture f;
    QStringList ordem;
    // This signal marks the end of handling one text, so the order of entries shows whether the
    // second text was handled inside the first or after it.
    QObject::connect(&f.ciclo, &CicloPesagem::leituraProcessada, [&] { ordem << f.Label8->text(); });
    // After the fixture's own focus move.
    QObject::connect(&f.ciclo, &CicloPesagem::pesoTomado, [&] {
        ordem << QStringLiteral("foco");
        // Qt calls directly connected slots in the order they were connected, so the fixture has
        // already moved the focus when this nested call comes in. The call must only queue the
        // text and return.
        f.ciclo.ProcessaStringBalanca(quadro(2460, true));
        EXPECT_EQ(f.Label8->text(), QStringLiteral("0245.5")) << "not handled inside the take";
    });
    f.le(2455, true);
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("foco"), QStringLiteral("0245.5"), QStringLiteral("0246.0")}));
    // The waiting 246.0 is stable and above the minimum, but it belongs to the same carcass, so it
    // reaches the panel without a second write.
    EXPECT_EQ(f.escritas, 1);

    // The registration paused reading: the waiting text is dropped.
    CycleFixture g;
    QObject::connect(&g.ciclo, &CicloPesagem::pesoTomado, [&] {
        // The pause is set before the new text is handed over and still holds when its turn comes.
        // The text is neither shown nor added to the buffer, which keeps only the first one.
        g.pausa_leitura = true;
        g.ciclo.ProcessaStringBalanca(quadro(2460, true));
    });
    g.le(2455, true);
    EXPECT_EQ(g.Label8->text(), QStringLiteral("0245.5"));
    EXPECT_EQ(g.ciclo.stringbalanca.size(), 1);
}

} // namespace

namespace {

// Builds the parameter row for the model routines. The start and end values match the frames built
// below: 2 opens both, 3 closes the LIDER frame and 13, the carriage return, closes the other.
LinhaParametroBalanca linhaModelo(const char* balanca)
{
    LinhaParametroBalanca l;
    l.Balanca = QLatin1String(balanca);
    l.InicioString = 2;
    l.IntervaloPeso = 1;
    if (l.Balanca == QLatin1String("LIDER")) {
        // The frame carries its decimal comma: no implied decimals, no interval rounding.
        l.IntervaloPeso = 0;
        l.FimString = 3;
        l.CaracterEstab = QStringLiteral("E");
        l.NumeroDecimais = 0;
    } else {
        l.FimString = 13;
        l.CaracterEstab = QStringLiteral("0");
        // These frames carry bare digits, so 002455 needs one implied decimal to read as 245.5.
        l.NumeroDecimais = 1;
    }
    return l;
}

void configuraModelo(CycleFixture& f, const char* balanca, int aguardaEstabilizacao)
{
    TParametrizacaoPeriferico p = parametroPosicional();
    // Routine M makes the cycle read the frame by the scale model's row instead of by the
    // positions used in the other tests.
    p.TipoRotinaBalanca = QStringLiteral("M");
    f.ciclo.ConfiguraBalanca(p, linhaModelo(balanca), aguardaEstabilizacao);
}

QByteArray lider(const char* peso, char status)
{
    // Pads the weight with spaces to seven characters: "245,5" gets two in front, then come the
    // status and the end byte.
    return QByteArray("\x02") + QByteArray(peso).rightJustified(7, ' ') + status + '\x03';
}

QByteArray toledo(const char* digitos, char status)
{
    // The start byte stands in a literal of its own because a hex escape takes in every hex digit
    // after it: written together with the 1, it would become a single different character. The
    // status is the middle of the three characters before the six weight digits.
    return QByteArray("\x02") + '1' + status + '0' + digitos + "000000\r";
}

TEST(ModelRoutines, LiderTakesOnEqualWholeKilogramsUnlessItMustWaitForTheStatus)
{
    // With 0 the second frame is taken although its status says in motion, since 245.5 and 245.9
    // share the same whole kilograms. With 1 the same pair is not enough and the cycle waits for
    // status E.
    for (int aguarda : {0, 1}) {
        CycleFixture f;
        configuraModelo(f, "LIDER", aguarda);
        f.ciclo.ProcessaStringBalanca(lider("245,5", 'I'));
        EXPECT_EQ(f.Label8->text(), QStringLiteral("0245.5"));
        EXPECT_EQ(f.ciclo.estado(), EstadoPeso::Instavel);
        EXPECT_EQ(f.escritas, 0);
        f.ciclo.ProcessaStringBalanca(lider("245,9", 'I'));
        EXPECT_EQ(f.escritas, aguarda == 0 ? 1 : 0) << aguarda;
        if (aguarda == 0) {
            // The weight written is that of the latest frame, 245.9, not the one it was compared
            // with.
            EXPECT_EQ(f.Peso, dec("245.9"));
            continue;
        }
        // Has the stable status but an unreadable weight, so it must not take the 245.9 still on
        // the panel.
        f.ciclo.ProcessaStringBalanca(lider("24A,9", 'E'));
        EXPECT_EQ(f.Label8->text(), QStringLiteral("0245.9")) << "a weight that is no number changes nothing";
        f.ciclo.ProcessaStringBalanca(lider("246,1", 'E'));
        EXPECT_EQ(f.ciclo.estado(), EstadoPeso::Estavel);
        EXPECT_EQ(f.Peso, dec("246.1"));
        EXPECT_TRUE(f.DBEdit4->hasFocus());
    }
}

TEST(ModelRoutines, ToledoReadsItsStatusWordAndEmptiesBelowTheMinimum)
{
    CycleFixture f;
    configuraModelo(f, "TOLEDO", 1);
    f.ciclo.valorTara = dec("2");
    f.ciclo.ProcessaStringBalanca(toledo("002455", '8'));
    EXPECT_EQ(f.ciclo.estado(), EstadoPeso::Instavel);
    // Gross 245.5 less the tare of 2 gives 243.5. The net is shown while the weight is still in
    // motion, and only the frame with status 0 writes it.
    EXPECT_EQ(f.Label22->text(), QStringLiteral("0243.5"));
    f.ciclo.ProcessaStringBalanca(toledo("002455", '0'));
    EXPECT_EQ(f.ciclo.estado(), EstadoPeso::Estavel);
    EXPECT_EQ(f.Peso, dec("243.5"));

    // 000010 is 1.0 kg, below the minimum, and less the tare of 2 it leaves -1.0. The positional
    // routine in automatic mode would show the gross here instead.
    f.ciclo.ProcessaStringBalanca(toledo("000010", '0'));
    EXPECT_EQ(f.ciclo.estado(), EstadoPeso::Abaixo);
    EXPECT_EQ(f.Label22->text(), QStringLiteral("-0001.0")) << "the model routines show a negative net";
    EXPECT_FALSE(f.ciclo.Nova_Pesagem) << "one reading below the minimum does not re-arm";
    f.ciclo.ProcessaStringBalanca(toledo("000010", '0'));
    // The second reading below the minimum in a row arms the next take, the same rule as for
    // positional frames.
    EXPECT_TRUE(f.ciclo.Nova_Pesagem);
    EXPECT_EQ(f.ciclo.contador, 0);
    EXPECT_EQ(f.ciclo.nPeso3, dec("3"));
}

} // namespace
