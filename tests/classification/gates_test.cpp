/*
 * Exercises two checks a weighing screen makes against a real database before it takes a weight:
 * that the lot has a classified record this station may use, and that the carcass on the scale is
 * the next one in sequence. Each test writes settings and slaughter records first, opens the
 * screen with showScreen(), then calls the check directly and compares its return value with what
 * it left on the screen. Dialogs that the second check opens are answered by handlers queued in
 * dialogsScript beforehand. SQL errors gather in the errors list, which is tested both after
 * opening and after the check.
 */
#include "classification_fixture.h"
#include "data/query.h"
#include "screens/base/mensagem_padrao.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/tf_confirmacarcacaforasequencia.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Compared letter for letter with the message shown after Corrigir, so the two texts have to
// change together.
const QString kCorrija =
    QStringLiteral("Corrija a Sequência no porgrama Classificação Final, bipando as etiquetas na Ordem Correta.");

// The spaces before the line breaks count too, since the label's whole text is compared.
const QString kPainel = QStringLiteral("Atenção!\n"
                                       "Foi identificado que existem Registros de \n"
                                       "Rastreabilidade não classificados para \n"
                                       "este Lote. Por Favor, execute a \n"
                                       "Classificação Final e tecle < F6 > \n"
                                       "para reiniciar a pesagem.");

} // namespace

// ---- gate 1 ----

struct Gate1Case
{
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores, as googletest requires.
    const char* name;
    // Comma-separated column assignments, so one case can set several settings at once.
    const char* parametros;
    bool estacaoDif;
    const char* registro; // a record of lot 103, or empty for none
    bool passa;
};

class Gate1Test : public ClassificationTest, public ::testing::WithParamInterface<Gate1Case>
{
};

// A refusal has three effects besides the false return: the panel shows, reading pauses and the
// retry timer runs. A pass must leave all three off, so each is compared with the same flag.
TEST_P(Gate1Test, WeighingGoesOnOnlyWithAClassifiedRecordForThisKindOfStation)
{
    const Gate1Case& c = GetParam();
    parametros(QString::fromLatin1(c.parametros));
    // There is no WHERE, so the flag is set on every row and the test need not know which one the
    // screen reads.
    sql(QStringLiteral("UPDATE vegra_pcp.parametro_balanca SET terminal_dif = %1").arg(c.estacaoDif ? 1 : 0));
    if (*c.registro)
        registroAbate(QStringLiteral("103"), 101, QString::fromLatin1(c.registro));
    TF_PesagemAbateDetalhe& tela = showScreen();
    // Stops here if opening the screen already failed, so that such an error is not blamed on the
    // check below.
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(tela.VerificaRegistrosClassificados(), c.passa);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // isHidden() tells whether the panel itself was hidden, whatever the state of its parents;
    // isVisible() would depend on them as well.
    EXPECT_EQ(tela.pnlClassficacaoAntesAbate->isHidden(), c.passa);
    EXPECT_EQ(tela.pausa_leitura, !c.passa);
    EXPECT_EQ(tela.TimerRegistroSemClassificacao->isActive(), !c.passa);
}

// Each refusal differs from a passing case in one respect. With classificado = 1 and
// classificado_dif = 0 a normal station passes but a DIF station does not; a record already tied
// to a carcass, or dated yesterday, no longer counts. With utiliza_desclassificacao_banda = 1 the
// second banda must be classified too. With modo_classificacao_final = 1 the check passes without
// any record being added, even on a DIF station.
INSTANTIATE_TEST_SUITE_P(
    Cases, Gate1Test,
    ::testing::Values(Gate1Case{"normal_station_normal_record", "modo_classificacao_final = 0", false,
                                "classificado = 1, classificado_dif = 0", true},
                      Gate1Case{"normal_station_null_dif_counts_as_normal", "modo_classificacao_final = 0", false,
                                "classificado = 1, classificado_dif = NULL", true},
                      Gate1Case{"dif_station_only_normal_records", "modo_classificacao_final = 0", true,
                                "classificado = 1, classificado_dif = 0", false},
                      Gate1Case{"dif_station_dif_record", "modo_classificacao_final = 0", true,
                                "classificado = 1, classificado_dif = 1", true},
                      Gate1Case{"not_classified", "modo_classificacao_final = 0", false, "classificado = 0", false},
                      Gate1Case{"already_weighed", "modo_classificacao_final = 0", false,
                                "classificado = 1, id_carcaca_pesagem = (SELECT min(id_carcaca_pesagem) FROM "
                                "vegra_pec.carcaca_pesagem)",
                                false},
                      Gate1Case{"another_day", "modo_classificacao_final = 0", false,
                                "classificado = 1, data_abate = current_date - 1", false},
                      Gate1Case{"banda_b_still_to_classify",
                                "modo_classificacao_final = 0, utiliza_desclassificacao_banda = 1", false,
                                "classificado = 1, classificado_banda_b = 0", false},
                      Gate1Case{"both_bandas_classified",
                                "modo_classificacao_final = 0, utiliza_desclassificacao_banda = 1", false,
                                "classificado = 1, classificado_banda_b = 1", true},
                      Gate1Case{"classified_at_the_station", "modo_classificacao_final = 1", true, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClassificationTest, Gate1PanelWaitsOnADifStationUntilOkAndPassesOnceADifRecordIsClassified)
{
    parametros(QStringLiteral("modo_classificacao_final = 0"));
    sql(QStringLiteral("UPDATE vegra_pcp.parametro_balanca SET terminal_dif = 1"));
    // The normal stations have their records classified; none is for the DIF station.
    registroAbate(QStringLiteral("103"), 101, QStringLiteral("classificado = 1, classificado_dif = 0"));
    registroAbate(QStringLiteral("201"), 501, QStringLiteral("classificado = 1"));
    TF_PesagemAbateDetalhe& tela = showScreen();
    ASSERT_TRUE(tela.VerificaTerminalDIF);
    // A non-zero value planted here makes the later comparison with 0 prove that the refusal reset
    // the counter.
    tela.Ciclo->vIgnorarInteracoesBufferBalanca = 5;

    EXPECT_FALSE(tela.VerificaRegistrosClassificados());
    EXPECT_FALSE(tela.pnlClassficacaoAntesAbate->isHidden());
    auto* texto = tela.pnlClassficacaoAntesAbate->findChild<QLabel*>(QStringLiteral("lblClassficacaoAntesAbate"));
    ASSERT_NE(texto, nullptr);
    EXPECT_EQ(texto->text(), kPainel);
    EXPECT_TRUE(tela.pausa_leitura);
    EXPECT_EQ(tela.Ciclo->vIgnorarInteracoesBufferBalanca, 0);
    EXPECT_TRUE(tela.TimerRegistroSemClassificacao->isActive());
    EXPECT_EQ(tela.TimerRegistroSemClassificacao->interval(), 2000);

    // OK only dismisses the panel and stops the retries; there is still no DIF record, so the next
    // run of the check refuses again.
    tela.btnClassficacaoAntesAbate->click();
    EXPECT_TRUE(tela.pnlClassficacaoAntesAbate->isHidden());
    EXPECT_FALSE(tela.TimerRegistroSemClassificacao->isActive());

    // With the weighing open, a tick closes the panel and enters the first-weight edit again, which
    // runs the gate again.
    tela.activateWindow();
    tela.SpeedButton1Click();
    // Entering the edit depends on focus, which Qt gives only within the active window, so the
    // tick has to wait for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    tela.TimerRegistroSemClassificacaoTimer();
    // The tick moves the focus once the events its click started have run.
    QCoreApplication::processEvents();
    // Still refused: the tick hid the panel, and the check it set off showed it again and
    // restarted the timer.
    EXPECT_FALSE(tela.pnlClassficacaoAntesAbate->isHidden());
    EXPECT_TRUE(tela.TimerRegistroSemClassificacao->isActive());

    // Added while the screen is open, so the pass below also proves that the check queries the
    // records anew each time.
    registroAbate(QStringLiteral("103"), 102, QStringLiteral("classificado = 1, classificado_dif = 1"));
    tela.TimerRegistroSemClassificacaoTimer();
    QCoreApplication::processEvents();
    EXPECT_TRUE(tela.pnlClassficacaoAntesAbate->isHidden());
    EXPECT_FALSE(tela.TimerRegistroSemClassificacao->isActive());
    EXPECT_FALSE(tela.pausa_leitura);
    EXPECT_TRUE(tela.VerificaRegistrosClassificados());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// ---- gate 2 ----

enum class Resposta
{
    // No dialog may open, so no answer is queued.
    Nenhuma,
    // Refuses the weighing; a message box follows and needs an answer of its own.
    Corrigir,
    // Weighs out of sequence, after ticking the confirmation.
    Prosseguir,
};

struct Gate2Case
{
    const char* name;
    int exibir; // EXIBIR_CARCACA_FORA_SEQUENCIA
    // Records of lot 103 as "sequence:state", classified in this order: f free and classified,
    // n not classified, o taken by another carcass of the lot, c taken by the carcass being weighed.
    const char* registros;
    Resposta resposta;
    int esperada, naBalanca; // shown by the dialog; 0: no dialog
    bool passa;
};

class Gate2Test : public ClassificationTest, public ::testing::WithParamInterface<Gate2Case>
{
};

// The records are built from the compact text of the case, then the dialog's answer is queued, and
// only then is the check called, because the handler runs inside that call.
TEST_P(Gate2Test, TheCarcassOnTheScaleMustBeTheExpectedSequence)
{
    const Gate2Case& c = GetParam();
    parametros(QStringLiteral("exibir_carcaca_fora_sequencia = %1").arg(c.exibir));
    TF_PesagemAbateDetalhe& tela = showScreen();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(tela.Q_Principal->isEmpty());
    const int atual = tela.Q_Principal->field(QStringLiteral("ID_CARCACA_PESAGEM")).asInteger();
    // Another carcass of the same lot, needed as the owner of records marked "o".
    const int outra = scalar(QStringLiteral("SELECT max(id_carcaca_pesagem) FROM vegra_pec.carcaca_pesagem "
                                            "WHERE id_lote_abate = $1 AND id_carcaca_pesagem <> $2"),
                             {lotId(QStringLiteral("103")), atual})
                          .toInt();
    // Counts down so that later entries are classified later: in "101:o 102:f", 101 gets 60
    // minutes ago and 102 gets 59.
    int minutos = 60;
    for (const QString& r : QString::fromLatin1(c.registros).split(QLatin1Char(' '))) {
        const QStringList partes = r.split(QLatin1Char(':'));
        QString estado = QStringLiteral("classificado = 1, data_classificacao = localtimestamp - interval '%1 minutes'")
                             .arg(minutos--);
        // Replaces the whole state, so an unclassified record gets no classification time; the
        // other two letters add an owner to a classified one.
        if (partes[1] == QLatin1String("n"))
            estado = QStringLiteral("classificado = 0");
        else if (partes[1] == QLatin1String("o"))
            estado += QStringLiteral(", id_carcaca_pesagem = %1").arg(outra);
        else if (partes[1] == QLatin1String("c"))
            estado += QStringLiteral(", id_carcaca_pesagem = %1").arg(atual);
        registroAbate(QStringLiteral("103"), partes[0].toInt(), estado);
    }

    // These stay 0 when no dialog opens, which is what the table lists for such cases.
    int esperada = 0, naBalanca = 0;
    QString textoEsperada, textoNaBalanca;
    if (c.resposta != Resposta::Nenhuma)
        dialogsScript->answerScreen([&](QDialog& d) {
            // A reference cast throws if some other dialog opened, instead of reading fields it
            // does not have.
            auto& confirma = dynamic_cast<TF_ConfirmaCarcacaForaSequencia&>(d);
            esperada = int(confirma.carcacaEsperada);
            naBalanca = int(confirma.carcacaNaBalanca);
            textoEsperada = confirma.lblCarcacaEsperada->text();
            textoNaBalanca = confirma.lblCarcacaNaBalanca->text();
            if (c.resposta == Resposta::Prosseguir) {
                // The box comes first: btnProsseguir is disabled until it is ticked, and click()
                // does nothing on a disabled button.
                confirma.chkCiente->click();
                confirma.btnProsseguir->click();
            } else {
                confirma.btnCorrigir->click();
            }
            return confirma.result();
        });
    // Answers the message box that follows Corrigir, so it must be queued after the dialog's own
    // handler.
    if (c.resposta == Resposta::Corrigir)
        dialogsScript->answer(dialogs::Button::Ok);
    // Clears any pause left from opening the screen, so the check at the end sees only what this
    // gate did.
    tela.pausa_leitura = false;

    EXPECT_EQ(tela.VerificaSequenciaCarcaca(), c.passa);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dialogsScript->unexpected(), 0);
    EXPECT_EQ(esperada, c.esperada);
    EXPECT_EQ(naBalanca, c.naBalanca);
    if (c.esperada) {
        EXPECT_EQ(textoEsperada, QString::number(c.esperada));
        EXPECT_EQ(textoNaBalanca, QString::number(c.naBalanca));
    }
    const bool corrigiu = c.resposta == Resposta::Corrigir;
    EXPECT_EQ(dialogsScript->texts(), corrigiu ? QStringList{kCorrija} : QStringList{});
    EXPECT_EQ(tela.pausa_leitura, corrigiu);
    // Even a refused carcass leaves the screen open, unlike an animal of another line.
    EXPECT_TRUE(tela.isVisible());
}

// The carcass on the scale is the first classified record still free; the expected one follows the
// last weighed, classified or not. In "101:o 102:n 103:f", 101 is weighed, so 102 is expected
// while 103 is on the scale, and the dialog opens. With nothing weighed, "101:n 102:n 103:f"
// expects 101. If no record is classified there is nothing to compare, and the check passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, Gate2Test,
    ::testing::Values(
        Gate2Case{"first_of_the_lot", 1, "101:f 102:f 103:f", Resposta::Nenhuma, 0, 0, true},
        Gate2Case{"first_of_the_lot_skipped_corrigir", 1, "101:n 102:n 103:f", Resposta::Corrigir, 101, 103, false},
        Gate2Case{"first_of_the_lot_skipped_prosseguir", 1, "101:n 102:n 103:f", Resposta::Prosseguir, 101, 103, true},
        Gate2Case{"after_the_last_weighed", 1, "101:o 102:f", Resposta::Nenhuma, 0, 0, true},
        Gate2Case{"after_the_last_weighed_skipped", 1, "101:o 102:n 103:f", Resposta::Corrigir, 102, 103, false},
        // A half-weighed carcass already took its record: it expects that record.
        Gate2Case{"resumed_carcass", 1, "101:c 102:f", Resposta::Nenhuma, 0, 0, true},
        Gate2Case{"option_off", 0, "101:n 102:n 103:f", Resposta::Nenhuma, 0, 0, true},
        Gate2Case{"nothing_classified", 1, "101:n", Resposta::Nenhuma, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The animal of lot 201 was classified five minutes before the one of lot 103, so it is the next
// free record and is taken as the one on the scale, although the screen weighs another lot.
TEST_F(ClassificationTest, Gate2StopsAndClosesTheScreenForAnAnimalOfAnotherLine)
{
    parametros(QStringLiteral("exibir_carcaca_fora_sequencia = 1"));
    // Lot 201 is slaughtered on line 2; the screen weighs line 1's lot 103.
    registroAbate(QStringLiteral("201"), 501,
                  QStringLiteral("classificado = 1, data_classificacao = localtimestamp - interval '5 minutes'"));
    registroAbate(QStringLiteral("103"), 101, QStringLiteral("classificado = 1, data_classificacao = localtimestamp"));
    TF_PesagemAbateDetalhe& tela = showScreen();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    QString mensagem;
    bool comSom = false;
    int tamanho = 0;
    dialogsScript->answerScreen([&](QDialog& d) {
        auto& janela = dynamic_cast<TF_MensagemPadrao&>(d);
        mensagem = janela.lblMsg->text();
        comSom = janela.DisparaSomErro;
        tamanho = janela.lblMsg->font().pointSize();
        // The handler only reads the window and returns the result itself, without pressing a
        // button.
        return int(QDialog::Accepted);
    });

    EXPECT_FALSE(tela.VerificaSequenciaCarcaca());
    EXPECT_EQ(mensagem, QStringLiteral("Atenção! O Animal Sequência 501 não pertence à Linha de Produção "
                                       "Selecionada.\nInforme a Linha de Produção 2 - Abate Bovinos - Linha 2"));
    EXPECT_TRUE(comSom);
    EXPECT_EQ(tamanho, 15);
    // The refusal also turns the scale off and cancels the pending weighing before the screen
    // closes, so no weight can be taken for the wrong line.
    EXPECT_FALSE(tela.ativarBalanca);
    EXPECT_FALSE(tela.Ciclo->Nova_Pesagem);
    EXPECT_FALSE(tela.isVisible());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Drives the dialog alone, without the weighing screen, to pin its texts and the rule that
// proceeding needs the confirmation.
TEST_F(ClassificationTest, OutOfSequenceDialogProceedsOnlyAfterTheOperatorConfirms)
{
    TF_ConfirmaCarcacaForaSequencia confirma;
    // Expected carcass first, the one on the scale second; the labels below would show a swap.
    confirma.setCarcacas(101, 103);
    confirma.show();
    EXPECT_TRUE(confirma.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(confirma.lblTitulo->text(), QStringLiteral("Carcaça fora de Sequência!"));
    EXPECT_EQ(confirma.lblCaptionEsperada->text(), QStringLiteral("Carcaça esperada"));
    EXPECT_EQ(confirma.lblCaptionNaBalanca->text(), QStringLiteral("Carcaça na balança"));
    EXPECT_EQ(confirma.chkCiente->text(), QStringLiteral("Estou Ciente que a sequência apresentada está correta."));
    EXPECT_EQ(confirma.lblCarcacaEsperada->text(), QStringLiteral("101"));
    EXPECT_EQ(confirma.lblCarcacaNaBalanca->text(), QStringLiteral("103"));
    EXPECT_FALSE(confirma.pesarForaDeSequencia);
    EXPECT_FALSE(confirma.btnProsseguir->isEnabled());

    // A click on the panel works as a click on the check box, both ways.
    QTest::mouseClick(confirma.pnlFundo, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(confirma.chkCiente->isChecked());
    EXPECT_TRUE(confirma.btnProsseguir->isEnabled());
    // The point near the corner hits the panel itself rather than a widget on it. This second
    // click unticks the box, which must disable the button again.
    QTest::mouseClick(confirma.pnlFundo, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(confirma.btnProsseguir->isEnabled());

    confirma.chkCiente->click();
    confirma.btnProsseguir->click();
    EXPECT_TRUE(confirma.pesarForaDeSequencia);
    EXPECT_EQ(confirma.result(), QDialog::Accepted);
    EXPECT_FALSE(confirma.isVisible());

    // A fresh dialog, since the first has already been accepted. Ticking the box must not by
    // itself allow the weighing: Corrigir with the box ticked still leaves pesarForaDeSequencia
    // false.
    TF_ConfirmaCarcacaForaSequencia corrige;
    corrige.show();
    corrige.chkCiente->click();
    corrige.btnCorrigir->click();
    EXPECT_FALSE(corrige.pesarForaDeSequencia);
    EXPECT_FALSE(corrige.isVisible());
}
