// Rendering ("Gra&xaria") on the weighing screen: the animal found by its slaughter badge and stored
// as a carcass without weights, and the lot's rendering head counts, on the demo plant.
#include "data/data_base.h"
#include "data/database.h"
#include "data/date_format.h"
#include "data/guard.h"
#include "data/query.h"
#include "data/query_model.h"
#include "lots/tf_pesagemabate.h"
#include "screens/base/dialogs.h"
#include "screens/base/pesquisa_global5.h"
#include "support/run_until.h"
#include "support/pseudo_terminal.h"
#include "support/weighing_fixture.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/graxaria.h"
#include "devices/leitor_codigo_barras.h"
#include "weighing/tf_pesagemabatedetalhe.h"
#include "weighing/tf_pesagemabatedetalhegraxaria.h"
#include "weighing/tf_pesagemabatequantidadegraxaria.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QSerialPort>
#include <QTableView>
#include <QToolButton>
#include <pty.h>
#include <unistd.h>

namespace {

// Lot 103 of the demo (id 3): 15 heads of BOI, 6 carcasses weighed (numbers 1 to 12), open.
const QString kLote = QStringLiteral("103");
// Primary key of the same lot. Screens are opened by the number in kLote while the SQL uses this
// key, so the two must change together.
constexpr int kIdLote = 3;

// Shared steps for the rendering tests on top of WeighingTest, whose db, list, errors and
// dialogsScript they use. A test sets the configuration, opens the lot with abre, picks a
// destination where it matters, and queues its dialog answers before pressing the button that
// opens the dialog.
class GraxariaTest : public WeighingTest
{
protected:
    // The weighing of a lot opened with "&Abrir Pesagem" in manual mode.
    TF_PesagemAbateDetalhe& abre(const QString& lote = kLote)
    {
        // The automatic box is cleared before the button's handler runs, because the handler is
        // what opens the weighing. The check afterwards is an EXPECT, since ASSERT only compiles
        // in functions that return void and this one returns the screen.
        TF_PesagemAbateDetalhe& t = showScreen(lote);
        t.CheckBox2->setChecked(false);
        station::guard([&] { t.SpeedButton1Click(); });
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        return t;
    }

    // Selects by the visible text. findText gives -1 for an unknown name, which the ASSERT
    // reports, but a failed ASSERT leaves only this helper and the calling test goes on.
    static void escolheDestino(TF_PesagemAbateDetalhe& t, const QString& destino)
    {
        const int i = t.DBLookupComboBox2->findText(destino);
        ASSERT_GE(i, 0) << destino.toStdString();
        t.DBLookupComboBox2->setCurrentIndex(i);
    }

    // Has no WHERE, so every configuration row changes. The tests call it before abre, so the
    // screen opens with the setting already stored.
    void usaRastreabilidade(bool sim)
    {
        sql(QStringLiteral("UPDATE vegra.config_vegra SET utiliza_rastreabilidade = %1").arg(sim ? 1 : 0));
    }

    // A slaughter record of today, classified, with its badge; linked to a carcass when given.
    int registro(int idLote, const QString& cracha, int sequencia, QVariant carcaca = QVariant(),
                 const QString& data = QStringLiteral("current_date"))
    {
        // The date goes into the SQL text through %1 so that the server evaluates an expression
        // such as "current_date - 1"; a bound parameter would arrive as a plain value. Lot,
        // sequence, badge and carcass are bound as $1 to $4. An omitted carcass binds as NULL,
        // which leaves the record free, and RETURNING hands back the new key.
        return scalar(QStringLiteral("INSERT INTO vegra_pec.registro_abate (codigo_empresa, id_lote_abate, data_abate, "
                                     "sequencia_abate, cracha, classificado, data_classificacao, id_carcaca_pesagem) "
                                     "VALUES (1, $1, %1, $2, $3, 1, localtimestamp, $4) RETURNING id_registro_abate")
                          .arg(data),
                      {idLote, sequencia, cracha, carcaca})
            .toInt();
    }

    // Gives a null QVariant while the record waits for its carcass, so tests check the link with
    // isNull.
    QVariant carcacaDoRegistro(int id)
    {
        return scalar(
            QStringLiteral("SELECT id_carcaca_pesagem FROM vegra_pec.registro_abate WHERE id_registro_abate = $1"),
            {id});
    }

    // Counts carcasses, not halves: one carcass row holds two numbers, so lot 103 starts at 6 with
    // numbers up to 12.
    int contaCarcacas(int idLote)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = $1"),
                      {idLote})
            .toInt();
    }

    // The rendering screen of the weighing screen, shown and active, as "Gra&xaria" shows it.
    static void mostra(TF_PesagemAbateDetalheGraxaria& g)
    {
        // Qt gives keyboard focus only inside the active window, and the focus events still have
        // to be delivered. Without these two extra steps hasFocus would be unreliable for code
        // that depends on the badge edit.
        g.show();
        QApplication::setActiveWindow(&g);
        QCoreApplication::processEvents();
    }

    // "Gra&xaria" with traceability: the badge typed in manual mode and stored with "<F9> &Grava".
    void rendePorCracha(TF_PesagemAbateDetalhe& t, const QString& cracha)
    {
        // The answer is queued first because the click below blocks in the modal screen, and this
        // function runs inside that wait. The cast is to a reference, so any other dialog throws
        // instead of being filled in by mistake. The box is ticked before the badge is typed, as
        // manual entry requires.
        dialogsScript->answerScreen([&, cracha](QDialog& d) {
            auto& g = dynamic_cast<TF_PesagemAbateDetalheGraxaria&>(d);
            mostra(g);
            g.CheckBox1->setChecked(true);
            g.EditCracha->setText(cracha);
            g.B_Grava->click();
            g.close();
            return 0;
        });
        t.SpeedButton5->click();
    }

    int telasModais() const
    {
        // Message boxes are recorded in the same request list, so only entries of the modal kind
        // are counted. A result of 0 shows that a refusal came before the rendering screen was
        // opened.
        int n = 0;
        for (const dialogs::Request& r : dialogsScript->requests())
            n += r.kind == dialogs::Kind::ModalScreen ? 1 : 0;
        return n;
    }

    // Joins the message texts into one line for failure output; some tests also add falhas, which
    // holds the caught errors.
    QString mensagens() const { return dialogsScript->texts().join(QStringLiteral(" | ")); }
    std::string falhas() const { return errors.join(QLatin1Char('\n')).toStdString(); }
};

} // namespace

// ---- the badge ----

TEST_F(GraxariaTest, BadgeStoresOneUnweighedCarcassWithTheNextNumbersForItsRecordOnly)
{
    // Must be on for the button to ask for a badge instead of the head counts.
    usaRastreabilidade(true);
    // The line's next record waits for its carcass: the rendering carcass must not take it too.
    const int proximoDaLinha = registro(kIdLote, QStringLiteral("5555AAAA"), 1);
    // Second in the sequence, so taking simply the lot's first free record would pick the wrong
    // one. Its badge shares only "1234" with the code typed below.
    const int graxaria = registro(kIdLote, QStringLiteral("1234XXXX"), 2);
    TF_PesagemAbateDetalhe& t = abre();
    escolheDestino(t, QStringLiteral("Graxaria"));
    // Both totals are read before the store and later compared by difference, so the test does not
    // depend on the demo's starting values.
    const double graxariaAntes = t.DBTextGraxaria->text().toDouble();
    const double restantesAntes = t.DBTextRestantes->text().toDouble();

    rendePorCracha(t, QStringLiteral("12345678"));
    // An ASSERT, since the queries below make sense only when a carcass was stored. The message
    // check that follows shows that a successful store says nothing to the operator.
    ASSERT_TRUE(errors.isEmpty()) << falhas() << mensagens().toStdString();
    EXPECT_TRUE(dialogsScript->texts().isEmpty()) << mensagens().toStdString();

    const QVariant id = carcacaDoRegistro(graxaria);
    ASSERT_FALSE(id.isNull());
    // The record that comes first in the sequence is still free, so the link was made by badge and
    // not by order.
    EXPECT_TRUE(carcacaDoRegistro(proximoDaLinha).isNull());
    EXPECT_EQ(contaCarcacas(kIdLote), 7);
    const db::Result c = db->exec(QStringLiteral("SELECT carcaca1, carcaca2, peso1::text, peso2::text, condenado, "
                                                 "nome_terminal, id_tipificacao_gado, id_lote_abate "
                                                 "FROM vegra_pec.carcaca_pesagem WHERE id_carcaca_pesagem = $1"),
                                  {id});
    // Six carcasses use numbers 1 to 12, two each, so the seventh gets 13 and 14.
    EXPECT_EQ(c.value(0, 0).toInt(), 13);
    EXPECT_EQ(c.value(0, 1).toInt(), 14);
    // The weights are read as text to tell a stored zero from NULL: a NULL would come back as an
    // empty string, not "0.0".
    EXPECT_EQ(c.value(0, 2).toString(), QStringLiteral("0.0"));
    EXPECT_EQ(c.value(0, 3).toString(), QStringLiteral("0.0"));
    EXPECT_EQ(c.value(0, 4).toInt(), 1);
    EXPECT_EQ(c.value(0, 5).toString(), QStringLiteral("BALANCA01"));
    EXPECT_EQ(c.value(0, 6).toInt(), 3); // "Graxaria"
    EXPECT_EQ(c.value(0, 7).toInt(), kIdLote);

    // The animal counts as one head sent to rendering.
    EXPECT_EQ(t.DBTextGraxaria->text().toDouble(), graxariaAntes + 1);
    // One animal moves both totals by one head, although it takes two carcass numbers.
    EXPECT_EQ(t.DBTextRestantes->text().toDouble(), restantesAntes - 1);
    // The screen keeps the key of the carcass just stored, here compared as a double because that
    // is how the member is checked.
    EXPECT_EQ(t.ultima_cabeca, id.toDouble());
    EXPECT_EQ(t.conta_cabeca, 1);
    EXPECT_TRUE(t.gravou);
    // The user does not print weighings: a new record starts at once, after the rendering carcass.
    EXPECT_EQ(t.Q_Principal->state(), db::RecordState::Insert);
    EXPECT_EQ(t.DBEdit1->text(), QStringLiteral("0015"));
}

TEST_F(GraxariaTest, AnOperatorWhoPrintsGetsBothHalvesOnTheTapeAndStaysOnTheRenderingCarcass)
{
    // Same path as the previous test, but with printing on, which changes where the screen stops
    // after the store.
    usaRastreabilidade(true);
    // Applies to every employee, so whichever user the test runs as is one who prints.
    sql(QStringLiteral("UPDATE vegra_rh.funcionario SET imprimir_pesagem_carcaca = 1"));
    sql(QStringLiteral("UPDATE vegra_pec.parametros SET porta_impressao_romaneio_abate = 'ROMANEIO', "
                       "imprime_romaneio_final = 0"));
    // Maps the port named in the parameters to a plain file in the test's folder, so what is
    // printed can be read back. The wrapper stops the test if writing the map fails.
    ASSERT_NO_FATAL_FAILURE(writePortMap({QStringLiteral("ROMANEIO=") + path(QStringLiteral("romaneio.txt"))}));
    // Reads the whole file again at each call. A file that cannot be opened gives an empty array,
    // so a tape not yet written counts as length 0.
    auto fita = [this] {
        QFile f(path(QStringLiteral("romaneio.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Lot 104 (id 4) has no carcass yet: the opening prints the header and asks nothing.
    const int r = registro(4, QStringLiteral("4321ZZZZ"), 1);
    TF_PesagemAbateDetalhe& t = abre(QStringLiteral("104"));
    escolheDestino(t, QStringLiteral("Graxaria"));
    // Taken after the opening and before the store; its length is where the carcass's own output
    // begins.
    const QByteArray cabecalho = fita();

    rendePorCracha(t, QStringLiteral("4321ZZZZ"));
    ASSERT_TRUE(errors.isEmpty()) << falhas() << mensagens().toStdString();
    const QVariant id = carcacaDoRegistro(r);
    ASSERT_FALSE(id.isNull());
    // Cuts off the header by its length, leaving only what the rendering carcass printed. Digits
    // in the header therefore cannot satisfy the checks below.
    const QByteArray linhas = fita().mid(cabecalho.size());
    // The lot had no carcass, so the numbers start at 1 and 2. A "0003" would mean that a further
    // carcass was printed.
    EXPECT_TRUE(linhas.contains("0001") && linhas.contains("0002")) << linhas.constData();
    EXPECT_FALSE(linhas.contains("0003")) << linhas.constData();
    // The screen shows the rendering carcass; the next weight starts a new record.
    EXPECT_EQ(t.Q_Principal->state(), db::RecordState::Browse);
    // With printing on, the dataset rests on the stored carcass, where the previous test found it
    // already inserting the next one.
    EXPECT_EQ(t.Q_Principal->field(QStringLiteral("ID_CARCACA_PESAGEM")).asInteger(), id.toLongLong());
    EXPECT_EQ(t.DBEdit1->text(), QStringLiteral("0001"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT impresso FROM vegra_pec.carcaca_pesagem WHERE id_carcaca_pesagem = $1"), {id})
            .toInt(),
        1);
}

// Layout F weighs on its own tapes; a rendering carcass's two lines go to the romaneio port in the
// default layout, and its tape gets none of them.
TEST_F(GraxariaTest, OnLayoutFTheRenderingCarcassGetsDefaultLinesOnTheRomaneioPort)
{
    usaRastreabilidade(true);
    ASSERT_NO_FATAL_FAILURE(imprimeFitasLayoutF());
    registro(4, QStringLiteral("4321ZZZZ"), 1);
    TF_PesagemAbateDetalhe& t = abre(QStringLiteral("104"));
    escolheDestino(t, QStringLiteral("Graxaria"));
    // A copy of the first tape after the opening. It is compared whole at the end, so one extra
    // byte from the rendering carcass would fail the test.
    const QByteArray fita1 = impresso("lpt1.txt");
    EXPECT_TRUE(fita1.contains("Data do Abate")) << "the opening's header is on the first tape";

    rendePorCracha(t, QStringLiteral("4321ZZZZ"));
    ASSERT_TRUE(errors.isEmpty()) << falhas() << mensagens().toStdString();
    // Latin-1 maps each byte to one character, so the widths in the pattern count printed bytes.
    const QString linhas = QString::fromLatin1(impresso("romaneio.txt"));
    // Anchored at both ends, so the port must hold one CR LF line and no header. Each half is its
    // number, two spaces and six characters of weight; eight spaces part the halves, then "=" and
    // seven characters follow, then four text columns of 10, 10, 15 and 5.
    static const QRegularExpression padrao(
        QStringLiteral("^0001  [ 0-9.]{6} {8}0002  [ 0-9.]{6} =[ 0-9.]{7}  .{10}  .{10}  .{15}  .{5}\r\n$"));
    EXPECT_TRUE(padrao.match(linhas).hasMatch()) << linhas.toStdString();
    EXPECT_EQ(impresso("lpt1.txt"), fita1);
}

// One lookup case: the record to store, the code to read and whether the first must be found by
// the second. The strings are literals, which live as long as the program, so plain pointers are
// enough.
struct Busca
{
    // Also becomes the test's name, so it must be unique and use only letters, digits and spaces.
    const char* caso;
    const char* crachaRegistro;
    bool registroLigado;      // the record already has its carcass
    const char* dataRegistro; // SQL date of the record
    const char* lido;
    bool encontra;
};

// Adds the parameter to the rendering fixture, so each case runs with its own set-up and its own
// record.
class BuscaCrachaTest : public GraxariaTest, public ::testing::WithParamInterface<Busca>
{
};

// Only the first 4 characters count, on the list's date, among records without a carcass.
TEST_P(BuscaCrachaTest, BadgeLookup)
{
    const Busca& b = GetParam();
    TF_PesagemAbateDetalhe& t = abre();
    QVariant ligada;
    // An already linked record points at a real carcass of the lot, here the one with the lowest
    // key. Otherwise ligada stays null and the record is free.
    if (b.registroLigado)
        ligada = scalar(QStringLiteral("SELECT min(id_carcaca_pesagem) FROM vegra_pec.carcaca_pesagem "
                                       "WHERE id_lote_abate = $1"),
                        {kIdLote});
    registro(kIdLote, QString::fromUtf8(b.crachaRegistro), 1, ligada, QString::fromUtf8(b.dataRegistro));

    // The screen is built directly on the weighing screen's rendering object and is never shown,
    // so no dialog answer has to be queued.
    TF_PesagemAbateDetalheGraxaria g(*t.graxaria, &t);
    EXPECT_EQ(g.LocalizaRegistro(QString::fromUtf8(b.lido)), b.encontra) << b.caso;
    // The result and the message go together: a miss gives exactly this one text, a hit gives
    // none.
    EXPECT_EQ(dialogsScript->texts(),
              b.encontra ? QStringList() : QStringList{QStringLiteral("Crachá inexistente ou já lida!")})
        << b.caso;
    EXPECT_TRUE(errors.isEmpty()) << falhas();
}

// The first case is the hit: "12345678" and "1234XXXX" agree on "1234". The next three each change
// one condition of it, so a wrong result points to the condition at fault. In "other first four"
// the code starts with "1243", two digits swapped.
INSTANTIATE_TEST_SUITE_P(
    Graxaria, BuscaCrachaTest,
    ::testing::Values(Busca{"same first four", "1234XXXX", false, "current_date", "12345678", true},
                      Busca{"already linked", "1234XXXX", true, "current_date", "12345678", false},
                      Busca{"another day", "1234XXXX", false, "current_date - 1", "12345678", false},
                      Busca{"other first four", "1234XXXX", false, "current_date", "1243XXXX", false},
                      Busca{"nothing read", "XXXX", false, "current_date", "", false}),
    [](const ::testing::TestParamInfo<Busca>& i) {
        // Test names may hold only letters, digits and underscores, so "same first four" becomes
        // "same_first_four".
        std::string nome = i.param.caso;
        for (char& ch : nome)
            if (ch == ' ')
                ch = '_';
        return nome;
    });

TEST_F(GraxariaTest, BadgeOfAnotherLotIsRefusedAndNothingIsStored)
{
    // Without traceability the button would ask for head counts and no badge would be checked.
    usaRastreabilidade(true);
    // Lot 104 (id 4, sequence 4) of today.
    const int outroLote = registro(4, QStringLiteral("7777ABCD"), 1);
    TF_PesagemAbateDetalhe& t = abre();
    escolheDestino(t, QStringLiteral("Graxaria"));

    // The badge does exist, is free and dated today; only its lot differs from the one on the
    // screen.
    rendePorCracha(t, QStringLiteral("7777ABCD"));
    // This refusal arrives in errors, not as a plain message. It names the other lot by its
    // sequence and its slaughter date, formatted by the same function the test calls.
    EXPECT_EQ(errors, QStringList{QStringLiteral("Operação não permitida! Crachá pertece ao Lote Sequencia 4 de ") +
                                  station::formatDate(QDate::currentDate()) + QStringLiteral(".")});
    EXPECT_TRUE(carcacaDoRegistro(outroLote).isNull());
    // Both lots are counted, so a carcass stored on the badge's own lot would be noticed too.
    EXPECT_EQ(contaCarcacas(kIdLote), 6);
    EXPECT_EQ(contaCarcacas(4), 0);
}

TEST_F(GraxariaTest, ABadgeLinkedMeanwhileIsRefusedByTheDatabaseAndNothingIsStored)
{
    TF_PesagemAbateDetalhe& t = abre();
    const int r = registro(kIdLote, QStringLiteral("1234XXXX"), 1);
    // Another station took the record after this one found it.
    const QVariant outra =
        scalar(QStringLiteral("SELECT min(id_carcaca_pesagem) FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = $1"),
               {kIdLote});
    // Written straight to the table, which leaves the key in r looking free to this station
    // although the row is now taken.
    sql(QStringLiteral("UPDATE vegra_pec.registro_abate SET id_carcaca_pesagem = %1 WHERE id_registro_abate = %2")
            .arg(outra.toInt())
            .arg(r));
    // grava is called directly with the key, skipping the badge lookup that would have refused a
    // linked record, and outside any screen, so the exception reaches the test.
    EXPECT_THROW(t.graxaria->grava(r), db::Error);
    EXPECT_EQ(carcacaDoRegistro(r).toInt(), outra.toInt());
    // The refusal must leave nothing half done: the record keeps the other station's carcass, the
    // lot still has 6, and the connection is outside any transaction, ready for the next one.
    EXPECT_EQ(contaCarcacas(kIdLote), 6);
    EXPECT_EQ(db->transactionStatus(), db::TransactionStatus::Idle);
}

// ---- "Gra&xaria" ----

TEST_F(GraxariaTest, NoRemainingHeadsGivesTheErrorAndNoScreen)
{
    TF_PesagemAbateDetalhe& t = abre();
    // 6 carcasses weighed and 9 heads sent to rendering make up the lot's 15, so none remain.
    sql(QStringLiteral("UPDATE vegra_pec.lote_abate SET qtde_graxa_boi = 9 WHERE id_lote_abate = %1").arg(kIdLote));
    // The lot was changed behind the screen's back, so its totals are refreshed before the button
    // relies on them.
    t.AtualizaGrids();
    t.SpeedButton5->click();
    EXPECT_EQ(dialogsScript->texts(),
              QStringList{QStringLiteral("Atenção! Todas as carcaças ja foram pesadas. Por favor, verifique.")});
    EXPECT_EQ(telasModais(), 0);
    EXPECT_TRUE(errors.isEmpty()) << falhas();
}

TEST_F(GraxariaTest, WithTraceabilityADestinationThatIsNotRenderingIsRefused)
{
    usaRastreabilidade(true);
    TF_PesagemAbateDetalhe& t = abre();
    // Only the destination stands in the way here: the lot still has heads left and traceability
    // is on.
    escolheDestino(t, QStringLiteral("Normal"));
    t.SpeedButton5->click();
    EXPECT_EQ(
        dialogsScript->texts(),
        QStringList{QStringLiteral("ATENÇÃO: O destino informado não é do tipo graxaria, por favor verifique !")});
    // The refusal comes before the rendering screen, so no answer was queued for one.
    EXPECT_EQ(telasModais(), 0);
    EXPECT_TRUE(errors.isEmpty()) << falhas();
}

// ---- head counts ----

TEST_F(GraxariaTest, WithoutTraceabilityTheFourEditsAreStoredOnTheLot)
{
    usaRastreabilidade(false);
    TF_PesagemAbateDetalhe& t = abre();
    // Checked first because the button is expected to open this screen; it is an ASSERT so that a
    // missing one ends the test here.
    ASSERT_NE(t.graxaria->quantidade(), nullptr);
    // Two males and one female are entered below, so this total has to fall by 3.
    const double restantesAntes = t.DBTextRestantes->text().toDouble();
    // The counts go to the lot being weighed even when the list's row has moved away from it.
    list->Q_PesagemCarcaca->first();
    // Guards the premise: if the first row were lot 103, the test could not tell which lot
    // received the counts.
    ASSERT_NE(list->Q_PesagemCarcaca->field(QStringLiteral("Lote")).asInteger(), kIdLote);
    QString descricaoFemea;
    // Runs while the button's click waits in the modal screen. The screen is made active so that
    // the focus steps below take effect.
    dialogsScript->answerScreen([&](QDialog& d) {
        auto& q = dynamic_cast<TF_PesagemAbateQuantidadeGraxaria&>(d);
        q.show();
        QApplication::setActiveWindow(&q);
        QCoreApplication::processEvents();
        EXPECT_EQ(q.windowTitle(), QStringLiteral("Quantidade Graxaria"));
        EXPECT_EQ(q.EditQtdeMacho->text(), QStringLiteral("0"));
        q.EditQtdeMacho->setText(QStringLiteral("2"));
        q.EditQtdeFemea->setText(QStringLiteral("1"));
        q.EditEspecieMacho->setText(QStringLiteral("1"));
        q.EditEspecieFemea->setText(QStringLiteral("2"));
        // Focus is left on the female species edit on purpose. A click made in code does not move
        // the focus, so saving has to run that edit's exit by itself.
        q.EditEspecieFemea->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        q.B_Grava->click();
        // Copied out while the screen is still open, after the save has filled it in.
        descricaoFemea = q.LblDescEspecieFemea->text();
        // Hands the screen's own result back as the modal result, so the caller sees whether it
        // was saved.
        return q.ButtonResult;
    });
    t.SpeedButton5->click();
    ASSERT_TRUE(errors.isEmpty()) << falhas() << mensagens().toStdString();
    // concat_ws leaves NULLs out, so a count or species that was not stored would shorten the text
    // and fail the comparison.
    EXPECT_EQ(scalar(QStringLiteral("SELECT concat_ws(',', qtde_graxa_boi, qtde_graxa_vaca, id_especie_graxa_macho, "
                                    "id_especie_graxa_femea) FROM vegra_pec.lote_abate WHERE id_lote_abate = $1"),
                     {kIdLote})
                  .toString(),
              QStringLiteral("2,1,1,2"));
    // Saving ran the female species edit's exit: its description, among the female species.
    EXPECT_EQ(descricaoFemea, scalar(QStringLiteral("SELECT descricao FROM vegra_pec.especie_gado "
                                                    "WHERE id_especie_gado = 2"))
                                  .toString());
    // The totals follow at once.
    EXPECT_EQ(t.DBTextRestantes->text().toDouble(), restantesAntes - 3);
    // The list's dataset is shared with this screen. An edit left open or pending would be carried
    // into whatever the list does next.
    EXPECT_EQ(list->Q_PesagemCarcaca->state(), db::RecordState::Browse);
    EXPECT_FALSE(list->Q_PesagemCarcaca->updatesPending());
}

TEST_F(GraxariaTest, TheSpeciesButtonOffersTheLotsReceivedSpeciesOfThatSex)
{
    usaRastreabilidade(false);
    // Lot 104 received BOI and BEZERRO (male).
    TF_PesagemAbateDetalhe& t = abre(QStringLiteral("104"));
    QStringList oferecidas;
    QString codigo, descricao;
    // Two answers are queued and used in order: this one for the quantity screen, the next for the
    // species search that the button inside it opens. The code and description are therefore read
    // after the search has closed.
    dialogsScript->answerScreen([&](QDialog& d) {
        auto& q = dynamic_cast<TF_PesagemAbateQuantidadeGraxaria&>(d);
        q.show();
        q.BtnEspecieMacho->click();
        codigo = q.EditEspecieMacho->text();
        descricao = q.LblDescEspecieMacho->text();
        q.B_Sair->click();
        return 0;
    });
    dialogsScript->answerScreen([&](QDialog& d) {
        auto& lista = dynamic_cast<TF_PesquisaGlobal5&>(d);
        db::Query& q = lista.Query();
        // Collects every species offered, not just the chosen one, so one of the wrong sex would
        // show up in the comparison.
        for (q.first(); !q.eof(); q.next())
            oferecidas << q.field(QStringLiteral("Descrição")).asString();
        EXPECT_TRUE(q.locate(QStringLiteral("Descrição"), QStringLiteral("BEZERRO")));
        // locate moves only the query, so the grid's current row is set to match it before the
        // search is accepted.
        lista.DBGrid1->setCurrentIndex(lista.DataSource1()->index(q.recNo(), 0));
        return int(QDialog::Accepted);
    });
    // Leaving with the change unsaved asks whether to save it: No.
    dialogsScript->answer(dialogs::Button::No);
    t.SpeedButton5->click();
    ASSERT_TRUE(errors.isEmpty()) << falhas();
    EXPECT_TRUE(dialogsScript->texts().contains(TF_DetailGrid5::IDS_1())) << mensagens().toStdString();
    // Sorted so that the comparison does not depend on the order of the search.
    oferecidas.sort();
    EXPECT_EQ(oferecidas, (QStringList{QStringLiteral("BEZERRO"), QStringLiteral("BOI")}));
    EXPECT_EQ(codigo, QStringLiteral("4"));
    EXPECT_EQ(descricao, QStringLiteral("BEZERRO"));
    // Answering No must drop the chosen species 4, so the lot's column is still NULL.
    EXPECT_TRUE(
        scalar(QStringLiteral("SELECT id_especie_graxa_macho FROM vegra_pec.lote_abate WHERE id_lote_abate = 4"))
            .isNull());
}

TEST_F(GraxariaTest, ASpeciesOfTheOtherSexShowsNoDescription)
{
    TF_PesagemAbateDetalhe& t = abre();
    // The screen's own object is used without showing it, so the test supplies the dataset and its
    // edit state before calling the exit handler.
    TF_PesagemAbateQuantidadeGraxaria& q = *t.graxaria->quantidade();
    ASSERT_TRUE(list->Q_PesagemCarcaca->locate(QStringLiteral("Lote"), kIdLote));
    q.MainTable = list->Q_PesagemCarcaca;
    list->Q_PesagemCarcaca->edit();
    q.EditEspecieMacho->setText(QStringLiteral("2")); // VACA: female
    // The argument is the sex to look among. Species 2 exists but is female, so it gives no
    // description; species 1, tried next with the same call, shows that the lookup does work.
    q.EditEspecieExit(QStringLiteral("M"));
    EXPECT_TRUE(q.LblDescEspecieMacho->text().isEmpty());
    q.EditEspecieMacho->setText(QStringLiteral("1"));
    q.EditEspecieExit(QStringLiteral("M"));
    EXPECT_EQ(
        q.LblDescEspecieMacho->text(),
        scalar(QStringLiteral("SELECT descricao FROM vegra_pec.especie_gado WHERE id_especie_gado = 1")).toString());
    // Drops the edit started above, so the shared dataset is not left with a change pending.
    list->Q_PesagemCarcaca->cancel();
}

// ---- the badge reader ----

TEST_F(GraxariaTest, APacketIsTakenOnlyWhileTheBadgeEditHasTheFocus)
{
    TF_PesagemAbateDetalhe& t = abre();
    // Its first four characters match the packet sent at the end, so only that packet can find it.
    registro(kIdLote, QStringLiteral("1234XXXX"), 1);
    TF_PesagemAbateDetalheGraxaria g(*t.graxaria, &t);
    mostra(g);
    // The badge edit has the focus as soon as the screen is shown, so a scan works without
    // touching anything.
    ASSERT_TRUE(g.EditCracha->hasFocus());

    g.CheckBox1->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    // The packet handler is called directly, so no port takes part; here the focus is on the check
    // box and the packet is dropped.
    g.ComDataPacket1Packet(QStringLiteral("12345678"));
    EXPECT_TRUE(g.EditCracha->text().isEmpty());

    g.EditCracha->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    // Blanks alone leave the edit empty even with the focus in place. The next packet shows that
    // surrounding blanks are trimmed as well.
    g.ComDataPacket1Packet(QStringLiteral("   "));
    EXPECT_TRUE(g.EditCracha->text().isEmpty());
    g.ComDataPacket1Packet(QStringLiteral(" 12345678 "));
    EXPECT_EQ(g.EditCracha->text(), QStringLiteral("12345678"));
    EXPECT_TRUE(dialogsScript->texts().isEmpty()) << mensagens().toStdString();
    // Taking the packet also ran the lookup: the record's query is open with a row although
    // nothing was clicked.
    EXPECT_TRUE(g.Q_Registro->isOpen() && !g.Q_Registro->isEmpty());
    g.close();
}

TEST_F(GraxariaTest, TheStationsReaderIsTheRenderingScreensWhileItIsShownAndAScannedBadgeFillsTheEdit)
{
    usaRastreabilidade(true);
    // Created before the port map that points COM7 at its path, and before the screen that opens
    // that port.
    PseudoTerminal leitor(path(QStringLiteral("leitor")));
    ASSERT_NO_FATAL_FAILURE(writePortMap({QStringLiteral("COM7=") + path(QStringLiteral("leitor"))}));
    // Every value is stored on this station's row only, matched without regard to case or outer
    // spaces. The test later reads the speed, stop bits and parity from the open port, so they
    // must have come from here.
    sql(QStringLiteral("UPDATE vegra_pcp.parametro_balanca SET tipo_leitor = 'S', porta_leitor = 'COM7', "
                       "bits_segundos_leitor = 4800, bits_dados_leitor = 7, bits_parada_leitor = 2, "
                       "paridade_leitor = 'Par', controle_fluxo_leitor = 'Nenhum' "
                       "WHERE upper(trim(estacao)) = 'BALANCA01'"));
    TF_PesagemAbateDetalhe& t = abre();
    registro(kIdLote, QStringLiteral("1234XXXX"), 1);
    escolheDestino(t, QStringLiteral("Graxaria"));
    // The weighing screen holds the reader until the rendering screen needs it.
    ASSERT_TRUE(t.LinkLeitor->isOpen());

    bool abriu = false;
    QString lido;
    // Each starting value differs from the expected one, so a screen that never opened the port
    // cannot pass the checks by chance.
    QSerialPort::StopBits parada = QSerialPort::OneStop;
    QSerialPort::Parity paridade = QSerialPort::NoParity;
    qint32 velocidade = 0;
    dialogsScript->answerScreen([&](QDialog& d) {
        auto& g = dynamic_cast<TF_PesagemAbateDetalheGraxaria&>(d);
        mostra(g);
        // The reader may be absent, so it is tested before its port is asked for. When it is not
        // open the function returns at once, and the ASSERT on abriu reports it after the click.
        abriu = g.leitor() && g.leitor()->aberto();
        if (!abriu)
            return 0;
        velocidade = g.leitor()->porta()->baudRate();
        parada = g.leitor()->porta()->stopBits();
        paridade = g.leitor()->porta()->parity();
        // A code arrives in pieces; only its CR LF ends it.
        leitor.send("1234");
        leitor.send("5678\r\n");
        // Waits for the code to travel through the port, up to the limit, before the edit is read.
        // The text is copied out before the screen closes.
        runUntil([&] { return !g.EditCracha->text().isEmpty(); }, 5000);
        lido = g.EditCracha->text();
        g.close();
        return 0;
    });
    t.SpeedButton5->click();
    ASSERT_TRUE(errors.isEmpty()) << falhas();
    ASSERT_TRUE(abriu);
    EXPECT_EQ(velocidade, 4800);
    EXPECT_EQ(parada, QSerialPort::TwoStop);
    EXPECT_EQ(paridade, QSerialPort::EvenParity);
    EXPECT_EQ(lido, QStringLiteral("12345678"));
    // Found: no message.
    EXPECT_TRUE(dialogsScript->texts().isEmpty()) << mensagens().toStdString();
    // The weighing screen has its reader back.
    EXPECT_TRUE(runUntil([&] { return t.LinkLeitor->isOpen(); }, 5000));
}
