// The lot list on the demo plant's day: what it shows, its buttons, and its actions.
#include "data/language.h"
#include "data/query.h"
#include "data/query_model.h"
#include "demo_fixture.h"
#include "integrations/fmx_autenticacao.h"
#include "lots/tf_pesagemabate.h"
#include "servico_stub.h"
#include "support/servico_porta_curta.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QComboBox>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

namespace {

using dialogs::Button;
using dialogs::Icon;
using dialogs::Kind;

// The grid's colours for the state of a lot: red for started, blue for complete, green for closed.
// A lot not started has no colour of its own.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 128, 0);

// Reads one grid column as displayed, in the current row order, so a test can check the content
// and the sorting with one comparison. A list without rows gives an empty result.
QStringList column(const TF_PesagemAbate& l, int c)
{
    QStringList out;
    for (int r = 0; r < l.DS_PesagemCarcaca->rowCount(); ++r)
        out << l.DS_PesagemCarcaca->index(r, c).data().toString();
    return out;
}

// Finds the row by the lot number in column 0 and reads the text colour of column c there. An
// invalid colour can mean that the model sets none, as for a lot not started, or that the lot is
// missing; the second case also records a test failure, so the two can't be confused.
QColor textColour(const TF_PesagemAbate& l, const QString& numeroLote, int c = 0)
{
    for (int r = 0; r < l.DS_PesagemCarcaca->rowCount(); ++r)
        if (l.DS_PesagemCarcaca->index(r, 0).data().toString() == numeroLote)
            return l.DS_PesagemCarcaca->index(r, c).data(Qt::ForegroundRole).value<QColor>();
    ADD_FAILURE() << "lot " << numeroLote.toStdString() << " is not in the grid";
    return {};
}

// Takes the number from the query's current record and not from the grid's selection, so tests can
// check that the two stay in step.
QString currentLot(const TF_PesagemAbate& l)
{
    return l.Q_PesagemCarcaca->field(QStringLiteral("NUMERO_LOTE")).asString();
}

// Records the transaction of every change of a lot's row.
const char kAuditTrigger[] = R"(
CREATE TABLE public.auditoria (txid bigint NOT NULL, numero_lote text, data_encerramento timestamp);
CREATE FUNCTION public.audita() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO public.auditoria VALUES (txid_current(), NEW.numero_lote, NEW.data_encerramento);
    RETURN NEW;
END $$;
CREATE TRIGGER audita AFTER UPDATE ON vegra_pec.lote_abate FOR EACH ROW EXECUTE FUNCTION public.audita();
)";

// Checks the state right after showing, before any action: captions, columns, row order, colours
// and buttons. Other tests rely on this starting point, in particular on lot 101 being closed and
// current and on lot 104 being open without weighings.
TEST_F(DemoListTest, ShowsTheDayOfTheFirstLine)
{
    TF_PesagemAbate& l = showList();
    EXPECT_EQ(l.objectName(), QStringLiteral("F_PesagemAbate"));
    EXPECT_EQ(l.windowTitle(), QStringLiteral("Pesagem da Carcaça"));
    EXPECT_EQ(l.ComputerName, QStringLiteral("BALANCA01"));
    EXPECT_EQ(l.lblNomeEstacao->text(), QStringLiteral("BALANCA01"));
    EXPECT_TRUE(l.parametrizado);
    // The demo station is not set up as this kind of terminal. The test that opens the weighing
    // screen sets terminal_dif to 1 and expects 1 here.
    EXPECT_EQ(l.VerificaEstacaoDIF(), 0);
    EXPECT_EQ(l.DBLookupComboBox2->currentText(), QStringLiteral("Abate Bovinos - Linha 1"));
    EXPECT_EQ(l.AdrockDateTimeEdit1->date(), QDate::currentDate());
    EXPECT_FALSE(l.B_Localiza->isVisible());
    EXPECT_FALSE(l.b_imprime->isVisible());

    QStringList titles;
    for (int c = 0; c < l.DS_PesagemCarcaca->columnCount(); ++c)
        titles << l.DS_PesagemCarcaca->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // The positions count from 0 and are used as bare numbers further on: 0 is the lot number, 4
    // the Pecuarista, 6 the heads, 8 the sequence and 9 the last column.
    EXPECT_EQ(titles, (QStringList{"Lote", "Local", "O. Compra", "Assessor Pecuário", "Pecuarista", "Espécie",
                                   "Cabeças", "Pesadas", "Sequência", "Observação O.C"}));

    EXPECT_EQ(column(l, 0), (QStringList{"101", "102", "103", "104"}));
    EXPECT_EQ(column(l, 4), (QStringList{"João Carlos Mendes", "Agropecuária Três Irmãos Ltda",
                                         "Maria Aparecida Figueiredo", "Antônio Ferreira Lima"}));
    EXPECT_EQ(textColour(l, "101"), kGreen);
    EXPECT_EQ(textColour(l, "102"), kBlue);
    EXPECT_EQ(textColour(l, "103"), kRed);
    EXPECT_EQ(textColour(l, "103", 9), kRed) << "every cell of the row";
    EXPECT_FALSE(textColour(l, "104").isValid()) << "not started: the grid's own colour";
    EXPECT_TRUE(l.DS_PesagemCarcaca->index(0, 8).data(Qt::BackgroundRole).value<QColor>().isValid())
        << "the sequence column is tinted";
    // Column 7, right beside the sequence, has no background at all, which shows that the tint
    // belongs to one column and not to the row.
    EXPECT_FALSE(l.DS_PesagemCarcaca->index(0, 7).data(Qt::BackgroundRole).isValid());

    // The first lot (closed) is the current one.
    EXPECT_EQ(currentLot(l), QStringLiteral("101"));
    // For a closed lot the same button that closes lots offers the release instead, and the
    // weighing screen is not available.
    EXPECT_EQ(l.SpeedButton1->text(), QStringLiteral("Li&berar"));
    EXPECT_FALSE(l.b_detalhe->isEnabled());
    EXPECT_EQ(l.SpeedButton1->toolTip(), QStringLiteral("Encerra a pessagem"));

    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // Showing the list on a well configured plant asks and reports nothing. The script records
    // dialogs it was not told to answer too, so an empty list of requests proves it.
    EXPECT_TRUE(dialogsScript->requests().isEmpty());
}

// Switches the running list through languages 3, 2 and 1, whose texts here are English, Spanish
// and Portuguese. The switch has to replace the captions without losing the current lot or the
// button's state.
TEST_F(DemoListTest, FollowsTheLanguage)
{
    TF_PesagemAbate& l = showList();
    selectLot("101");
    station::LanguageDispatcher dispatcher;
    dispatcher.setActiveLanguage(3);
    // Lets the event loop run after the switch, so that updates posted as events have reached the
    // widgets before their texts are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(l.windowTitle(), QStringLiteral("Carcass Weighing"));
    EXPECT_EQ(l.SpeedButton1->text(), QStringLiteral("Re&open")) << "the caption keeps to the lot's state";
    EXPECT_EQ(l.lblLotesEncerrados->text(), QStringLiteral("Closed Lots"));
    EXPECT_EQ(l.DS_PesagemCarcaca->headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Heads"));
    // Retranslating must not move the list: the query's record and the grid's selected row are
    // both still those of lot 101.
    EXPECT_EQ(currentLot(l), QStringLiteral("101"));
    EXPECT_EQ(l.DBGrid1->currentIndex().row(), 0);
    EXPECT_EQ(l.AdrockDateTimeEdit1->calendarWidget()->locale().monthName(1), QStringLiteral("January"));
    dispatcher.setActiveLanguage(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(l.lblLinhaProducao->text(), QStringLiteral("Línea de Producción"));
    // The calendar's names follow the language too.
    EXPECT_EQ(l.AdrockDateTimeEdit1->calendarWidget()->locale().monthName(1), QStringLiteral("enero"));
    // Returning to language 1 has to bring back the caption for a closed lot, not the button's
    // default one for closing.
    dispatcher.setActiveLanguage(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(l.SpeedButton1->text(), QStringLiteral("Li&berar"));
    EXPECT_EQ(l.AdrockDateTimeEdit1->calendarWidget()->locale().monthName(1), QStringLiteral("janeiro"));
}

// Drives the list through the signals its widgets emit when a user picks a row, clicks a title or
// chooses a line, so the connections are tested along with the rules behind them.
TEST_F(DemoListTest, LineDateRowAndTitleChangesRunTheRules)
{
    TF_PesagemAbate& l = showList();

    // Choosing a row in the grid makes it the current lot.
    l.DBGrid1->setCurrentIndex(l.DS_PesagemCarcaca->index(3, 2));
    EXPECT_EQ(currentLot(l), QStringLiteral("104"));
    EXPECT_EQ(l.SpeedButton1->text(), QStringLiteral("&Encerrar"));
    EXPECT_TRUE(l.b_detalhe->isEnabled());

    // A title click orders by that column and keeps the order across searches, and a search
    // comes back to the lot it was on.
    emit l.DBGrid1->horizontalHeader()->sectionClicked(4);
    // Column 4 is the Pecuarista, so the order follows the names: Agropecuária (102), Antônio
    // (104), João (101), Maria (103). By lot number it would be 101 to 104.
    EXPECT_EQ(column(l, 0), (QStringList{"102", "104", "101", "103"}));
    selectLot("103");
    l.B_LocalizaClick();
    EXPECT_EQ(column(l, 0), (QStringList{"102", "104", "101", "103"}));
    EXPECT_EQ(currentLot(l), QStringLiteral("103"));
    // Lot 103 is at row 3 in the order by name, where it would be at row 2 by number. The grid's
    // selection therefore has to follow the lot and not its old position.
    EXPECT_EQ(l.DBGrid1->currentIndex().row(), 3);

    // Another line.
    emit l.DBLookupComboBox2->activated(1);
    EXPECT_EQ(l.DBLookupComboBox2->currentText(), QStringLiteral("Abate Bovinos - Linha 2"));
    // The combo's entry 1 is the second one. Choosing it has to move the query behind it as well,
    // here to the line whose id is 2.
    EXPECT_EQ(l.Q_Empresa->field(QStringLiteral("id_linha_producao")).asInteger(), 2);
    // The new line's lots are searched at once, without a click on the search button: 201, 202 and
    // 203.
    EXPECT_EQ(l.Q_PesagemCarcaca->recordCount(), 3);
    EXPECT_EQ(textColour(l, "201"), kRed);

    // A day without lots.
    l.AdrockDateTimeEdit1->setDate(QDate(2001, 2, 3));
    // Changing the date searches too. With no current lot the weighing screen is off, while the
    // closing button keeps its caption and stays enabled; what a click on it does then is checked
    // in the test of the empty list.
    EXPECT_EQ(l.DS_PesagemCarcaca->rowCount(), 0);
    EXPECT_FALSE(l.b_detalhe->isEnabled());
    EXPECT_EQ(l.SpeedButton1->text(), QStringLiteral("&Encerrar"));
    EXPECT_TRUE(l.SpeedButton1->isEnabled());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Checks when a lot may be weighed under the traceability setting, R in the case names. With R at
// 1, a traced lot needs at least one slaughter record; without the setting no weighing is offered.
// Both ways of reaching the lot, a search and a row change, have to agree.
TEST_F(DemoListTest, DetailButtonFollowsTheTraceabilitySetting)
{
    const int lote = lotId("104");
    // One slaughter record for the lot whose id is put in for %1. Its presence is the single
    // difference between the second and the third case.
    const QString registro = QStringLiteral(
        "INSERT INTO vegra_pec.registro_abate (codigo_empresa, id_lote_abate, data_abate, sequencia_abate) "
        "VALUES (1, %1, current_date, 1)");
    // The cases build on each other, so their order counts. The first marks the lot as traced, the
    // second only raises the setting, the third adds the record, the fourth removes both the
    // record and the mark, and the last deletes the configuration row so that the setting reads as
    // null.
    struct Caso
    {
        const char* caso;
        QString preparo;
        bool habilitado;
    } casos[] = {
        {"R 0, traced",
         "UPDATE vegra.config_vegra SET utiliza_rastreabilidade = 0; "
         "UPDATE vegra_pec.lote_abate SET rastreado = 1 WHERE id_lote_abate = " +
             QString::number(lote),
         true},
        {"R 1, traced, nothing read", "UPDATE vegra.config_vegra SET utiliza_rastreabilidade = 1", false},
        {"R 1, traced, one record read", registro.arg(lote), true},
        {"R 1, not traced", "DELETE FROM vegra_pec.registro_abate; UPDATE vegra_pec.lote_abate SET rastreado = 0",
         true},
        {"R null", "DELETE FROM vegra.config_vegra", false},
    };
    TF_PesagemAbate& l = showList();
    for (const Caso& c : casos) {
        sql(c.preparo);
        // A search comes back to the lot it was on, so the list has to stand on 104 before
        // searching for the button to speak of that lot.
        selectLot("104");
        l.B_LocalizaClick();
        EXPECT_EQ(l.b_detalhe->isEnabled(), c.habilitado) << c.caso << " (search)";
        // Going to 103 and back makes the row really change; selecting 104 while already on it
        // would not test that path.
        selectLot("103");
        selectLot("104");
        EXPECT_EQ(l.b_detalhe->isEnabled(), c.habilitado) << c.caso << " (row change)";
        // On a row change a lot that may not be weighed offers the re-opening, which does nothing
        // while the lot is open.
        EXPECT_EQ(l.SpeedButton1->text(), c.habilitado ? QStringLiteral("&Encerrar") : QStringLiteral("Li&berar"))
            << c.caso;
        EXPECT_TRUE(l.SpeedButton1->isEnabled()) << c.caso;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A closed lot may be released until a settlement that is closed and not cancelled includes it.
// The button then stays visible with its caption but is disabled.
TEST_F(DemoListTest, ReopenButtonOffOnceAClosedSettlementIncludesTheLot)
{
    // Settlement 1 is closed but cancelled, 2 is open, and 3 is closed and valid. The lot starts
    // in 1 and 2 only. The single arg call fills both places where %1 stands.
    sql(QStringLiteral("INSERT INTO vegra_pec.acerto (id_acerto, codigo_empresa, encerrado, cancelado) VALUES "
                       "(1, 1, 1, 1), (2, 1, 0, 0), (3, 1, 1, 0);"
                       "INSERT INTO vegra_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (1, %1), (2, %1)")
            .arg(lotId("101")));
    TF_PesagemAbate& l = showList();
    selectLot("101");
    EXPECT_EQ(l.SpeedButton1->text(), QStringLiteral("Li&berar"));
    EXPECT_TRUE(l.SpeedButton1->isEnabled()) << "a cancelled or open settlement does not count";

    // Joining settlement 3 is the one change between the two checks, so it alone explains why the
    // button goes off.
    sql(QStringLiteral("INSERT INTO vegra_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (3, %1)")
            .arg(lotId("101")));
    // The list learns of the new row by searching again, since the row was written directly to the
    // database.
    l.B_LocalizaClick();
    EXPECT_EQ(currentLot(l), QStringLiteral("101"));
    EXPECT_EQ(l.SpeedButton1->text(), QStringLiteral("Li&berar"));
    EXPECT_FALSE(l.SpeedButton1->isEnabled());
}

// Takes one lot through closing and releasing with the same button. The audit trigger counts the
// row updates and keeps their transaction ids, so the test sees how the work was written and not
// just its final result.
TEST_F(DemoListTest, ClosingAndReopeningThroughTheButton)
{
    sql(QString::fromLatin1(kAuditTrigger));
    TF_PesagemAbate& l = showList();
    selectLot("104");

    // The answer has to be queued before the click, because the click runs the whole action,
    // question included, before it returns.
    dialogsScript->answer(Button::Yes);
    l.SpeedButton1->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(dialogsScript->texts(), QStringList{"Deseja Encerrar o Lote?"});
    EXPECT_FALSE(lotValue("104", "data_encerramento").isNull());
    EXPECT_EQ(lotValue("104", "usuario_encerramento").toString(), QStringLiteral("postgres"));
    EXPECT_FALSE(db->inTransaction());
    // One audit row means that the closing date and the user were written by a single update of
    // the lot's row.
    EXPECT_EQ(scalar("SELECT count(*) FROM public.auditoria").toInt(), 1);
    // The list searched again and stays on the lot.
    EXPECT_EQ(currentLot(l), QStringLiteral("104"));
    EXPECT_EQ(textColour(l, "104"), kGreen);
    EXPECT_EQ(l.SpeedButton1->text(), QStringLiteral("Li&berar"));
    EXPECT_FALSE(l.b_detalhe->isEnabled());

    // Forgets the first question, so that the texts compared below are those of the release alone.
    dialogsScript->clear();
    dialogsScript->answer(Button::Yes);
    l.SpeedButton1->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(dialogsScript->texts(), QStringList{"Deseja liberar essa pesagem?"});
    EXPECT_TRUE(lotValue("104", "data_encerramento").isNull());
    EXPECT_TRUE(lotValue("104", "usuario_encerramento").isNull());
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(scalar("SELECT count(*) FROM public.auditoria").toInt(), 2);
    // The count of 2 above alone would also fit two updates in one transaction. Two distinct ids
    // show that the closing was committed before the release began.
    EXPECT_EQ(scalar("SELECT count(DISTINCT txid) FROM public.auditoria").toInt(), 2) << "one transaction each";
    EXPECT_EQ(l.SpeedButton1->text(), QStringLiteral("&Encerrar"));
    EXPECT_TRUE(l.b_detalhe->isEnabled());
    EXPECT_EQ(dialogsScript->unexpected(), 0);
}

// Lot 104 is open and 101 is closed, so the loop declines both questions of the button, the
// closing and then the release.
TEST_F(DemoListTest, AnswerNoChangesNothing)
{
    sql(QString::fromLatin1(kAuditTrigger));
    TF_PesagemAbate& l = showList();
    for (const char* lote : {"104", "101"}) {
        selectLot(lote);
        dialogsScript->answer(Button::No);
        l.SpeedButton1->click();
    }
    EXPECT_EQ(dialogsScript->texts(), (QStringList{"Deseja Encerrar o Lote?", "Deseja liberar essa pesagem?"}));
    // Comparing the dates alone would miss an update that writes the same values back. The trigger
    // fires on those too, so zero rows means that no update took place.
    EXPECT_EQ(scalar("SELECT count(*) FROM public.auditoria").toInt(), 0);
    EXPECT_FALSE(db->inTransaction());
}

// Makes the database itself refuse the closing and checks that the list reports the error, ends
// its transaction and still offers to close the lot.
TEST_F(DemoListTest, AFailedClosingIsRolledBackWhole)
{
    // The trigger fires before an update that names data_encerramento and raises an exception, so
    // the statement fails inside the transaction of the closing. Updates of other columns are not
    // affected.
    sql(QStringLiteral(R"(
CREATE FUNCTION public.recusa() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION 'lote travado pelo teste';
END $$;
CREATE TRIGGER recusa BEFORE UPDATE OF data_encerramento ON vegra_pec.lote_abate
    FOR EACH ROW EXECUTE FUNCTION public.recusa();
)"));
    TF_PesagemAbate& l = showList();
    selectLot("104");
    dialogsScript->answer(Button::Yes);
    l.SpeedButton1->click();
    // An assertion and not an expectation, because the next line reads errors[0], which does not
    // exist if nothing was reported.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("lote travado pelo teste"))) << errors[0].toStdString();
    EXPECT_TRUE(lotValue("104", "data_encerramento").isNull());
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(l.SpeedButton1->text(), QStringLiteral("&Encerrar"));
}

// The integration is on for the day's lines and the service registered at the stand-in, without
// its weighing resource yet. The service accepts whatever it gets unless told otherwise.
void registraIntegracao(db::Database& db, ServicoStub& stub)
{
    // This is the answer to a path without one of its own. Result 1 counts as accepted; a test
    // that wants a refusal sets another answer for its path.
    stub.respostaPadrao({200, R"({"result":1,"status":"ok"})"});
    // The added 70000 keeps the integration's order number apart from the local one. Order 5003
    // becomes 75003, so a document carrying the wrong number can be told at once.
    db.execScript(QStringLiteral(
        "UPDATE vegra_pcp.linha_producao SET utiliza_integ_api_korbanel = 1; "
        "UPDATE vegra_pec.ordem_compra_gado SET id_ordem_compra_integracao = id_ordem_compra_gado + 70000"));
    db.exec(QStringLiteral("INSERT INTO vegra_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) "
                           "VALUES (40, 'KORBANELAPI', $1, 'estacao', 'segredo')"),
            {stub.url()});
}

// Refers to the service by id 40, the id registraIntegracao inserts, so it has to run after that
// function. Without this row the integration is in use but has no path to send weighings to.
const char kRecursoPesagens[] = "INSERT INTO vegra_mat.integracao_recurso (id_integracao_api, nome_recurso, "
                                "stored_procedure) VALUES (40, 'PesagemAbate', '/pesagens')";

// One integration log row as text: its outcome, the operation with the name of its key, and the
// key's value.
struct LogIntegracao
{
    QString situacao, identificador, chave;
};

// Reads the log in order of its ids, so tests can address an exchange by position, the first one
// at index 0.
std::vector<LogIntegracao> logsIntegracao(db::Database& db)
{
    std::vector<LogIntegracao> out;
    const db::Result r = db.exec(QStringLiteral("SELECT situacao, identificador, chave::text FROM "
                                                "vegra_mat.integracao_log ORDER BY id_integracao_log"));
    for (int i = 0; i < r.rowCount(); ++i)
        out.push_back({r.value(i, 0).toString(), r.value(i, 1).toString(), r.value(i, 2).toString()});
    return out;
}

// Releasing a lot also has to withdraw its weighings from the service. Two failures are tried on
// the same closed lot: no resource registered, then a refusal by the service. In both the release
// is undone and the operator gets one error.
TEST_F(DemoListTest, AFailedWithdrawalRollsTheReopeningBack)
{
    const auto servico = servicoEmPortaCurta();
    ServicoStub& stub = *servico;
    registraIntegracao(*db, stub);
    TF_PesagemAbate& l = showList();
    selectLot("101");
    dialogsScript->answer(Button::Yes);
    l.SpeedButton1->click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QStringLiteral("Recurso PesagemAbate não parametrizado na KorbanelAPI! Por forvor verifique"));
    EXPECT_FALSE(lotValue("101", "data_encerramento").isNull()) << "still closed";
    EXPECT_FALSE(db->inTransaction());
    // Without a registered resource the action fails before an exchange takes place, so there is
    // nothing to log.
    EXPECT_TRUE(logsIntegracao(*db).empty());

    // The service refuses the withdrawal: the lot stays closed, the refusal stays on record.
    sql(QString::fromLatin1(kRecursoPesagens));
    // Status 500 makes the withdrawal fail. The message expected below joins the fixed text, the
    // path and this body without separators.
    stub.responde("/pesagens", {500, "lote em uso"});
    selectLot("101");
    dialogsScript->answer(Button::Yes);
    l.SpeedButton1->click();
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[1], QStringLiteral("Erro na requisição/pesagenslote em uso"));
    EXPECT_FALSE(lotValue("101", "data_encerramento").isNull()) << "the re-opening is rolled back";
    EXPECT_FALSE(db->inTransaction());
    const auto logs = logsIntegracao(*db);
    // The log row is still there although the release was rolled back, so it can't be part of the
    // rolled back work. Keep it that way, or a refusal would leave no trace.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].situacao, QStringLiteral("Falha na Execução"));
    EXPECT_EQ(logs[0].identificador, QStringLiteral("excluirPesagensAbate (id_lote_abate)"));
    // The key logged is the lot's database id and not the number 101 that the operator sees.
    EXPECT_EQ(logs[0].chave, QString::number(lotId("101")));
    EXPECT_EQ(l.SpeedButton1->text(), QStringLiteral("Li&berar"));
}

// Follows lot 103 through three exchanges: a refused closing, an accepted closing and an accepted
// release. The requests and the log rows share the same positions, 0 to 2.
TEST_F(DemoListTest, ClosingAndReopeningSendAndWithdrawTheLotsWeighings)
{
    const auto servico = servicoEmPortaCurta();
    ServicoStub& stub = *servico;
    registraIntegracao(*db, stub);
    sql(QString::fromLatin1(kRecursoPesagens));
    // Refused through the body: the status is 200 but the result is 0. The answer serves one
    // request, after which the default with result 1 applies, so the second closing succeeds
    // without further preparation.
    stub.respondeUmaVez("/pesagens", {200, R"({"result":0,"status":"Pesagens recusadas"})"});
    TF_PesagemAbate& l = showList();
    selectLot("103");

    // Refused: the closing is undone, its log row is kept.
    dialogsScript->answer(Button::Yes);
    l.SpeedButton1->click();
    // The status text of the service reaches the operator unchanged.
    EXPECT_EQ(errors, QStringList{"Pesagens recusadas"});
    EXPECT_TRUE(lotValue("103", "data_encerramento").isNull());
    EXPECT_FALSE(db->inTransaction());
    ASSERT_EQ(logsIntegracao(*db).size(), 1u);
    EXPECT_EQ(logsIntegracao(*db)[0].situacao, QStringLiteral("Falha na Execução"));

    // Accepted: closed, and the document carries the closing made in the same transaction.
    errors.clear();
    selectLot("103");
    dialogsScript->answer(Button::Yes);
    l.SpeedButton1->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_FALSE(lotValue("103", "data_encerramento").isNull());
    auto recebidos = stub.recebidos("/pesagens");
    // The refused request was received as well, so the accepted one is at index 1.
    ASSERT_EQ(recebidos.size(), 2);
    EXPECT_EQ(recebidos[1].metodo, "PUT");
    EXPECT_TRUE(recebidos[1].corpo.contains("\"data_encerramento\":\"")) << recebidos[1].corpo.toStdString();
    // The number sent is the integration's: 5003 plus the 70000 added by registraIntegracao.
    EXPECT_TRUE(recebidos[1].corpo.contains("\"id_ordem_compra_integracao\":75003"));

    selectLot("103");
    dialogsScript->answer(Button::Yes);
    l.SpeedButton1->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_TRUE(lotValue("103", "data_encerramento").isNull());
    recebidos = stub.recebidos("/pesagens");
    ASSERT_EQ(recebidos.size(), 3);
    // The method tells the two operations apart, as both use the same path: PUT sends the
    // weighings, POST withdraws them.
    EXPECT_EQ(recebidos[2].metodo, "POST");
    // Compared byte for byte, CR LF line ends and the two spaces of indentation included. The
    // withdrawal carries just the lot's id.
    EXPECT_EQ(recebidos[2].corpo, QStringLiteral("{\r\n  \"id_lote_abate\":%1\r\n}").arg(lotId("103")).toUtf8());

    const auto logs = logsIntegracao(*db);
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[1].situacao, QStringLiteral("Executada"));
    EXPECT_EQ(logs[1].identificador, QStringLiteral("enviarPesagensAbate (id_lote_abate)"));
    EXPECT_EQ(logs[2].situacao, QStringLiteral("Executada"));
    EXPECT_EQ(logs[2].identificador, QStringLiteral("excluirPesagensAbate (id_lote_abate)"));
}

// With the line in offline mode a closing must not wait for the service: the lot closes, no
// request goes out, and the log keeps the document.
TEST_F(DemoListTest, AnOfflineLineClosesWithAnOfflineLogRow)
{
    const auto servico = servicoEmPortaCurta();
    ServicoStub& stub = *servico;
    registraIntegracao(*db, stub);
    sql(QString::fromLatin1(kRecursoPesagens));
    sql(QStringLiteral("UPDATE vegra_pcp.linha_producao SET modo_operacao_integracao = 1"));
    TF_PesagemAbate& l = showList();
    selectLot("104");
    dialogsScript->answer(Button::Yes);
    l.SpeedButton1->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_FALSE(lotValue("104", "data_encerramento").isNull()) << "committed";
    // Called without a path, so it covers the requests of all paths.
    EXPECT_TRUE(stub.recebidos().isEmpty());
    const db::Result log = db->exec(QStringLiteral(
        "SELECT situacao, json_envio, json_retorno, id_korbanelapi_contingencia FROM vegra_mat.integracao_log"));
    ASSERT_EQ(log.rowCount(), 1);
    EXPECT_EQ(log.value(0, 0).toString(), QStringLiteral("Offline"));
    // The log row holds the document that was not sent, while the reply below is empty because
    // there was none.
    EXPECT_TRUE(log.value(0, 1).toString().startsWith(QStringLiteral("{\r\n  \"cnpj\":[")));
    EXPECT_TRUE(log.value(0, 2).toString().isEmpty());
    // A null converts to 0 here, so this accepts both a null and a zero contingency id.
    EXPECT_EQ(log.value(0, 3).toInt(), 0) << "no contingency open";
}

// The integration needs both a registered service and a line that uses it. One of the two is
// missing in each case, and closing and releasing then work as if there were no integration.
TEST_F(DemoListTest, NoIntegrationInUseClosesAndReopensWithoutALogRow)
{
    struct Caso
    {
        const char* caso;
        const char* preparo;
    } casos[] = {
        {"service not registered, lines flagged on",
         "UPDATE vegra_pcp.linha_producao SET utiliza_integ_api_korbanel = 1; "
         "UPDATE vegra_pec.ordem_compra_gado SET id_ordem_compra_integracao = id_ordem_compra_gado"},
        {"service registered, lines flagged off",
         "UPDATE vegra_pcp.linha_producao SET utiliza_integ_api_korbanel = 0; "
         "INSERT INTO vegra_mat.integracao_api (nome, url) VALUES ('KORBANELAPI', 'http://127.0.0.1:9')"},
    };
    // One list serves both cases, so a change of the flag or of the registration has to take
    // effect without showing the list again.
    TF_PesagemAbate& l = showList();
    for (const Caso& c : casos) {
        sql(QString::fromUtf8(c.preparo));
        selectLot("103");
        dialogsScript->answer(Button::Yes);
        l.SpeedButton1->click();
        EXPECT_FALSE(lotValue("103", "data_encerramento").isNull()) << c.caso;
        // The second answer and click release the lot again, which leaves it open for the next
        // case.
        dialogsScript->answer(Button::Yes);
        l.SpeedButton1->click();
        EXPECT_TRUE(lotValue("103", "data_encerramento").isNull()) << c.caso;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // Checked once after the loop, so it covers the four actions of both cases together.
    EXPECT_EQ(scalar("SELECT count(*) FROM vegra_mat.integracao_log").toInt(), 0);
}

// The traceability service registered at url, its barcode request at codigos.
void registraEcotrace(db::Database& base, const QString& url, const QString& codigos)
{
    base.exec(QStringLiteral("INSERT INTO vegra_mat.integracao_api (nome, url, usuario, senha) "
                             "VALUES ('ECOTRACE', $1, 'ana@frigo.com', 'segredo')"),
              {url});
    // The id is taken from the table without a condition, so each registered service would get
    // this resource. Call this function only while no other service is registered, as its two
    // tests do.
    base.exec(QStringLiteral("INSERT INTO vegra_mat.integracao_recurso (id_integracao_api, nome_recurso, "
                             "stored_procedure) SELECT id_integracao_api, 'SolicitaCodigoBarras', $1 "
                             "FROM vegra_mat.integracao_api"),
              {codigos});
}

// Closing a lot asks the traceability service for the barcode of each side of each slaughter
// record and stores them with the closure. An address that cannot be used fails the closure, which
// is rolled back. A service that hands out no barcode does not: the lot closes, the operator reads
// which sides have none, every exchange is in the integration log and those sides are kept.
TEST_F(DemoListTest, ClosingWithTheTraceabilityServiceRegistered)
{
    ServicoStub stub;
    stub.responde("/Ecotrace/Autenticacao", {200, R"({"token":"t1"})"});
    stub.responde("/codigos", {200, R"({"success":true,"msg":{"dt_abate":"2024-05-03T00:00:00","cod_barra":"789",)"
                                    R"("nr_lado":1}})"});
    // The expected text comes from the function that checks addresses, so the test does not hold a
    // second copy of its wording.
    const QString semPorta =
        integracoes::problemaEnderecoBase(QStringLiteral("https://ecotrace.invalid"), QStringLiteral("ECOTRACE"));
    // The numbers follow from two slaughter records with two sides each, so four sides in all.
    // They end up either as stored barcodes or as sides kept without one, unless the closing
    // fails; then both counts are 0.
    struct Caso
    {
        const char* caso;
        QString url;
        QString erro;  // not empty: the closure fails with it
        int pedidos;   // barcode requests made
        int codigos;   // barcodes stored
        int registros; // integration log rows
        int semCodigo; // sides kept without a barcode
    } casos[] = {
        {"service answers", stub.url(), QString(), 4, 4, 4, 0},
        {"no port", "https://ecotrace.invalid", semPorta, 0, 0, 0, 0},
        {"no address", "", "Atenção! URL não informada na API ECOTRACE", 0, 0, 0, 0},
        // Three tries of the first side, then the walk stops: all four sides are without one.
        {"service refuses the login", stub.url(), QString(), 0, 0, 3, 4},
    };
    // Sequences 41 and 42 give the sides 41/1, 41/2, 42/1 and 42/2, the order in which the message
    // further down lists them.
    sql(QStringLiteral("INSERT INTO vegra_pec.registro_abate (codigo_empresa, id_lote_abate, data_abate, "
                       "sequencia_abate) VALUES (1, %1, current_date, 41), (1, %1, current_date, 42)")
            .arg(lotId("103")));
    for (const Caso& c : casos) {
        errors.clear();
        // Forgets the requests received so far but keeps the answers set above, so the number of
        // requests belongs to this case alone.
        stub.esquece();
        dialogsScript->clear();
        // The refusal replaces the login answer for good, so this case has to stay the last one.
        if (QLatin1String(c.caso) == QLatin1String("service refuses the login"))
            stub.responde("/Ecotrace/Autenticacao", {401, R"({"error":"negado"})"});
        // Brings back the same start for each case: no service, no log, no barcodes stored or
        // missing, and lot 103 open. The slaughter records stay, as all the cases need them.
        sql(QStringLiteral("DELETE FROM vegra_mat.integracao_log; DELETE FROM vegra_mat.integracao_recurso; "
                           "DELETE FROM vegra_mat.integracao_api; DELETE FROM vegra_pec.carcaca_pesagem_ecotrace; "
                           "DELETE FROM vegra_pec.lado_sem_codigo_barras; "
                           "UPDATE vegra_pec.lote_abate SET data_encerramento = NULL WHERE numero_lote = '103'"));
        registraEcotrace(*db, c.url, stub.url() + QStringLiteral("/codigos"));
        TF_PesagemAbate& l = showList();
        selectLot("103");
        dialogsScript->answer(Button::Yes);
        l.SpeedButton1->click();
        EXPECT_FALSE(db->inTransaction()) << c.caso;
        EXPECT_EQ(stub.recebidos("/codigos").size(), c.pedidos) << c.caso;
        // In the two address cases the zeros also show that the rollback left nothing behind.
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM vegra_pec.carcaca_pesagem_ecotrace")).toInt(), c.codigos)
            << c.caso;
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM vegra_mat.integracao_log")).toInt(), c.registros)
            << c.caso;
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM vegra_pec.lado_sem_codigo_barras")).toInt(), c.semCodigo)
            << c.caso;
        if (c.erro.isEmpty()) {
            EXPECT_TRUE(errors.isEmpty()) << c.caso << ": " << errors.join('\n').toStdString();
            EXPECT_FALSE(lotValue("103", "data_encerramento").isNull()) << c.caso;
            // The query holds one record per side, whether or not its barcode was obtained, so it
            // has 4 in both cases that close the lot.
            EXPECT_EQ(l.Q_SolicitaCodigoBarras->recordCount(), 4) << c.caso;
        } else {
            EXPECT_EQ(errors, QStringList{c.erro}) << c.caso;
            EXPECT_TRUE(lotValue("103", "data_encerramento").isNull()) << c.caso << ": rolled back";
        }
        // The notice about missing barcodes comes after the closing, so it is the last dialog. The
        // check for an empty list is needed because last() may not be called on one.
        const QString ultima = dialogsScript->texts().isEmpty() ? QString() : dialogsScript->texts().last();
        if (c.semCodigo > 0) {
            EXPECT_TRUE(ultima.startsWith(QStringLiteral("O lote foi encerrado, mas o ECOTRACE não forneceu o código "
                                                         "de barras de 4 lado(s) (sequência/lado): 41/1, 41/2, 42/1, "
                                                         "42/2.")))
                << ultima.toStdString();
            EXPECT_TRUE(ultima.contains(QStringLiteral("log de integração"))) << ultima.toStdString();
        } else {
            // A closing that obtained all its barcodes, or that failed, must not tell the operator
            // about missing ones.
            EXPECT_FALSE(ultima.contains(QStringLiteral("ECOTRACE não forneceu"))) << c.caso;
        }
        if (QLatin1String(c.caso) == QLatin1String("service answers")) {
            // The first request is for side 1 of sequence 41, with the date of the slaughter
            // record in ISO form and the lot's visible number instead of its id.
            EXPECT_EQ(stub.recebidos("/codigos")[0].consulta,
                      QStringLiteral("in_dt_abate=%1&in_nr_sequencial=41&in_nr_lote_abate=103&in_nr_lado=1")
                          .arg(QDate::currentDate().toString(Qt::ISODate))
                          .toLatin1());
        }
    }
}

// A lot closed while the service was down: "Solicitar Códigos" asks again for exactly the sides
// without a barcode, logs each exchange like the first, and forgets the sides it obtained.
TEST_F(DemoListTest, AClosedLotsMissingBarcodesAreAskedForAgain)
{
    ServicoStub stub;
    // The login is refused at first, which lets the lot close with all four sides left without a
    // barcode.
    stub.responde("/Ecotrace/Autenticacao", {401, R"({"error":"negado"})"});
    stub.responde("/codigos", {200, R"({"success":true,"msg":{"dt_abate":"2024-05-03T00:00:00","cod_barra":"789",)"
                                    R"("nr_lado":1}})"});
    sql(QStringLiteral("INSERT INTO vegra_pec.registro_abate (codigo_empresa, id_lote_abate, data_abate, "
                       "sequencia_abate) VALUES (1, %1, current_date, 41), (1, %1, current_date, 42)")
            .arg(lotId("103")));
    registraEcotrace(*db, stub.url(), stub.url() + QStringLiteral("/codigos"));
    TF_PesagemAbate& l = showList();
    selectLot("103");
    // The button is shown because the service is registered; whether it can be used depends on the
    // lot being closed.
    EXPECT_TRUE(l.btnSolicitaCodigos->isVisible());
    EXPECT_FALSE(l.btnSolicitaCodigos->isEnabled()) << "an open lot asks at its closure";
    dialogsScript->answer(Button::Yes);
    l.SpeedButton1->click();
    ASSERT_FALSE(lotValue("103", "data_encerramento").isNull());
    // The precondition of the second half: two records with two sides each are waiting to be asked
    // for again.
    ASSERT_EQ(scalar(QStringLiteral("SELECT count(*) FROM vegra_pec.lado_sem_codigo_barras")).toInt(), 4);

    // The service is back.
    stub.responde("/Ecotrace/Autenticacao", {200, R"({"token":"t1"})"});
    // Drops the earlier requests from the count, so the 4 expected below are those of the second
    // attempt.
    stub.esquece();
    dialogsScript->clear();
    selectLot("103");
    ASSERT_TRUE(l.btnSolicitaCodigos->isEnabled());
    dialogsScript->answer(Button::Yes);
    l.btnSolicitaCodigos->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(stub.recebidos("/codigos").size(), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM vegra_pec.carcaca_pesagem_ecotrace")).toInt(), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM vegra_pec.lado_sem_codigo_barras")).toInt(), 0);
    // Counts the successful exchanges only, since the rows of the refused login at the closing are
    // still in the log.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM vegra_mat.integracao_log WHERE situacao = 'Executada'"))
                  .toInt(),
              4);
    EXPECT_EQ(dialogsScript->texts(),
              (QStringList{QStringLiteral("Solicitar ao ECOTRACE o código de barras de 4 lado(s) sem código?"),
                           QStringLiteral("Códigos de barras obtidos para todos os lados do lote.")}));

    // Nothing is left to ask for.
    dialogsScript->clear();
    // No answer is scripted, because with no side missing the button informs the operator without
    // asking anything.
    l.btnSolicitaCodigos->click();
    EXPECT_EQ(dialogsScript->texts(),
              QStringList{QStringLiteral("Todos os lados deste lote já têm o código de barras do ECOTRACE.")});
    // Still the 4 requests from before, so the second click did not contact the service.
    EXPECT_EQ(stub.recebidos("/codigos").size(), 4);
}

// The list shares its connection with the host. If a transaction is already open, the closing has
// to work inside it and leave the decision to whoever started it.
TEST_F(DemoListTest, ATransactionTheHostHoldsStaysTheHosts)
{
    TF_PesagemAbate& l = showList();
    selectLot("104");
    // Opened on the same connection the list uses, before the click, as a host in the middle of
    // its own work would have it.
    db->startTransaction();
    dialogsScript->answer(Button::Yes);
    l.SpeedButton1->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_TRUE(db->inTransaction()) << "neither committed nor rolled back by the list";
    EXPECT_FALSE(lotValue("104", "data_encerramento").isNull());
    // Undoing the outer transaction takes the closing with it, which proves that the update was
    // made inside it and not committed separately.
    db->rollback();
    EXPECT_TRUE(lotValue("104", "data_encerramento").isNull());
}

// A lot that came from the integration can't be released here. The refusal comes after the
// operator has answered Yes, so two dialogs are expected.
TEST_F(DemoListTest, ReopeningAnApiLotIsRefusedAfterTheQuestion)
{
    sql(QString::fromLatin1(kAuditTrigger));
    sql(QStringLiteral("UPDATE vegra_pec.lote_abate SET id_lote_abate_integra = 900 WHERE id_lote_abate = %1")
            .arg(lotId("101")));
    // Marking the lot above was itself an update and left an audit row. The table is emptied so
    // that the later count covers the click alone.
    sql(QStringLiteral("TRUNCATE public.auditoria"));
    TF_PesagemAbate& l = showList();
    selectLot("101");
    dialogsScript->answer(Button::Yes);
    l.SpeedButton1->click();
    // Both requests are read by index below, so the test stops here if one is missing.
    ASSERT_EQ(dialogsScript->requests().size(), 2);
    EXPECT_EQ(dialogsScript->requests()[0].text, QStringLiteral("Deseja liberar essa pesagem?"));
    EXPECT_EQ(
        dialogsScript->requests()[1].text,
        QStringLiteral("Atenção! Não é possível reabrir o Lote pois o mesmo foi originado da API de Integração."));
    EXPECT_EQ(dialogsScript->requests()[1].icon, Icon::Error);
    EXPECT_FALSE(lotValue("101", "data_encerramento").isNull());
    EXPECT_EQ(scalar("SELECT count(*) FROM public.auditoria").toInt(), 0) << "nothing changed";
    EXPECT_FALSE(db->inTransaction());
    EXPECT_TRUE(errors.isEmpty());
}

// These refusals need no decision from the operator: a click brings one message, without the
// question first, and the lot stays closed.
TEST_F(DemoListTest, ReopeningRefusedBeforeTheQuestion)
{
    const QString lote = QString::number(lotId("101"));
    // The cases run in order on the same database. The second deletes the employees the first one
    // changed, so the third has to insert one with the permission before it can test the release
    // for invoicing. An empty title means that the title is not checked.
    struct Caso
    {
        const char* caso;
        QString preparo;
        QString texto;
        Icon icone;
        QString titulo;
    } casos[] = {
        {"no permission", "UPDATE vegra_rh.funcionario SET permite_liberar_pes_carcaca = 0",
         "Usuário não tem permissão para liberação de pesagem!", Icon::Information, QString()},
        {"no employee record", "DELETE FROM vegra_rh.funcionario",
         "Usuário não tem permissão para liberação de pesagem!", Icon::Information, QString()},
        {"released for invoicing",
         "INSERT INTO vegra_rh.funcionario (nome, username, permite_liberar_pes_carcaca) VALUES ('Op', 'POSTGRES', 1); "
         "UPDATE vegra_pec.lote_abate SET data_liberacao_fat = localtimestamp WHERE id_lote_abate = " +
             lote,
         "Atenção!\nEste Lote já foi liberado para o Faturamento, portanto não pode ser alterado.\nPara alterá-lo, "
         "é preciso Desfazer a Liberação da Ordem de Compra para o Faturamento.",
         Icon::Warning, "Atenção"},
    };
    TF_PesagemAbate& l = showList();
    for (const Caso& c : casos) {
        sql(c.preparo);
        // The data was changed behind the list's back, so a search reads it again before the
        // click.
        l.B_LocalizaClick();
        selectLot("101");
        dialogsScript->clear();
        l.SpeedButton1->click();
        // Exactly one dialog shows that the question was not asked. No answer is scripted for that
        // reason.
        ASSERT_EQ(dialogsScript->requests().size(), 1) << c.caso;
        EXPECT_EQ(dialogsScript->requests()[0].text, c.texto) << c.caso;
        EXPECT_EQ(dialogsScript->requests()[0].icon, c.icone) << c.caso;
        if (!c.titulo.isEmpty()) {
            EXPECT_EQ(dialogsScript->requests()[0].title, c.titulo) << c.caso;
        }
        EXPECT_FALSE(lotValue("101", "data_encerramento").isNull()) << c.caso;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Between the search and the answer another station may change the lot, so the release has to
// check again before writing. Each case makes such a change while the list still shows the old
// state.
TEST_F(DemoListTest, ReopeningLooksAgainAtTheLockedLot)
{
    // What changed after the list's last search: the list still offers the re-opening.
    const QString lote = QString::number(lotId("101"));
    struct Caso
    {
        const char* caso;
        QString mudanca;
        QString texto; // empty: nothing to tell, nothing to do
    } casos[] = {
        {"permission withdrawn", "UPDATE vegra_rh.funcionario SET permite_liberar_pes_carcaca = 0",
         "Usuário não tem permissão para liberação de pesagem!"},
        {"settlement closed",
         "INSERT INTO vegra_pec.acerto (id_acerto, codigo_empresa, encerrado) VALUES (9, 1, 1); "
         "INSERT INTO vegra_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (9, " +
             lote + ")",
         "Atenção! Não é possível reabrir o Lote pois ele está incluído em um Acerto encerrado."},
        {"re-opened by another station",
         "UPDATE vegra_pec.lote_abate SET data_encerramento = NULL WHERE id_lote_abate = " + lote, QString()},
    };
    sql(QString::fromLatin1(kAuditTrigger));
    for (const Caso& c : casos) {
        // Undoes the previous case: the permission is given back, the lot leaves the settlement,
        // and it is closed again. Settlement 9 itself may remain, since without the link it does
        // not concern the lot.
        sql(QStringLiteral("UPDATE vegra_rh.funcionario SET permite_liberar_pes_carcaca = 1; DELETE FROM "
                           "vegra_pec.acerto_lote; UPDATE vegra_pec.lote_abate SET data_encerramento = localtimestamp "
                           "WHERE id_lote_abate = ") +
            lote);
        TF_PesagemAbate& l = showList();
        selectLot("101");
        // Confirms that the list offers the release before the change; otherwise the click would
        // not reach the second check.
        ASSERT_EQ(l.SpeedButton1->text(), QStringLiteral("Li&berar")) << c.caso;
        ASSERT_TRUE(l.SpeedButton1->isEnabled()) << c.caso;
        // Kept to compare the exact moment later. A lot released and closed again would also have
        // a date, but a different one.
        const QVariant antes = lotValue("101", "data_encerramento");
        // No search follows on purpose, so the list goes into the click with stale data.
        sql(c.mudanca);
        // Emptied after the change, because in the last case the change is itself an update of the
        // lot and would be counted.
        sql(QStringLiteral("TRUNCATE public.auditoria"));
        dialogsScript->clear();
        dialogsScript->answer(Button::Yes);
        l.SpeedButton1->click();
        QStringList esperados{"Deseja liberar essa pesagem?"};
        if (!c.texto.isEmpty())
            esperados << c.texto;
        EXPECT_EQ(dialogsScript->texts(), esperados) << c.caso;
        EXPECT_EQ(scalar("SELECT count(*) FROM public.auditoria").toInt(), 0) << c.caso << ": nothing written";
        EXPECT_FALSE(db->inTransaction()) << c.caso;
        // Where another station has released the lot, the date is null by now and no longer equals
        // the saved one, so this case is left out.
        if (!c.texto.isEmpty()) {
            EXPECT_EQ(lotValue("101", "data_encerramento"), antes) << c.caso;
        }
        // The list shows what the database holds now.
        EXPECT_EQ(l.SpeedButton1->text(), lotValue("101", "data_encerramento").isNull() ? QStringLiteral("&Encerrar")
                                                                                        : QStringLiteral("Li&berar"))
            << c.caso;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Calls the method directly, because for an open lot the button would start the closing instead.
// The method itself has to notice that there is nothing to release and return without a dialog.
TEST_F(DemoListTest, ReopeningAnOpenLotDoesNothing)
{
    sql(QString::fromLatin1(kAuditTrigger));
    TF_PesagemAbate& l = showList();
    selectLot("104");
    l.LiberaLote();
    EXPECT_TRUE(dialogsScript->requests().isEmpty());
    EXPECT_EQ(scalar("SELECT count(*) FROM public.auditoria").toInt(), 0);
    EXPECT_FALSE(db->inTransaction());
}

// With no row in the grid the button stays enabled, so the question is still asked. The missing
// lot is noticed after the Yes and answered with a warning.
TEST_F(DemoListTest, ClosingAnEmptyListWarnsAndCallsNothing)
{
    sql(QString::fromLatin1(kAuditTrigger));
    TF_PesagemAbate& l = showList();
    // A day before the demo data, so the search finds no lots.
    l.AdrockDateTimeEdit1->setDate(QDate(2001, 2, 3));
    ASSERT_EQ(l.DS_PesagemCarcaca->rowCount(), 0);
    dialogsScript->answer(Button::Yes);
    l.SpeedButton1->click();
    EXPECT_EQ(dialogsScript->texts(),
              (QStringList{"Deseja Encerrar o Lote?", "Verifique se a Grid Existe Dados, e Encerre o Lote Novamente"}));
    EXPECT_EQ(dialogsScript->requests()[1].icon, Icon::Warning);
    EXPECT_EQ(scalar("SELECT count(*) FROM public.auditoria").toInt(), 0);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_TRUE(errors.isEmpty());
}

// Two parameters contradict each other: reclassification by half carcass is on while the check of
// the animal as a whole is off. The list then explains the conflict and closes itself.
TEST_F(DemoListTest, ConflictingClassificationParametersCloseTheList)
{
    sql(QStringLiteral("UPDATE vegra_pec.parametros SET utiliza_desclassificacao_banda = 1, "
                       "valida_classif_final_banda = 0"));
    TF_PesagemAbate& l = showList();
    ASSERT_EQ(dialogsScript->requests().size(), 1);
    EXPECT_EQ(dialogsScript->requests()[0].text,
              QStringLiteral("Operação não permitida! O sistema está configurado para utilizar Desclassificação de "
                             "Animais por Banda e o Parâmetro \"Garantir a Classificação do Animal como um Todo\" "
                             "está desativado!"));
    EXPECT_EQ(dialogsScript->requests()[0].icon, Icon::Information);
    // Lets pending events run first, so that a close requested while the window was being shown
    // has taken effect.
    QCoreApplication::processEvents();
    EXPECT_FALSE(l.isVisible());
    EXPECT_TRUE(errors.isEmpty());
}

// Opens the weighing screen by a double click and inspects it from inside the dialog script, which
// takes the operator's place while the screen is open. Afterwards the list has to show what was
// weighed there.
TEST_F(DemoListTest, OpensTheWeighingScreenOfTheLotAndSearchesAfterwards)
{
    sql(QStringLiteral("UPDATE vegra_pcp.parametro_balanca SET terminal_dif = 1"));
    TF_PesagemAbate& l = showList();
    selectLot("104");
    EXPECT_EQ(l.VerificaEstacaoDIF(), 1);
    // The pointer turns null when the dialog is destroyed, which lets the test check its release
    // without touching freed memory.
    QPointer<QDialog> aberta;
    dialogsScript->answerScreen([&](QDialog& d) {
        aberta = &d;
        auto* detalhe = qobject_cast<TF_PesagemAbateDetalhe*>(&d);
        // An expectation with a return below it, because a fatal assertion can't be used in a
        // function that returns a value.
        EXPECT_NE(detalhe, nullptr);
        if (!detalhe)
            return 0;
        EXPECT_EQ(detalhe->windowTitle(), QStringLiteral("Detalhes da Pesagem da Carcaça "));
        EXPECT_TRUE(detalhe->windowState().testFlag(Qt::WindowMaximized));
        // Carries the terminal setting of the station into the weighing screen; it is true because
        // of the update at the start of the test.
        EXPECT_TRUE(detalhe->VerificaTerminalDIF);
        // The slaughter date of the lot with the time at midnight.
        EXPECT_EQ(detalhe->DataAbateEcoTrace, QDateTime(QDate::currentDate(), QTime(0, 0)));
        EXPECT_TRUE(detalhe->Q_Enderecamento->isOpen());
        EXPECT_EQ(detalhe->Q_Enderecamento->recordCount(), 7);
        // A carcass weighed meanwhile.
        sql(QStringLiteral("INSERT INTO vegra_pec.carcaca_pesagem (id_lote_abate, carcaca1, carcaca2, peso1, peso2) "
                           "VALUES (%1, 1, 2, 120.5, 118.0)")
                .arg(lotId("104")));
        return 0;
    });
    // Row 3 is lot 104 in the order by number. The signal is emitted by hand in place of a real
    // double click.
    emit l.DBGrid1->doubleClicked(l.DS_PesagemCarcaca->index(3, 0));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    ASSERT_EQ(dialogsScript->requests().size(), 1);
    EXPECT_EQ(dialogsScript->requests()[0].kind, Kind::ModalScreen);
    EXPECT_TRUE(aberta.isNull()) << "released when it closes";
    EXPECT_EQ(currentLot(l), QStringLiteral("104"));
    // Lot 104 had no colour before. Red shows that the list has read the carcass inserted while
    // the screen was open.
    EXPECT_EQ(textColour(l, "104"), kRed) << "the list searched again";

    // A closed lot has no weighing screen.
    selectLot("101");
    dialogsScript->clear();
    // A click on a disabled button has no effect, so the method is called directly as well to test
    // its own check for a closed lot.
    l.b_detalhe->click();
    l.AbreDetalhe();
    EXPECT_TRUE(dialogsScript->requests().isEmpty());
}

// The weighing screen needs a production store on the line and room in its chambers. If either is
// missing, a message takes its place and no screen is created.
TEST_F(DemoListTest, WeighingScreenRefusedWithoutStoreOrAddresses)
{
    // The first case leaves the chambers without capacity, and the second one keeps them so. The
    // missing store is reported there, so it is looked at before the room in the chambers.
    struct Caso
    {
        const char* caso;
        const char* preparo;
        QString texto;
        Icon icone;
    } casos[] = {
        {"no room left in the chambers", "UPDATE vegra_mat.camara SET capacidade = 0",
         "É necessário cadastrar o Endereçamento para o Almoxarifado 10 e informar a Capacidade para cada Câmara "
         "pertencente ao Endereço!",
         Icon::Warning},
        {"line without production store", "UPDATE vegra_pcp.linha_producao SET codigo_almoxarifado_producao = NULL",
         "É necessário informar o Almoxarifado de Produção no Cadastro de Linha de Produção! ", Icon::Error},
    };
    for (const Caso& c : casos) {
        sql(QString::fromUtf8(c.preparo));
        // Shows a new list for each case, so it starts from the parameters just changed.
        TF_PesagemAbate& l = showList();
        selectLot("104");
        dialogsScript->clear();
        l.b_detalhe->click();
        ASSERT_EQ(dialogsScript->requests().size(), 1) << c.caso;
        EXPECT_EQ(dialogsScript->requests()[0].text, c.texto) << c.caso;
        EXPECT_EQ(dialogsScript->requests()[0].icon, c.icone) << c.caso;
        // The screen would be a child of the list, so a search among the children finds one that
        // was created but not shown.
        EXPECT_TRUE(l.findChildren<TF_PesagemAbateDetalhe*>().isEmpty()) << c.caso;
    }
    // Addresses from the final classification need no room check here.
    sql(QStringLiteral("UPDATE vegra_pcp.linha_producao SET codigo_almoxarifado_producao = 10; "
                       "UPDATE vegra_pec.parametros SET utiliza_end_class_final = 1"));
    // The chambers still have a capacity of 0 from the first case. That the screen opens now shows
    // that the room is not checked under this setting.
    TF_PesagemAbate& l = showList();
    selectLot("104");
    dialogsScript->clear();
    dialogsScript->answerScreen([](QDialog&) { return 0; });
    l.b_detalhe->click();
    ASSERT_EQ(dialogsScript->requests().size(), 1);
    EXPECT_EQ(dialogsScript->requests()[0].kind, Kind::ModalScreen);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

} // namespace
