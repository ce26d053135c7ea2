// "&Estornar" and "&Totalizar Lote" on the demo plant: the station's last weighing undone from what
// is stored, with its stock entries, and the lot closed for the day's totals.
#include "data/data_base.h"
#include "data/database.h"
#include "data/guard.h"
#include "data/query.h"
#include "lots/tf_pesagemabate.h"
#include "screens/base/dialogs.h"
#include "support/weighing_fixture.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Reverses weighings and closes lots through the weighing screen, then compares what the screen
// shows with the rows left in the database. The fixture's helpers plant carcasses and read them
// back by id, while `estorna` queues the operator's reply and presses the reversal button. A
// reversal goes back one step at a time: an unsaved reading is cleared on the screen, a stored
// second half is set to zero, and a carcass left with one weight is deleted. The later tests cover
// whose carcass is picked, what stops a reversal, what happens to the stock entries and how a lot
// is totalled.
const QString kNaoLocalizou = QStringLiteral(
    "Atenção! Não foi possível localizar pesagens realizadas por esta Estação de Trabalho ou não foi realizada "
    "nenhuma pesagem.");

class EstornoTest : public WeighingTest
{
protected:
    // The operator clicks "&Estornar" and answers the question.
    void estorna(TF_PesagemAbateDetalhe& t, dialogs::Button resposta = dialogs::Button::Yes)
    {
        // The reply has to be queued first, because the question is asked and answered inside the
        // click handler, before it returns.
        dialogsScript->answer(resposta);
        station::guard([&] { t.SpeedButton2Click(); });
    }

    // A stored carcass of a lot, as a station left it.
    int insereCarcaca(int lote, int numero, double peso1, double peso2, const QString& estacao)
    {
        // The second number is derived from the first, so a call with 7 stores the pair 7 and 8.
        // Callers must leave a gap of two between carcasses of the same lot.
        return scalar(QStringLiteral("INSERT INTO vegra_pec.carcaca_pesagem (id_lote_abate, carcaca1, carcaca2, peso1, "
                                     "peso2, id_especie_gado, nome_terminal) VALUES ($1, $2, $2 + 1, $3, $4, 1, $5) "
                                     "RETURNING id_carcaca_pesagem"),
                      {lote, numero, peso1, peso2, estacao})
            .toInt();
    }

    // An empty list means the carcass row is gone. A reversed half still gives a value, 0.0, so
    // {120.5, 0.0} and an empty list tell the two stages of a reversal apart.
    QVariantList pesos(int idCarcaca)
    {
        const QVariant p1 =
            scalar(QStringLiteral("SELECT peso1 FROM vegra_pec.carcaca_pesagem WHERE id_carcaca_pesagem = $1"), {idCarcaca});
        if (p1.isNull())
            return {};
        return {p1, scalar(QStringLiteral("SELECT peso2 FROM vegra_pec.carcaca_pesagem WHERE id_carcaca_pesagem = $1"),
                           {idCarcaca})};
    }

    // Finds the row by the number of its first half; the number of the second half will not match.
    // With no such row the result is 0.
    int idDaCarcaca(int lote, int carcaca1)
    {
        return scalar(QStringLiteral("SELECT id_carcaca_pesagem FROM vegra_pec.carcaca_pesagem "
                                     "WHERE id_lote_abate = $1 AND carcaca1 = $2"),
                      {lote, carcaca1})
            .toInt();
    }

    // Counts rows, not halves: a carcass with only its first half stored already counts as one.
    int contaCarcacas(int lote)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = $1"), {lote})
            .toInt();
    }

    QString mensagens() const { return dialogsScript->texts().join(QStringLiteral(" | ")); }
    // Text for failed assertions: the errors first, then the dialog messages, since a refusal may
    // turn up in either.
    std::string falhas() const { return (errors.join(QLatin1Char('\n')) + QLatin1Char('\n') + mensagens()).toStdString(); }
};

// A half read and not stored yet is only cleared on the screen.
struct MeiaNaoGravada
{
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* nome;
    double peso1;
    // Zero means the second half was not read, and the test then skips that reading.
    double peso2;
    double peso1Depois;
    // Whether the first half still counts as read afterwards. It stays true when only the second
    // reading was cleared, so the operator need not weigh the first half again.
    bool leuPeso1Depois;
};

class MeiaNaoGravadaTest : public EstornoTest, public ::testing::WithParamInterface<MeiaNaoGravada>
{
};

TEST_P(MeiaNaoGravadaTest, IsClearedOnTheScreenAndNothingIsWritten)
{
    const MeiaNaoGravada& c = GetParam();
    const int lote = lotId(QStringLiteral("104"));
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    // Insert state shows that the screen holds a new record with nothing stored behind it, which
    // is the condition this case depends on.
    ASSERT_EQ(t.Q_Principal->state(), db::RecordState::Insert);
    pesa(t, 1, c.peso1);
    if (c.peso2 > 0)
        pesa(t, 2, c.peso2);
    estorna(t);
    ASSERT_TRUE(errors.isEmpty()) << falhas();
    // The question must be the only message. If the reversal had gone looking for a stored
    // carcass, the lot being empty, the "não foi possível localizar" warning would follow it.
    EXPECT_EQ(mensagens(), QStringLiteral("Deseja estornar a ultima pesagem?"));
    EXPECT_EQ(t.Q_Principal->state(), db::RecordState::Insert);
    // Only the latest reading goes. After 120.5 and 118.0 the first weight stays at 120.5; after
    // 120.5 alone it falls to 0.
    EXPECT_DOUBLE_EQ(t.Q_Principal->field(QStringLiteral("Peso")).asFloat(), c.peso1Depois);
    EXPECT_DOUBLE_EQ(t.Q_Principal->field(QStringLiteral("Peso2")).asFloat(), 0);
    EXPECT_EQ(t.Ciclo->leu_peso1, c.leuPeso1Depois);
    EXPECT_FALSE(t.Ciclo->leu_peso2);
    EXPECT_EQ(contaCarcacas(lote), 0);
    // The flag must be down again when the click returns, because the same screen object goes on
    // weighing.
    EXPECT_FALSE(t.gerando_Estorno);
}

INSTANTIATE_TEST_SUITE_P(Estorno, MeiaNaoGravadaTest,
                         ::testing::Values(MeiaNaoGravada{"FirstHalf", 120.5, 0, 0, false},
                                           MeiaNaoGravada{"SecondHalf", 120.5, 118.0, 120.5, true}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(EstornoTest, ACompleteCarcassLosesItsSecondHalfThenGoesWhole)
{
    const int lote = lotId(QStringLiteral("104"));
    // A slaughter record waiting for this carcass: the carcass takes it when stored.
    sql(QStringLiteral("INSERT INTO vegra_pec.registro_abate (codigo_empresa, id_lote_abate, data_abate, "
                       "sequencia_abate, classificado, data_classificacao) "
                       "VALUES (1, %1, current_date, 41, 1, localtimestamp)")
            .arg(lote));
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    pesa(t, 1, 120.5);
    t.RegistraPrimeiroPeso();
    pesa(t, 2, 118.0);
    t.RegistraSegundoPeso();
    ASSERT_TRUE(errors.isEmpty()) << falhas();
    // The id is kept from here on so that the later checks follow this very row, even after the
    // screen has moved to another record or the row has been deleted.
    const int id = idDaCarcaca(lote, 1);
    ASSERT_EQ(pesos(id), (QVariantList{120.5, 118.0}));
    // The two halves took numbers 1 and 2, so the next carcass starts at 3.
    ASSERT_EQ(t.DBEdit1->text(), QStringLiteral("0003"));

    // The screen had moved on to a new record: the reversal takes the stored carcass back.
    estorna(t);
    ASSERT_TRUE(errors.isEmpty()) << falhas();
    // The row survives with its second weight at zero; only the next reversal may delete it.
    EXPECT_EQ(pesos(id), (QVariantList{120.5, 0.0}));
    EXPECT_EQ(t.Q_Principal->state(), db::RecordState::Edit);
    // Being in Edit on the same id is what makes the repeated second half update this carcass
    // instead of inserting another one.
    EXPECT_EQ(t.Q_Principal->field(QStringLiteral("ID_CARCACA_PESAGEM")).asInteger(), id);
    EXPECT_EQ(t.DBEdit1->text(), QStringLiteral("0001"));
    EXPECT_TRUE(t.Ciclo->leu_peso1);
    EXPECT_FALSE(t.Ciclo->leu_peso2);
    EXPECT_FALSE(t.gerando_Estorno);

    // Its second half is weighed again, with the reading of the scale.
    pesa(t, 2, 119.5);
    // Only the second step is run again: the first half is still marked as read and its 120.5 is
    // already stored.
    t.RegistraSegundoPeso();
    ASSERT_TRUE(errors.isEmpty()) << falhas();
    EXPECT_EQ(pesos(id), (QVariantList{120.5, 119.5}));

    // Twice more: the second half goes, then the carcass, and its slaughter record waits again.
    estorna(t);
    // Two presses are needed because each undoes one step: the first takes 119.5 to 0, the second
    // finds a single weight left and deletes the row.
    estorna(t);
    ASSERT_TRUE(errors.isEmpty()) << falhas();
    EXPECT_TRUE(pesos(id).isEmpty());
    // Looks for sequence 41 with an empty carcass reference, which proves that the slaughter
    // record was released and not deleted along with the carcass.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM vegra_pec.registro_abate WHERE id_lote_abate = $1 "
                                    "AND sequencia_abate = 41 AND id_carcaca_pesagem IS NULL"),
                     {lote})
                  .toInt(),
              1);
    EXPECT_EQ(t.Q_Principal->state(), db::RecordState::Insert);
    // Numbers 1 and 2 are free again, so the new record starts over at 1.
    EXPECT_EQ(t.DBEdit1->text(), QStringLiteral("0001"));
    EXPECT_FALSE(t.Ciclo->leu_peso1);
}

TEST_F(EstornoTest, AHalfWeighedOrSingleWeighedCarcassGoesWhole)
{
    const int lote = lotId(QStringLiteral("104"));
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    pesa(t, 1, 120.5);
    t.RegistraPrimeiroPeso();
    // Storing the first half already creates the row, so the reversal below has something to
    // delete and is not just clearing the screen.
    ASSERT_EQ(contaCarcacas(lote), 1) << falhas();
    estorna(t);
    ASSERT_TRUE(errors.isEmpty()) << falhas();
    EXPECT_EQ(contaCarcacas(lote), 0);
    EXPECT_EQ(t.Q_Principal->state(), db::RecordState::Insert);
    EXPECT_EQ(t.DBEdit1->text(), QStringLiteral("0001"));

    // A calf is weighed whole: its one weight goes with it.
    escolheEspecie(t, QStringLiteral("BEZERRO"));
    pesa(t, 1, 80.0);
    t.RegistraPrimeiroPeso();
    // Both steps are run although the scale was read once, and the result must still be one row.
    // With no second weight to take off, a single reversal then removes it.
    t.RegistraSegundoPeso();
    ASSERT_EQ(contaCarcacas(lote), 1) << falhas();
    estorna(t);
    ASSERT_TRUE(errors.isEmpty()) << falhas();
    EXPECT_EQ(contaCarcacas(lote), 0);
}

TEST_F(EstornoTest, EachStationReversesItsOwnLastCarcass)
{
    const int lote = lotId(QStringLiteral("104"));
    const int a1 = insereCarcaca(lote, 7, 120.0, 119.0, QStringLiteral("BALANCA01"));
    const int a2 = insereCarcaca(lote, 9, 121.0, 118.0, QStringLiteral("BALANCA01"));
    // Stored last, but by the other station. A search for the newest carcass that ignored the
    // station would pick this one instead of `a2`.
    const int b = insereCarcaca(lote, 11, 122.0, 117.0, QStringLiteral("BALANCA02"));
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    estorna(t);
    ASSERT_TRUE(errors.isEmpty()) << falhas();
    EXPECT_EQ(pesos(a1), (QVariantList{120.0, 119.0}));
    EXPECT_EQ(pesos(a2), (QVariantList{121.0, 0.0}));
    EXPECT_EQ(pesos(b), (QVariantList{122.0, 117.0}));
    // The screen was opened on a new record, so it must have moved to the carcass it reversed,
    // ready for the second half to be weighed again.
    EXPECT_EQ(t.Q_Principal->field(QStringLiteral("ID_CARCACA_PESAGEM")).asInteger(), a2);

    // A station that weighed nothing in the lot is told so, and nothing changes.
    sql(QStringLiteral("UPDATE vegra_pec.carcaca_pesagem SET nome_terminal = 'BALANCA02'"));
    // Starts again with a new list and screen, so the one still positioned on `a2` plays no part
    // in the second half of the test. `t` must not be used after this.
    list.reset();
    TF_PesagemAbateDetalhe& outra = abrePesagem(QStringLiteral("104"));
    // Drops the messages so far, so that the exact comparison below sees only those of this
    // reversal.
    dialogsScript->clear();
    estorna(outra);
    // The question comes before the search, so the operator answers it first and is told
    // afterwards that nothing was found.
    EXPECT_EQ(mensagens(), QStringLiteral("Deseja estornar a ultima pesagem? | ") + kNaoLocalizou);
    // The zero comes from the first reversal; a second one would have deleted the row.
    EXPECT_EQ(pesos(a2), (QVariantList{121.0, 0.0}));
    EXPECT_EQ(pesos(b), (QVariantList{122.0, 117.0}));
    EXPECT_EQ(outra.Q_Principal->state(), db::RecordState::Insert);
}

TEST_F(EstornoTest, NoLeavesEverythingAndAClosedLotIsNotTouched)
{
    const int lote = lotId(QStringLiteral("104"));
    // The carcass belongs to this station and has both weights, so it could be reversed; only the
    // answer, and later the closed lot, keeps it as it is.
    const int id = insereCarcaca(lote, 1, 120.0, 119.0, QStringLiteral("BALANCA01"));
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    estorna(t, dialogs::Button::No);
    EXPECT_EQ(pesos(id), (QVariantList{120.0, 119.0}));

    // The lot is closed in the database while the screen is already open, so the reversal has to
    // notice a closing that happened after the screen loaded the lot.
    sql(QStringLiteral("UPDATE vegra_pec.lote_abate SET data_encerramento = localtimestamp WHERE id_lote_abate = %1")
            .arg(lote));
    estorna(t);
    EXPECT_EQ(pesos(id), (QVariantList{120.0, 119.0}));
    // Stops the test unless there is exactly one error, which also keeps `first()` from being
    // called on an empty list.
    ASSERT_EQ(errors.size(), 1) << falhas();
    EXPECT_EQ(errors.first(), QStringLiteral("A pesagem do Lote 104 está encerrada: nada foi estornado."));
    // The screen stays on a record to weigh.
    EXPECT_TRUE(t.Q_Principal->isOpen());
    EXPECT_EQ(t.Q_Principal->state(), db::RecordState::Insert);
}

// Stock entries: a half's entry goes once no half refers to it; the quarters go with the carcass.
TEST_F(EstornoTest, StockEntriesGoOnlyWhenNoHalfRefersToThem)
{
    const int lote = lotId(QStringLiteral("104"));
    const int id = insereCarcaca(lote, 1, 120.0, 119.0, QStringLiteral("BALANCA01"));
    // One entry for both halves, weighing 120.0 + 119.0 = 239.0. Since they share it, reversing
    // one half must not delete it.
    const int comum = scalar(QStringLiteral("INSERT INTO vegra_ven.conta_corrente_produto (id_carcaca_pesagem, peso) "
                                            "VALUES ($1, 239.0) RETURNING sequencial_conta_corrente"),
                             {id})
                          .toInt();
    // Tied to the carcass by its id alone; neither half points to it, so it has to stay until the
    // carcass itself goes.
    const int quarto = scalar(QStringLiteral("INSERT INTO vegra_ven.conta_corrente_produto (id_carcaca_pesagem, peso) "
                                             "VALUES ($1, 60.0) RETURNING sequencial_conta_corrente"),
                              {id})
                           .toInt();
    sql(QStringLiteral("UPDATE vegra_pec.carcaca_pesagem SET sequencial_conta_corrente1 = %1, "
                       "sequencial_conta_corrente2 = %1 WHERE id_carcaca_pesagem = %2")
            .arg(comum)
            .arg(id));
    // Stock is generated at slaughter, with the company's "Tendal" order running.
    sql(QStringLiteral(
        "UPDATE vegra.config_vegra SET gerar_estoque_abate = 'P';"
        "INSERT INTO vegra_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, descricao, origem) VALUES (1, 1, 'Tendal', 'T');"
        "INSERT INTO vegra_pcp.historico_horas_tabela_pcp (id_tabela_pcp, id_linha_producao, situacao) "
        "SELECT 1, id_linha_producao, 'A' FROM vegra_pcp.linha_producao"));
    auto existe = [this](int conta) {
        return scalar(QStringLiteral("SELECT count(*) FROM vegra_ven.conta_corrente_produto "
                                     "WHERE sequencial_conta_corrente = $1"),
                      {conta})
                   .toInt() == 1;
    };
    // Opened only after the order is running, because with stock at slaughter and no active
    // "Tendal" order the opening gives a warning and no weighing starts.
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    ASSERT_TRUE(errors.isEmpty()) << falhas();

    estorna(t);
    ASSERT_TRUE(errors.isEmpty()) << falhas();
    // The reference must be cleared together with the weight; while it stood, the shared entry
    // would still count as in use at the next reversal.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT sequencial_conta_corrente2 FROM vegra_pec.carcaca_pesagem "
                                      "WHERE id_carcaca_pesagem = $1"),
                       {id})
                    .isNull());
    EXPECT_TRUE(existe(comum)); // the first half still holds it
    EXPECT_TRUE(existe(quarto));

    estorna(t);
    ASSERT_TRUE(errors.isEmpty()) << falhas();
    EXPECT_TRUE(pesos(id).isEmpty());
    EXPECT_FALSE(existe(comum));
    EXPECT_FALSE(existe(quarto));
}

TEST_F(EstornoTest, StockAtSlaughterNeedsAnActiveTendalOrderToOpenTheWeighing)
{
    sql(QStringLiteral("UPDATE vegra.config_vegra SET gerar_estoque_abate = 'P'"));
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    EXPECT_EQ(mensagens(), QStringLiteral("Atenção! Está configurado para gerar o Estoque de Quartos no Abate e não "
                                          "existe Ordem de Produção \"Tendal\" Ativa. Por favor, verifique!"));
    EXPECT_TRUE(t.SpeedButton1->isEnabled());
    // Accepts either a closed query or an open one that is not inserting. The state is read only
    // when the query is open.
    EXPECT_FALSE(t.Q_Principal->isOpen() && t.Q_Principal->state() == db::RecordState::Insert);
}

// "&Totalizar Lote" on a lot weighed whole and on one still weighing: the end of slaughter stored,
// the totals printed, the screen without a weighing and the list on the next lot.
class TotalizacaoTest : public EstornoTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        EstornoTest::SetUp();
        // A fatal assertion inside a helper leaves only the helper; this wrapper makes it end the
        // set-up too, so no test runs without the tape file.
        ASSERT_NO_FATAL_FAILURE(imprimeFitaEmArquivo());
    }
};

TEST_P(TotalizacaoTest, StoresTheEndPrintsTheTotalsAndLeavesTheLot)
{
    const bool completo = GetParam();
    const int lote = lotId(QStringLiteral("103"));
    // Lot 103 has carcasses already; complete, it has one head left, for the carcass weighed here.
    if (completo)
        sql(QStringLiteral("UPDATE vegra_pec.lote_abate_curral SET quantidade = (SELECT count(*) + 1 "
                           "FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = %1) WHERE id_lote_abate = %1")
                .arg(lote));
    // The opening offers to reprint the lot's report: no.
    dialogsScript->answer(dialogs::Button::No);
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("103"));
    pesa(t, 1, 120.5);
    t.RegistraPrimeiroPeso();
    pesa(t, 2, 118.0);
    t.RegistraSegundoPeso();
    ASSERT_TRUE(errors.isEmpty()) << falhas();
    // Clicking a disabled button does nothing, so without this check a failure would only show
    // further down, as a missing end date.
    ASSERT_TRUE(t.SpeedButton4->isEnabled());
    const int carcacas = contaCarcacas(lote);
    // The tape may already hold text from the opening and the weighing. Its length is kept so that
    // only what the totalling adds is searched for the totals.
    const qsizetype antes = fita().size();

    t.SpeedButton4->click();
    ASSERT_TRUE(errors.isEmpty()) << falhas();
    EXPECT_FALSE(scalar(QStringLiteral("SELECT data_fim FROM vegra_pec.lote_abate WHERE id_lote_abate = $1"), {lote})
                     .isNull());
    const QByteArray totais = fita().mid(antes);
    EXPECT_TRUE(totais.contains("Total Pecas:")) << totais.constData();
    EXPECT_TRUE(t.totalizou_lote);
    EXPECT_TRUE(t.SpeedButton1->isEnabled());
    EXPECT_FALSE(t.Q_Principal->isOpen());
    EXPECT_TRUE(t.DBEdit1->text().isEmpty());
    // The list moved to the next lot, whose header the screen shows.
    EXPECT_NE(t.idLote(), lote);
    // The carcasses stay as stored.
    EXPECT_EQ(contaCarcacas(lote), carcacas);
}

// Runs the test for false and for true, so a lot that still has heads to weigh must be totalled
// just like a complete one.
INSTANTIATE_TEST_SUITE_P(Totalizacao, TotalizacaoTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "CompleteLot" : "IncompleteLot"; });

} // namespace
