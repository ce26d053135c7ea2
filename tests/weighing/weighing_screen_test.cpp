/*
 * Opens the weighing screen on the demo data and checks what its show step loads, how tares,
 * summaries and scale ports follow the station's parameters, and what leaving it does. The usual
 * path is to change rows with sql(), open the screen with showScreen(), then compare its widgets,
 * queries and cycle with the rows. The rows must be changed before the screen opens, because the
 * show step reads them. The list holds the screen's life, so list.reset() ends one screen before a
 * test opens the next. Answers for dialogs are queued in dialogsScript before the click that
 * raises them, and it keeps the texts shown. Scales are stood in for by pseudo-terminals mapped to
 * COM names and by a local TCP server.
 */
#include "data/globals.h"
#include "data/guard.h"
#include "data/number_format.h"
#include "data/query.h"
#include "data/query_model.h"
#include "devices/portas.h"
#include "lots/tf_pesagemabate.h"
#include "screens/base/dialogs.h"
#include "screens/base/num_edit.h"
#include "support/run_until.h"
#include "support/pseudo_terminal.h"
#include "support/weighing_fixture.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTabWidget>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>
#include <pty.h>
#include <stdexcept>
#include <unistd.h>

namespace {

// Compared as a whole entry of the recorded dialog texts, not as a part of one, so it must match
// the screen's question letter for letter.
const QString kTotalizar = QStringLiteral("Deseja Totalizar o Lote?");

} // namespace

// Pins the state the show step leaves behind. totalizou_lote and pausa_leitura both start true:
// leaving now would ask nothing, and no reading is processed until a weighing is opened.
TEST_F(WeighingTest, ShowStepLoadsTheLotHeaderAndWeightPanel)
{
    TF_PesagemAbateDetalhe& tela = showScreen(QStringLiteral("103"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Detalhes da Pesagem da Carcaça "));
    EXPECT_EQ(tela.Label8->text(), QStringLiteral("0.0"));
    EXPECT_EQ(tela.Label19->text(), QStringLiteral("0.0")) << "a zero tare is no negative zero";
    EXPECT_TRUE(tela.totalizou_lote);
    EXPECT_TRUE(tela.pausa_leitura);
    EXPECT_TRUE(tela.ativarBalanca);
    EXPECT_EQ(tela.Ciclo->atualizar_parametros_pesagem, 1);
    EXPECT_FALSE(tela.bSelecionaLote->isEnabled());
    EXPECT_FALSE(tela.SpeedButton4->isEnabled());
    EXPECT_TRUE(tela.B_Novo->isHidden());
    EXPECT_TRUE(tela.B_Grava->isHidden());
    // Generating stock "E" in the demo: addressing in use.
    EXPECT_TRUE(tela.utiliza_endereco);
    // The species box of side B mirrors the main one in both its entries and its choice, and both
    // must match the rows of Q_Especie.
    EXPECT_EQ(tela.DBLookupComboBox1->count(), tela.Q_Especie->recordCount());
    EXPECT_EQ(tela.cmbGeneroB->count(), tela.DBLookupComboBox1->count());
    EXPECT_EQ(tela.cmbGeneroB->currentText(), tela.DBLookupComboBox1->currentText());
    // The side-B tab needs three parameters; the demo has one of them.
    EXPECT_FALSE(tela.PageControl1->isTabVisible(1));
    EXPECT_EQ(tela.PageControl1->tabText(0), QStringLiteral("Carcaça #1/#2"));
    EXPECT_TRUE(tela.chkManterMesmaClassificacao->isHidden());
}

// One mix of the three possible tares. The plant tare is 2.0 in every case, so expected shows
// which source won.
struct TareCase
{
    const char* name;
    bool groupTare; // the species' group has a tare of 12.5 in the company
    // Zero counts as nothing typed: plant_default has 0.0 here and falls through to the plant's
    // 2.0.
    double typed;   // taraInformada
    double expected;
};

class TareTest : public WeighingTest, public ::testing::WithParamInterface<TareCase>
{
};

// With all three present, the group's 12.5 wins over the typed 5.0 and the plant's 2.0. Without a
// group row the typed 5.0 wins, and without either the 2.0 stays.
TEST_P(TareTest, SpeciesGroupTareBeatsTypedTareWhichBeatsThePlantTare)
{
    const TareCase& c = GetParam();
    sql(QStringLiteral("UPDATE vegra_pec.parametros SET tara_pesagem_carcaca = 2.0"));
    if (c.groupTare)
        sql(QStringLiteral("INSERT INTO vegra_pec.tara_grupo_especie (id_grupo_especie, codigo_empresa, tara) "
                           "VALUES (1, 1, 12.5)"));
    TF_PesagemAbateDetalhe& tela = showScreen();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // Set after the show step and before the species is located, so that the recalculation that
    // follows already sees the typed value.
    tela.taraInformada = c.typed;
    // Choosing a species of group 1 (BOI) scrolls the species list.
    ASSERT_TRUE(tela.Q_Especie->locate(QStringLiteral("descricao"), QStringLiteral("BOI")));
    tela.Evento_AtualizaParametrosPesagem();
    EXPECT_DOUBLE_EQ(tela.valorTara.toDouble(), c.expected);
    // The cycle holds a valorTara of its own. Checking both catches a change that updates the
    // screen and leaves the cycle on the old tare.
    EXPECT_DOUBLE_EQ(tela.Ciclo->valorTara.toDouble(), c.expected);
    EXPECT_EQ(tela.cmbGeneroB->currentText(), tela.DBLookupComboBox1->currentText());
}

// The last argument names each case after its name field. GoogleTest accepts only letters, digits
// and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Cases, TareTest,
                         ::testing::Values(TareCase{"group_over_typed", true, 5.0, 12.5},
                                           TareCase{"group_alone", true, 0.0, 12.5},
                                           TareCase{"typed_without_group", false, 5.0, 5.0},
                                           TareCase{"plant_default", false, 0.0, 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two widgets exclude each other: mode 1 hides the next sequence and shows the traceability
// panel, mode 0 does the reverse.
TEST_F(WeighingTest, ModoClassificacaoFinalSwitchesNextSequenceAndTraceabilityPanel)
{
    for (int modo : {1, 0}) {
        sql(QStringLiteral("UPDATE vegra_pec.parametros SET modo_classificacao_final = %1").arg(modo));
        TF_PesagemAbateDetalhe& tela = showScreen();
        EXPECT_EQ(tela.lblProxSeq->isHidden(), modo == 1) << "modo " << modo;
        EXPECT_EQ(tela.pnlControleRastreabilidade->isHidden(), modo == 0) << "modo " << modo;
        // Ends this screen so that the next pass opens a new one, whose show step reads the
        // changed mode.
        list.reset();
    }
}

// Summaries with four-digit totals at a line station's screen size: in the class, grading and
// mean summaries every count and weight is whole in view, its column as wide as its text.
TEST_F(WeighingTest, NoNumberInTheSummariesIsCut)
{
    // Lot 103's carcasses weigh 4-digit totals together.
    TF_PesagemAbateDetalhe& t = showScreen(QStringLiteral("103"));
    // The cuts depend on the width available, so the size is fixed instead of left to the machine
    // running the test.
    t.resize(1366, 768);
    t.CheckBox2->setChecked(false);
    // Queued before the click: lot 103 already has carcasses, so opening it offers the report
    // again, and the dialog needs its answer waiting.
    dialogsScript->answer(dialogs::Button::No);
    station::guard([&] { t.SpeedButton1Click(); });
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // Lets the pending layout work finish. Column widths and cell positions measured before it
    // would belong to the old size.
    QCoreApplication::processEvents();
    int numeros = 0;
    for (QTableView* grade : {t.DBGrid2, t.DBGrid3, t.DBGrid4}) {
        QAbstractItemModel* m = grade->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c) {
                const QString texto = m->index(r, c).data().toString();
                bool numero = false;
                texto.toDouble(&numero);
                if (!numero)
                    continue;
                ++numeros;
                EXPECT_GE(grade->columnWidth(c), grade->fontMetrics().horizontalAdvance(texto))
                    << grade->objectName().toStdString() << " " << texto.toStdString();
                const QRect celula = grade->visualRect(m->index(r, c));
                // visualRect is given in viewport coordinates, so a column wide enough for its
                // text but running past the right edge of the grid fails here although it passed
                // the width check.
                EXPECT_LE(celula.right(), grade->viewport()->width())
                    << grade->objectName().toStdString() << " " << texto.toStdString() << " cut at the edge";
            }
    }
    // Guards against an empty pass: with no rows in the three grids, the loops above would check
    // nothing and still succeed.
    EXPECT_GT(numeros, 0);
}

// The last panel in view loses its width limit and takes up the space that is left, while a panel
// with another one after it keeps its fixed 370.
TEST_F(WeighingTest, LastVisibleSummaryPanelFillsTheWidth)
{
    sql(QStringLiteral(
        "UPDATE vegra_pec.parametros SET exibir_resumo_abate_destino = 0, exibir_resumo_abate_peso = 0, "
        "exibir_resumo_abate_especie = 0, exibir_resumo_abate_sexo = 1, exibir_resumo_abate_classif = 0"));
    TF_PesagemAbateDetalhe& tela = showScreen();
    tela.resize(1200, 800);
    QCoreApplication::processEvents();
    EXPECT_FALSE(tela.pnlSexo->isHidden());
    EXPECT_TRUE(tela.pnlClassificacao->isHidden());
    // QWIDGETSIZE_MAX is Qt's value for no maximum at all, so the panel may grow with the window.
    EXPECT_EQ(tela.pnlSexo->maximumWidth(), QWIDGETSIZE_MAX);
    EXPECT_GT(tela.pnlSexo->width(), 370);

    // With a panel after it, pnlSexo keeps its own width.
    list.reset();
    // Only this flag changes. The other four keep the values set above, so the panel that comes
    // back is the sole difference between the two screens.
    sql(QStringLiteral("UPDATE vegra_pec.parametros SET exibir_resumo_abate_classif = 1"));
    TF_PesagemAbateDetalhe& outra = showScreen();
    outra.resize(1200, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(outra.pnlSexo->width(), 370);
    // The unlimited width has moved on to the panel that is now last in the row.
    EXPECT_EQ(outra.pnlNomenclatura->maximumWidth(), QWIDGETSIZE_MAX);
}

// The separators are shared by the whole program, so the screen must restore the ones it found, or
// the other screens would read and show numbers differently afterwards.
TEST_F(WeighingTest, WeighingScreenSetsSeparatorsAndGivesThemBack)
{
    // Starts from the reverse of what the weighing screen uses. With equal values, neither the
    // switch nor the restoring could be seen.
    station::setSeparators(QLatin1Char(','), QLatin1Char('.'));
    TF_PesagemAbateDetalhe& tela = showScreen();
    EXPECT_EQ(station::decimalSeparator(), QLatin1Char('.'));
    EXPECT_EQ(station::thousandSeparator(), QLatin1Char(','));

    TNumEdit* edit = tela.NumEdit1;
    edit->setEnabled(true);
    edit->show();
    edit->setFocus();
    edit->clear();
    // The operator may type a comma although the decimal separator is now a point. The result must
    // be 1.5 and not 15, which is what treating the comma as a thousands mark would give.
    QTest::keyClicks(edit, QStringLiteral("1,5"));
    EXPECT_DOUBLE_EQ(edit->Value(), 1.5);
    bool ok = false;
    EXPECT_DOUBLE_EQ(station::parseNumber(QStringLiteral("1.5"), &ok), 1.5);
    EXPECT_TRUE(ok);

    // Ending the list ends the screen, and that is the moment the earlier separators must be back.
    list.reset();
    EXPECT_EQ(station::decimalSeparator(), QLatin1Char(','));
    EXPECT_EQ(station::thousandSeparator(), QLatin1Char('.'));
}

// The employee prints, so that condition for the question holds. It stays away because the show
// step left totalizou_lote true and nothing was weighed since.
TEST_F(WeighingTest, LeavingRightAfterShowAsksNothing)
{
    sql(QStringLiteral("UPDATE vegra_rh.funcionario SET imprimir_pesagem_carcaca = 1"));
    TF_PesagemAbateDetalhe& tela = showScreen();
    tela.B_Sair->click();
    EXPECT_FALSE(tela.isVisible());
    EXPECT_FALSE(dialogsScript->texts().contains(kTotalizar));
    EXPECT_TRUE(tela.pausa_leitura);
}

TEST_F(WeighingTest, LeavingAfterAPostedCarcassOffersTotalisation)
{
    sql(QStringLiteral("UPDATE vegra_rh.funcionario SET imprimir_pesagem_carcaca = 1"));
    const int lote = lotId(QStringLiteral("104"));
    TF_PesagemAbateDetalhe& tela = showScreen(QStringLiteral("104"));
    // What posting a carcass does: the record is written and the lot is no longer totalled.
    sql(QStringLiteral("INSERT INTO vegra_pec.carcaca_pesagem (id_lote_abate, carcaca1, carcaca2, peso1, peso2, "
                       "id_especie_gado) VALUES (%1, 9001, 9002, 130.5, 128.0, 1)")
            .arg(lote));
    // The row was inserted behind the screen's back, so the flag that a posted carcass would clear
    // has to be cleared by hand.
    tela.totalizou_lote = false;
    dialogsScript->answer(dialogs::Button::Yes);
    tela.B_Sair->click();
    EXPECT_TRUE(dialogsScript->texts().contains(kTotalizar));
    // Answering Yes must do the work and not just close the dialog: the lot gets its end date.
    EXPECT_TRUE(
        scalar(QStringLiteral("SELECT data_fim IS NOT NULL FROM vegra_pec.lote_abate WHERE id_lote_abate = $1"), {lote})
            .toBool());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Each case breaks one condition while the others hold, so a question that still appears points to
// the condition that was ignored.
TEST_F(WeighingTest, NoTotalisationQuestionWhenTheConditionsDoNotHold)
{
    struct Case
    {
        const char* setup;
        const char* why;
    };
    const Case cases[] = {
        {"UPDATE vegra_rh.funcionario SET imprimir_pesagem_carcaca = 0", "employee does not print"},
        {"UPDATE vegra_pec.parametros SET imprime_romaneio_final = 1", "final report printed"},
        {"UPDATE vegra.config_vegra SET layout_pesagem_carcaca = 'LAYOUT_F'", "layout F"},
    };
    for (const Case& c : cases) {
        // These three updates restore the conditions in every pass. Without them the change made
        // by one case would carry over and hide a failure in the next.
        sql(QStringLiteral("UPDATE vegra_rh.funcionario SET imprimir_pesagem_carcaca = 1"));
        sql(QStringLiteral("UPDATE vegra_pec.parametros SET imprime_romaneio_final = 0"));
        sql(QStringLiteral("UPDATE vegra.config_vegra SET layout_pesagem_carcaca = 'LAYOUT_C'"));
        sql(QString::fromLatin1(c.setup));
        // Forgets the dialogs of the pass before, so that the check below looks only at what this
        // screen asked.
        dialogsScript->clear();
        TF_PesagemAbateDetalhe& tela = showScreen();
        // With the lot marked as not totalled, only the condition broken by this case can hold the
        // question back.
        tela.totalizou_lote = false;
        tela.B_Sair->click();
        EXPECT_FALSE(dialogsScript->texts().contains(kTotalizar)) << c.why;
        list.reset();
    }
}

// Goes through the list's own button instead of the fixture's shortcut, so it also covers how the
// list hands the selected lot to the screen.
TEST_F(WeighingTest, DetalhesOnTheLotListOpensTheScreenForTheSelectedLot)
{
    TF_PesagemAbate& lista = showList(QStringLiteral("103"));
    // Read from the list before the click, to be compared inside the handler with what the screen
    // shows for the same lot.
    const QString sequencia = db::valueText(lista.Q_PesagemCarcaca->field(QStringLiteral("Sequência")).value());
    const QString pecuarista = lista.Q_PesagemCarcaca->field(QStringLiteral("Pecuarista")).asString();
    const QString cabecas = db::valueText(lista.Q_PesagemCarcaca->field(QStringLiteral("Cabeças")).value());
    bool shown = false;
    // The handler gets the dialog while click() is still running, so the checks on the open screen
    // have to be made in here.
    dialogsScript->answerScreen([&](QDialog& dialog) {
        auto* tela = qobject_cast<TF_PesagemAbateDetalhe*>(&dialog);
        EXPECT_NE(tela, nullptr);
        // ASSERT macros return void and cannot be used in a lambda that returns int, so a wrong
        // dialog is reported by EXPECT and left here, before the null pointer is used.
        if (!tela)
            return 0;
        shown = true;
        tela->show();
        EXPECT_TRUE(tela->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(tela->DBText1->text(), sequencia);
        EXPECT_EQ(tela->DBText3->text(), pecuarista);
        EXPECT_EQ(tela->DBText8->text(), QStringLiteral("103"));
        EXPECT_FALSE(tela->DBText8->isHidden());
        EXPECT_TRUE(tela->DBText9->isHidden());
        EXPECT_EQ(tela->DBTextCabecas->text(), cabecas);
        EXPECT_FALSE(tela->DBTextCabecasDia->text().isEmpty());
        for (QFrame* painel :
             {tela->pnlResumoLote, tela->pnlClassificacao, tela->pnlTipificacao, tela->pnlEspecie, tela->pnlSexo})
            EXPECT_FALSE(painel->isHidden()) << painel->objectName().toStdString();
        EXPECT_TRUE(tela->pnlNomenclatura->isHidden());
        EXPECT_GT(tela->Q_MediaSexo->recordCount(), 0);
        // The carcass grid shows carcass numbers with four digits.
        EXPECT_GT(tela->DS_Principal->rowCount(), 0);
        EXPECT_EQ(tela->DS_Principal->fieldOfColumn(1), QStringLiteral("Número Carcaça1"));
        // Four characters in the cell even for a small carcass number, so the padding must come
        // from the model's display text.
        EXPECT_EQ(tela->DS_Principal->index(0, 1).data().toString().size(), 4);
        tela->B_Sair->click();
        return 0;
    });
    lista.b_detalhe->click();
    // If the button opened nothing, the handler would never run and its checks would be skipped in
    // silence. This flag makes that a failure.
    EXPECT_TRUE(shown);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // Closing the detail screen must leave the list usable, with its query open.
    EXPECT_TRUE(lista.Q_PesagemCarcaca->isOpen());
}

// The screen must hold its own copy of the lot and company. If it read them from the list's
// queries, moving to lot 104 or closing them would change or empty the lot being weighed.
TEST_F(WeighingTest, TheScreenKeepsTheLotItWasOpenedWithWhateverTheListDoesAfterwards)
{
    TF_PesagemAbateDetalhe& tela = showScreen(QStringLiteral("103"));
    // Taken while the list still stands on lot 103, as the value to expect once its query is
    // closed.
    const QString cabecas = db::valueText(list->Q_PesagemCarcaca->field(QStringLiteral("Cabeças")).value());
    const int empresa = list->codigoEmpresa();
    ASSERT_TRUE(list->Q_PesagemCarcaca->locate(QStringLiteral("NUMERO_LOTE"), QStringLiteral("104")));
    list->Q_PesagemCarcaca->close();
    list->Q_Empresa->close();

    EXPECT_EQ(tela.idLote(), lotId(QStringLiteral("103")));
    EXPECT_EQ(tela.lote().numero, QStringLiteral("103"));
    EXPECT_EQ(tela.codigoEmpresa(), empresa);
    // The summaries read the lot's heads and line again.
    tela.AtualizaGrids();
    EXPECT_EQ(tela.DBTextCabecas->text(), cabecas);
    EXPECT_FALSE(tela.DBTextCabecasDia->text().isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Built directly, with no list behind it: the lot id and company are 0, the number is empty and
// the sequence has no value. The slaughter date then comes from DataAbateEcoTrace.
TEST_F(WeighingTest, WithoutALotListTheScreenHasNoLotAndTheDateItWasGiven)
{
    TF_PesagemAbateDetalhe tela;
    tela.DataAbateEcoTrace = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    EXPECT_EQ(tela.idLote(), 0);
    EXPECT_EQ(tela.codigoEmpresa(), 0);
    EXPECT_TRUE(tela.lote().numero.isEmpty());
    EXPECT_FALSE(tela.lote().sequencia.has_value());
    EXPECT_EQ(tela.dataAbate(), QDate(2024, 3, 5));
    EXPECT_EQ(tela.nomeEstacao(), NomeEstacao());
}

// The scale and the barcode-side reader port get different speeds, 4800 and 19200, so settings
// applied to the wrong port would show up.
TEST_F(WeighingTest, SerialScaleIsOpenedByTheShowStepAndClosedByLeaving)
{
    PseudoTerminal scale(path(QStringLiteral("scale")));
    PseudoTerminal reader(path(QStringLiteral("reader")));
    // Maps the COM names in the database to the pseudo-terminals. It has to be written before the
    // screen opens, since the show step opens the ports by those names.
    ASSERT_NO_FATAL_FAILURE(writePortMap({QStringLiteral("COM3=") + path(QStringLiteral("scale")),
                                          QStringLiteral("COM4=") + path(QStringLiteral("reader"))}));
    // The serial scale opens with the station's scale row.
    sql(QStringLiteral("UPDATE vegra_pcp.parametro_balanca_item SET comunicacao = 'S'"));
    sql(QStringLiteral("UPDATE vegra_pcp.parametro_balanca SET porta = 'COM3', bits_segundos = 4800, "
                       "bits_dados = 7, bits_parada = 1, paridade = 'Par', controle_fluxo = 'Nenhum'"));
    sql(QStringLiteral("UPDATE vegra_pcp.parametro_balanca SET tipo_leitor = 'S', porta_leitor = 'COM4', "
                       "bits_segundos_leitor = 19200, bits_dados_leitor = 8, bits_parada_leitor = 1, "
                       "paridade_leitor = 'Nenhum'"));
    TF_PesagemAbateDetalhe& tela = showScreen();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(tela.ComPort->isOpen()) << dialogsScript->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(tela.ComPort->baudRate(), 4800);
    EXPECT_EQ(tela.ComPort->dataBits(), QSerialPort::Data7);
    // 'Par' in the database is Portuguese for even and must arrive as EvenParity.
    EXPECT_EQ(tela.ComPort->parity(), QSerialPort::EvenParity);
    EXPECT_TRUE(tela.pausa_leitura);
    // The reader opens with its own settings.
    ASSERT_TRUE(tela.ComPortLeitor->isOpen());
    EXPECT_EQ(tela.ComPortLeitor->baudRate(), 19200);

    tela.B_Sair->click();
    EXPECT_FALSE(tela.ComPort->isOpen());
    EXPECT_FALSE(tela.ComPortLeitor->isOpen());
    // Freed: another program may take the ports now.
    EXPECT_TRUE(PortaSerialExiste(QStringLiteral("COM3")));
    EXPECT_TRUE(PortaSerialExiste(QStringLiteral("COM4")));
    // The reader's settings are kept for the next opening.
    QSerialPort stored;
    // The settings are looked up for a port with this object name, so it must be the one the
    // screen's reader port carries.
    stored.setObjectName(QStringLiteral("ComPortLeitor"));
    ASSERT_TRUE(station::loadPortSettings(stored, QString(), station::kPortIni));
    EXPECT_EQ(stored.baudRate(), 19200);
    // The station name of the port is expected back, COM4, and not the path of the pseudo-terminal
    // it is mapped to.
    EXPECT_EQ(station::stationPortName(stored), QStringLiteral("COM4"));
}

TEST_F(WeighingTest, TcpScaleIsConnectedByTheShowStepAndDisconnectedByLeaving)
{
    QTcpServer server;
    // No port number is given, so the system picks a free one, and serverPort() puts it into the
    // scale's row below.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    sql(QStringLiteral("UPDATE vegra_pcp.parametro_balanca_item SET comunicacao = 'I', ip = '127.0.0.1', "
                       "ip_porta = %1")
            .arg(server.serverPort()));
    TF_PesagemAbateDetalhe& tela = showScreen();
    // The link connects in the background.
    runUntil([&] { return tela.Ciclo->link()->isOpen(); }, 5000);
    EXPECT_EQ(tela.ssClientBalanca->state(), QAbstractSocket::ConnectedState)
        << dialogsScript->texts().join(QLatin1Char('\n')).toStdString();
    // The scale over TCP may be set up by any operator: "&Configurar Balança" connects it again.
    EXPECT_FALSE(tela.SpeedButton3->isHidden());
    // Takes the connection made by the show step off the queue, so that the counter below sees
    // only what the button causes.
    while (server.nextPendingConnection()) {
    } // the show step's
    int conexoes = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        // One signal may stand for several waiting connections, so the queue is emptied each time
        // to keep the count true.
        while (server.nextPendingConnection())
            ++conexoes;
    });
    tela.SpeedButton3->click();
    // Exactly one new connection: none would mean that the button did nothing, and two that it
    // connected twice.
    EXPECT_TRUE(runUntil([&] { return conexoes == 1 && tela.Ciclo->link()->isOpen(); }, 5000));
    tela.B_Sair->click();
    EXPECT_EQ(tela.ssClientBalanca->state(), QAbstractSocket::UnconnectedState);
}

// The first visit to the dialog is accepted and moves the scale from COM3 to COM5. The second is
// cancelled and must leave port and speed as they were.
TEST_F(WeighingTest, ConfigurarBalancaSetsTheSerialScaleUpByHand)
{
    PseudoTerminal scale(path(QStringLiteral("scale")));
    PseudoTerminal outra(path(QStringLiteral("scale2")));
    ASSERT_NO_FATAL_FAILURE(writePortMap({QStringLiteral("COM3=") + path(QStringLiteral("scale")),
                                          QStringLiteral("COM5=") + path(QStringLiteral("scale2"))}));
    sql(QStringLiteral("UPDATE vegra_pcp.parametro_balanca_item SET comunicacao = 'S'"));
    sql(QStringLiteral("UPDATE vegra_pcp.parametro_balanca SET porta = 'COM3', bits_segundos = 4800, "
                       "bits_dados = 8, bits_parada = 1, paridade = 'Nenhum', controle_fluxo = 'Nenhum'"));
    TF_PesagemAbateDetalhe& tela = showScreen();
    ASSERT_TRUE(tela.ComPort->isOpen());

    // The operator points the scale at another port, 9600 baud, odd parity.
    dialogsScript->answerScreen([](QDialog& d) {
        d.findChild<QComboBox*>(QStringLiteral("cbPorta"))->setCurrentText(QStringLiteral("COM5"));
        auto* velocidade = d.findChild<QComboBox*>(QStringLiteral("cbVelocidade"));
        velocidade->setCurrentIndex(velocidade->findText(QStringLiteral("9600")));
        auto* paridade = d.findChild<QComboBox*>(QStringLiteral("cbParidade"));
        // Chosen by the stored parity value instead of the label, so the test does not depend on
        // how the dialog words it.
        paridade->setCurrentIndex(paridade->findData(int(QSerialPort::OddParity)));
        return int(QDialog::Accepted);
    });
    // Reading is resumed on purpose. Only then does finding it paused after the click show that
    // setting up the scale paused it.
    tela.pausa_leitura = false;
    tela.SpeedButton3->click();
    ASSERT_TRUE(tela.ComPort->isOpen()) << dialogsScript->texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(station::stationPortName(*tela.ComPort), QStringLiteral("COM5"));
    EXPECT_EQ(tela.ComPort->baudRate(), 9600);
    EXPECT_EQ(tela.ComPort->parity(), QSerialPort::OddParity);
    EXPECT_TRUE(tela.pausa_leitura);
    EXPECT_TRUE(PortaSerialExiste(QStringLiteral("COM3"))) << "the first port is free again";
    // The station has its scale row: the choice is not stored as the station's own.
    EXPECT_FALSE(QFileInfo::exists(PastaPadrao() + station::kPortPesagemIni));

    // Cancelled: nothing changes.
    dialogsScript->answerScreen([](QDialog&) { return int(QDialog::Rejected); });
    // The handler closes the dialog as rejected, so the port must still be COM5 at 9600, the
    // values accepted the first time.
    tela.SpeedButton3->click();
    EXPECT_EQ(station::stationPortName(*tela.ComPort), QStringLiteral("COM5"));
    EXPECT_EQ(tela.ComPort->baudRate(), 9600);
    tela.B_Sair->click();
}

// Checks the sums by hand: two halves make a head, so the extra row with peso2 at 0 adds 0.5 to
// the six whole carcasses, and 15 less 6.5 leaves 8.5 heads.
TEST_F(WeighingTest, LotAndDaySummariesCountHeadsAndHalves)
{
    const int lote = lotId(QStringLiteral("103"));
    // A carcass with one half weighed counts as half a head, and only whole carcasses enter the
    // typification and class summaries.
    sql(QStringLiteral("INSERT INTO vegra_pec.carcaca_pesagem (id_lote_abate, carcaca1, carcaca2, peso1, peso2, "
                       "id_especie_gado) VALUES (%1, 9001, 9002, 120.0, 0, 1)")
            .arg(lote));
    TF_PesagemAbateDetalhe& tela = showScreen(QStringLiteral("103"));
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // Lot 103: 15 heads, 6 whole carcasses and a half.
    EXPECT_DOUBLE_EQ(tela.Q_Total->field(QStringLiteral("Pesadas")).asFloat(), 6.5);
    EXPECT_DOUBLE_EQ(tela.Q_Total->field(QStringLiteral("Restantes")).asFloat(), 8.5);
    EXPECT_EQ(tela.Q_Total->field(QStringLiteral("Graxaria")).asInteger(), 0);
    double cabecas = 0;
    for (tela.Q_Classificacao->first(); !tela.Q_Classificacao->eof(); tela.Q_Classificacao->next())
        cabecas += tela.Q_Classificacao->field(QStringLiteral("Cabeças")).asFloat();
    // The half carcass is left out here: the class rows add up to 6, not 6.5.
    EXPECT_DOUBLE_EQ(cabecas, 6);
    // The class and typification grids show their weights with one decimal and no grouping.
    for (QTableView* grade : {tela.DBGrid2, tela.DBGrid3}) {
        // Needed for fieldOfColumn, which the plain Qt model does not have. The columns are picked
        // by field name, so their order in the grid does not matter.
        auto* modelo = static_cast<db::QueryModel*>(grade->model());
        for (int c = 0; c < modelo->columnCount(); ++c) {
            const QString campo = modelo->fieldOfColumn(c);
            if (campo != QLatin1String("Total") && campo != QString::fromUtf8("Média"))
                continue;
            const QString texto = modelo->index(0, c).data().toString();
            // Digits, a point and one more digit: "1234.5" passes, while "1,234.5" and "1234.50"
            // fail.
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+\\.[0-9]$")).match(texto).hasMatch())
                << campo.toStdString() << " " << texto.toStdString();
        }
    }
    // Line 1 of the day: lots of 18, 20 (2 rendered), 15 and 16 heads; 18 + 18 + 6.5 weighed.
    EXPECT_EQ(tela.Q_TotalDia->field(QStringLiteral("CABECAS")).asInteger(), 69);
    EXPECT_DOUBLE_EQ(tela.Q_TotalDia->field(QStringLiteral("PESADAS")).asFloat(), 42.5);
    EXPECT_EQ(tela.Q_TotalDia->field(QStringLiteral("GRAXARIA")).asInteger(), 2);
    // Rendered heads no longer wait for the scale: 69 less 42.5 weighed less 2 rendered leaves
    // 24.5.
    EXPECT_DOUBLE_EQ(tela.Q_TotalDia->field(QStringLiteral("RESTANTES")).asFloat(), 24.5);
    // The general average closes the species averages.
    ASSERT_TRUE(tela.Q_MediaSexo->isOpen());
    // The overall figure is the last row of the result, so the order of the rows is part of what
    // is checked.
    tela.Q_MediaSexo->last();
    EXPECT_EQ(tela.Q_MediaSexo->field(QStringLiteral("ESPECIE")).asString(), QStringLiteral("Média Geral"));
    tela.Q_Nomenclatura->last();
    EXPECT_EQ(tela.Q_Nomenclatura->field(QStringLiteral("NOMENCLATURA")).asString(), QStringLiteral("Total Lote"));
    EXPECT_EQ(tela.Q_Nomenclatura->field(QStringLiteral("PERCENTUAL")).asInteger(), 100);
}

// With the sides classified apart, each side brings half a head to its own typification. One of
// the six whole carcasses is split, which gives 0.5 on one side and 5 + 0.5 = 5.5 on the other.
TEST_F(WeighingTest, SidesClassifiedApartCountHalfAHeadPerTypification)
{
    const int lote = lotId(QStringLiteral("103"));
    sql(QStringLiteral("UPDATE vegra_pec.parametros SET utiliza_desclassificacao_banda = 1"));
    // Taking the lowest id changes exactly one carcass of the lot, which the expected halves
    // depend on.
    sql(QStringLiteral("UPDATE vegra_pec.carcaca_pesagem SET id_tipificacao_gado = 1, id_tipificacao_gado_b = 2 "
                       "WHERE id_carcaca_pesagem = (SELECT min(id_carcaca_pesagem) FROM vegra_pec.carcaca_pesagem "
                       "WHERE id_lote_abate = %1)")
            .arg(lote));
    TF_PesagemAbateDetalhe& tela = showScreen(QStringLiteral("103"));
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    db::Query& t = *tela.Q_Tipificacao;
    ASSERT_TRUE(t.locate(QStringLiteral("Tipificação"), QStringLiteral("Sequestro")));
    EXPECT_DOUBLE_EQ(t.field(QStringLiteral("Cabeças")).asFloat(), 0.5);
    ASSERT_TRUE(t.locate(QStringLiteral("Tipificação"), QStringLiteral("Normal")));
    EXPECT_DOUBLE_EQ(t.field(QStringLiteral("Cabeças")).asFloat(), 5.5);
}

namespace {

// Back in the weighing window (a message closed, the operator came from another window) with the
// focus nowhere or in the other weight edit, automatic weighing goes on in the edit of the half the
// carcass expects; a control the operator chose keeps the focus.
TEST_F(WeighingTest, BackInTheWindowTheFocusGoesToTheEditOfTheHalfExpected)
{
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    QApplication::setActiveWindow(&t);
    t.CheckBox2->setChecked(true);
    // The cases below are about a weighing in progress, so they mean nothing unless a record is
    // open for editing.
    ASSERT_TRUE(t.registroEmEdicao());
    QWidget outra;
    outra.show();
    // Leaves for another window and comes back. The events are processed before the check, so that
    // focus moves queued by the activation have taken place.
    auto volta = [&] {
        QApplication::setActiveWindow(&outra);
        QApplication::setActiveWindow(&t);
        QCoreApplication::processEvents();
    };
    struct Caso
    {
        const char* nome;
        // Says which half is expected: false means the first weight is still to come, in DBEdit2,
        // and true means the second, in DBEdit4.
        bool leuPeso1;
        QWidget* antes; // null: no control has the focus
        QWidget* depois;
    } casos[] = {
        {"nothing focused, first half expected", false, nullptr, t.DBEdit2},
        {"the other edit, first half expected", false, t.DBEdit4, t.DBEdit2},
        {"nothing focused, second half expected", true, nullptr, t.DBEdit4},
        {"a lookup the operator chose", false, t.DBLookupComboBox1, t.DBLookupComboBox1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts the cycle in the wanted state directly, with no scale and no weight taken.
        t.Ciclo->leu_peso1 = c.leuPeso1;
        if (c.antes)
            c.antes->setFocus(Qt::OtherFocusReason);
        else if (QWidget* foco = t.focusWidget())
            foco->clearFocus();
        QCoreApplication::processEvents();
        volta();
        // Asks the window itself instead of the application, and the message copes with there
        // being no focus widget at all.
        EXPECT_EQ(t.focusWidget(), c.depois) << (t.focusWidget() ? t.focusWidget()->objectName().toStdString() : "none");
    }
}

} // namespace
