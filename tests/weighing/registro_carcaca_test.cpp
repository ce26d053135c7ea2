// The carcass record on the weighing screen: opening the weighing, numbering, the first- and
// second-weight steps and what they store, on the demo plant.
#include "data/data_base.h"
#include "data/database.h"
#include "data/guard.h"
#include "data/query.h"
#include "devices/decimal.h"
#include "lots/tf_pesagemabate.h"
#include "screens/base/dialogs.h"
#include "screens/base/lookup_combo.h"
#include "support/decimal_text.h"
#include "support/weighing_fixture.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <atomic>
#include <cmath>
#include <thread>

namespace {

// Fixture for the carcass record tests. A test opens the weighing of a lot with abrePesagem,
// supplies a weight with pesa, runs the step that stores it, and then reads the row back by SQL,
// so the checks compare what reached the table and not just what the screen shows. Two channels
// carry trouble: errors collects reported exceptions, and mensagens() gives the dialog texts,
// which is where a refused weight shows up.
class RegistroCarcacaTest : public WeighingTest
{
protected:
    // Finds the row by lot and first number and returns its columns by position: 0 carcaca2, 1
    // peso1, 2 peso2, 3 class, 4 terminal, 5 and 6 the two sequences, 7 discount percentage, 8
    // species. No such row gives an empty list, so a test must know the row exists before it
    // indexes the result.
    QVariantList carcaca(int idLote, int carcaca1)
    {
        const QVariant id = scalar(QStringLiteral("SELECT id_carcaca_pesagem FROM vegra_pec.carcaca_pesagem "
                                                  "WHERE id_lote_abate = $1 AND carcaca1 = $2"),
                                   {idLote, carcaca1});
        if (id.isNull())
            return {};
        QVariantList v;
        // This order is what the c[n] indices in the tests rely on, so a new column belongs at the
        // end. A column name cannot be a bound parameter, so each one is spliced into the text and
        // read by its own query, while the id stays bound as $1.
        for (const char* c : {"carcaca2", "peso1", "peso2", "id_classificacao_pesagem", "nome_terminal", "sequencia1",
                              "sequencia2", "percentual_desconto_peso", "id_especie_gado"})
            v << scalar(QStringLiteral("SELECT %1 FROM vegra_pec.carcaca_pesagem WHERE id_carcaca_pesagem = $1")
                            .arg(QString::fromLatin1(c)),
                        {id});
        return v;
    }

    // Counts the rows of the lot whatever their numbers, which catches a stray second row that a
    // lookup by carcaca1 would miss.
    int contaCarcacas(int idLote)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = $1"),
                      {idLote})
            .toInt();
    }

    void run(const QString& texto, const std::vector<QVariant>& parametros) { db->exec(texto, parametros); }

    // Joins the dialog texts into one string, so tests look for a piece with contains() and also
    // stream the whole as the failure explanation.
    QString mensagens() const { return dialogsScript->texts().join(QStringLiteral(" | ")); }
};

// Pins the frame layout: start byte, two weights with one decimal padded on the left to six
// characters and each followed by a space, the number filled with zeros to eight digits, a "2" and
// the end byte. 245.5 becomes " 245.5", 12 becomes "  12.0" and 1234 becomes "00001234", 25 bytes
// in all.
TEST(EnviaDados, RemoteDisplayFrameByteForByte)
{
    const QByteArray esperado = QByteArray("\x02") + " 245.5" + " " + "  12.0" + " " + "00001234" + "2" + "\x03";
    EXPECT_EQ(TF_PesagemAbateDetalhe::QuadroEnviaDados(dec("245.5"), dec("12"), 1234), esperado);
    // A value longer than six characters is sent whole.
    EXPECT_EQ(TF_PesagemAbateDetalhe::QuadroEnviaDados(dec("12345.5"), dec("0"), 7).mid(1, 7), QByteArray("12345.5"));
}

// Follows one carcass through both halves: opening starts an insert, the first step stores the
// row, the second updates that same row, and a fresh insert follows.
TEST_F(RegistroCarcacaTest, BothHalvesStoreOneCarcassWithItsClassAndNoDiscountValues)
{
    const int lote = lotId(QStringLiteral("104"));
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // The button is off because opening the weighing has already started a record. After a refused
    // weight it comes on again, and its click starts the next one.
    ASSERT_FALSE(t.SpeedButton1->isEnabled());
    ASSERT_EQ(t.Q_Principal->state(), db::RecordState::Insert);
    EXPECT_EQ(t.DBEdit1->text(), QStringLiteral("0001"));

    // The weight has to be supplied before the step that stores it; the second argument tells
    // which half it belongs to.
    pesa(t, 1, 120.5);
    t.RegistraPrimeiroPeso();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString() << mensagens().toStdString();
    // Stored after the first half, kept in edit for the second.
    QVariantList c = carcaca(lote, 1);
    ASSERT_FALSE(c.isEmpty()) << mensagens().toStdString();
    // The first step already reserves both numbers, 1 and 2, although the second half has no
    // weight yet.
    EXPECT_EQ(c[0].toInt(), 2);
    EXPECT_DOUBLE_EQ(c[1].toDouble(), 120.5);
    // A NULL would also convert to 0 here, so this proves that no second weight is present, not
    // how its absence is stored.
    EXPECT_DOUBLE_EQ(c[2].toDouble(), 0);
    EXPECT_EQ(c[4].toString(), QStringLiteral("BALANCA01"));
    // Edit state is what makes the second step update this row. An insert there would leave two
    // rows, which the count further down would show.
    EXPECT_EQ(t.Q_Principal->state(), db::RecordState::Edit);

    pesa(t, 2, 130.0);
    t.RegistraSegundoPeso();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString() << mensagens().toStdString();
    // The list is a copy of the values at the time of the query, so the row must be read again to
    // see the second weight.
    c = carcaca(lote, 1);
    EXPECT_DOUBLE_EQ(c[2].toDouble(), 130.0);
    // 250.5 kg of a bull: "Médio".
    EXPECT_EQ(scalar(QStringLiteral("SELECT descricao FROM vegra_pec.classificacao_pesagem "
                                    "WHERE id_classificacao_pesagem = $1"),
                     {c[3]})
                  .toString(),
              QStringLiteral("Médio"));
    // Positions 5 and 6 are sequencia1 and sequencia2, which an ordinary weighing leaves without a
    // value above 0.
    EXPECT_DOUBLE_EQ(c[5].toDouble(), 0);
    EXPECT_DOUBLE_EQ(c[6].toDouble(), 0);
    EXPECT_EQ(contaCarcacas(lote), 1);
    // The user does not print weighings: the next record starts at once with the next numbers.
    EXPECT_EQ(t.Q_Principal->state(), db::RecordState::Insert);
    // The stored carcass took 1 and 2, so the next one begins at 3.
    EXPECT_EQ(t.DBEdit1->text(), QStringLiteral("0003"));
    EXPECT_TRUE(dialogsScript->texts().isEmpty()) << mensagens().toStdString();
}

// One numbering case: the pairs already stored in the lot and the pair the next carcass must
// receive.
struct Numeracao
{
    // Becomes the suffix of the generated test name, so it must be unique and hold just letters,
    // digits and underscores.
    const char* nome;
    // Pairs of carcaca1 and carcaca2; an empty list is a lot with no carcass yet.
    std::vector<std::pair<int, int>> armazenadas;
    int esperado1, esperado2;
};

class NumeracaoTest : public RegistroCarcacaTest, public ::testing::WithParamInterface<Numeracao>
{
};

// Stores the given pairs, weighs one first half on the screen and checks the numbers it was stored
// under. With 9 and 8 stored the larger is 9, so the new pair is 10 and 11; counting on from the
// second half alone would hand out 9 again.
TEST_P(NumeracaoTest, NumbersFollowTheLargestStoredNumber)
{
    const int lote = lotId(QStringLiteral("104"));
    // These rows go in before the screen opens, with both weights and another terminal's name, so
    // the screen cannot take one of them for its own half-weighed carcass and resume it.
    for (const auto& [n1, n2] : GetParam().armazenadas)
        run(QStringLiteral("INSERT INTO vegra_pec.carcaca_pesagem (id_lote_abate, carcaca1, carcaca2, peso1, peso2, "
                           "id_especie_gado, nome_terminal) VALUES ($1, $2, $3, 100, 100, 1, 'OUTRA')"),
            {lote, n1, n2});
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    pesa(t, 1, 120.5);
    t.RegistraPrimeiroPeso();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString() << mensagens().toStdString();
    // The lookup itself checks the first number: a row stored under another carcaca1 gives an
    // empty list and stops at the next line.
    const QVariantList c = carcaca(lote, GetParam().esperado1);
    ASSERT_FALSE(c.isEmpty()) << mensagens().toStdString();
    EXPECT_EQ(c[0].toInt(), GetParam().esperado2);
}

INSTANTIATE_TEST_SUITE_P(Casos, NumeracaoTest,
                         ::testing::Values(Numeracao{"Nenhuma", {}, 1, 2}, Numeracao{"Maximos7e8", {{7, 8}}, 9, 10},
                                           Numeracao{"Maximos9e8", {{9, 8}}, 10, 11}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Posting an empty record must leave no gap in the numbering: the record that follows is offered 1
// and 2 again, not 3 and 4.
TEST_F(RegistroCarcacaTest, ARecordPostedWithoutWeightIsNotStoredAndGivesItsNumbersBack)
{
    const int lote = lotId(QStringLiteral("104"));
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    ASSERT_EQ(t.Q_Principal->state(), db::RecordState::Insert);
    // The click handler is called through station::guard, whereas the weighing steps are called
    // bare, since they turn a refusal into a message themselves.
    station::guard([&] { t.B_GravaClick(); });
    EXPECT_EQ(contaCarcacas(lote), 0);
    // A new record again, with the same numbers.
    ASSERT_EQ(t.Q_Principal->state(), db::RecordState::Insert);
    EXPECT_EQ(t.Q_Principal->field(QStringLiteral("Número Carcaça1")).asInteger(), 1);
    EXPECT_EQ(t.Q_Principal->field(QStringLiteral("Número Carcaça2")).asInteger(), 2);
}

// Covers the two grounds for refusing a first weight: not above the species' minimum, and not read
// from the scale. Neither may leave a row behind.
TEST_F(RegistroCarcacaTest, AWeightEqualToTheMinimumOrTypedByHandIsRefused)
{
    const int lote = lotId(QStringLiteral("104"));
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    // The case below depends on this minimum: 80.0 is refused because the comparison is strict. If
    // the demo data changed, this line would fail first and show why.
    ASSERT_DOUBLE_EQ(t.PesoMinimo.toDouble(), 80.0);
    pesa(t, 1, 80.0);
    t.RegistraPrimeiroPeso();
    EXPECT_EQ(contaCarcacas(lote), 0);
    EXPECT_TRUE(mensagens().contains(QStringLiteral(
        "Atenção! Problemas ao registrar o primeiro peso desta carcaça!\nPeso miníno inválido para está espécie!")))
        << mensagens().toStdString();
    // A refusal ends the record, so the weight field is off and the button is on. The next weight
    // needs a new record, started by the click below.
    EXPECT_TRUE(t.SpeedButton1->isEnabled());
    EXPECT_FALSE(t.DBEdit2->isEnabled());

    // Typed by hand (not read from the scale) in direct mode.
    station::guard([&] { t.SpeedButton1Click(); });
    ASSERT_EQ(t.Q_Principal->state(), db::RecordState::Insert);
    t.DBEdit2->setText(QStringLiteral("150.0"));
    // 150.0 is well over the minimum of 80, so clearing this flag leaves the missing scale reading
    // as the ground for the refusal.
    t.Ciclo->leu_peso1 = false;
    t.RegistraPrimeiroPeso();
    EXPECT_EQ(contaCarcacas(lote), 0);
}

// A carcass with one weight survives closing the screen: opening the lot again on the same
// terminal continues it in edit, and a different terminal name does not find it.
TEST_F(RegistroCarcacaTest, AHalfWeighedCarcassIsResumedOnlyOnItsStation)
{
    const int lote = lotId(QStringLiteral("104"));
    {
        // The inner block confines this reference to the screens that list.reset() drops at its
        // end; the reference taken after it belongs to a newly opened weighing.
        TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
        pesa(t, 1, 121.0);
        t.RegistraPrimeiroPeso();
        ASSERT_FALSE(carcaca(lote, 1).isEmpty()) << mensagens().toStdString();
        list.reset();
    }
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    // Edit instead of Insert shows that the stored half was found and no new carcass was begun.
    ASSERT_EQ(t.Q_Principal->state(), db::RecordState::Edit);
    EXPECT_DOUBLE_EQ(t.Q_Principal->field(QStringLiteral("Peso")).asFloat(), 121.0);
    // The weight loaded from the row counts as read from the scale, although this screen never
    // read it itself.
    EXPECT_TRUE(t.Ciclo->leu_peso1);
    pesa(t, 2, 119.0);
    t.RegistraSegundoPeso();
    EXPECT_DOUBLE_EQ(carcaca(lote, 1)[2].toDouble(), 119.0) << mensagens().toStdString();

    // Another station does not see a half-weighed carcass of this one.
    run(QStringLiteral("UPDATE vegra_pec.carcaca_pesagem SET peso2 = 0 WHERE id_lote_abate = $1"), {lote});
    // The row has just been made half weighed again, so the terminal name is what must hide it. A
    // changed parameter takes effect when the query runs again, hence the close and open.
    t.Q_Principal->setParam(QStringLiteral("NOME_TERMINAL"), QStringLiteral("BALANCA02"));
    t.Q_Principal->close();
    t.Q_Principal->open();
    EXPECT_TRUE(t.Q_Principal->isEmpty());
}

// A species with pesagem "U" needs one weight. The row must be complete, class included, with no
// second weight.
TEST_F(RegistroCarcacaTest, ASingleWeighingSpeciesIsCompleteWithOneWeight)
{
    const int lote = lotId(QStringLiteral("104"));
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"), QStringLiteral("BEZERRO"));
    ASSERT_EQ(t.pesagem, QStringLiteral("U"));
    pesa(t, 1, 45.5);
    t.RegistraPrimeiroPeso();
    // Called with no second weight supplied: for this species the step must neither raise an error
    // nor put anything in peso2.
    t.RegistraSegundoPeso();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString() << mensagens().toStdString();
    const QVariantList c = carcaca(lote, 1);
    ASSERT_FALSE(c.isEmpty()) << mensagens().toStdString();
    EXPECT_DOUBLE_EQ(c[1].toDouble(), 45.5);
    EXPECT_DOUBLE_EQ(c[2].toDouble(), 0);
    // The row carries the species chosen when the weighing was opened, not the 1 used by the other
    // rows in these tests.
    EXPECT_EQ(c[8].toInt(), 4);
    EXPECT_FALSE(c[3].isNull());
}

// Runs the same carcass with the default discount on and off. On, 250 less 2 % is 245 and falls in
// "Ate245"; off, 250 itself is looked up and falls in "Acima". The stored weights add up to 250
// both times.
TEST_F(RegistroCarcacaTest, TheSettlementDiscountChoosesTheClassButNeverTheWeight)
{
    // Classes split at 245 kg: with the 2 % discount 250 kg is looked up as 245.
    sql(QStringLiteral("UPDATE vegra_pec.classificacao_pesagem SET ativo = 0 WHERE id_especie_gado = 1"));
    // The bounds leave no overlap: 245 still belongs to the first class and the second starts at
    // 245.1, so the discount alone decides between them.
    sql(QStringLiteral(
        "INSERT INTO vegra_pec.classificacao_pesagem (descricao, peso_inicial, peso_final, "
        "codigo_empresa, id_especie_gado) VALUES ('Ate245', 0, 245, 1, 1), ('Acima', 245.1, 999, 1, 1)"));
    sql(QStringLiteral("UPDATE vegra_pec.parametros SET perc_desconto_acerto_preco = 2"));
    const int lote = lotId(QStringLiteral("104"));
    for (const int flag : {1, 0}) {
        SCOPED_TRACE(flag);
        // Emptying the lot restarts the numbering, so carcaca(lote, 1) below finds this round's
        // row and not the previous one's.
        run(QStringLiteral("DELETE FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = $1"), {lote});
        run(QStringLiteral("UPDATE vegra_pec.parametros SET utiliza_desconto_default_preco = $1"), {flag});
        // Drops the screen of the previous round, so the weighing is opened after the parameter
        // has changed.
        list.reset();
        TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
        pesa(t, 1, 120.0);
        t.RegistraPrimeiroPeso();
        pesa(t, 2, 130.0);
        t.RegistraSegundoPeso();
        const QVariantList c = carcaca(lote, 1);
        ASSERT_FALSE(c.isEmpty()) << mensagens().toStdString();
        EXPECT_DOUBLE_EQ(c[1].toDouble() + c[2].toDouble(), 250.0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT descricao FROM vegra_pec.classificacao_pesagem "
                                        "WHERE id_classificacao_pesagem = $1"),
                         {c[3]})
                      .toString(),
                  flag == 1 ? QStringLiteral("Ate245") : QStringLiteral("Acima"));
        // The percentage is stored in both rounds, even when the flag keeps it out of the class
        // lookup.
        EXPECT_DOUBLE_EQ(c[7].toDouble(), 2);
    }
}

// The class is looked up again for the total at the second weight. 120 alone still fits the
// remaining class, but 120 + 130 = 250 lies above its upper bound of 200, so the step stops and
// the row keeps its first half.
TEST_F(RegistroCarcacaTest, NoWeightClassStopsTheSecondWeightWithItsMessage)
{
    sql(QStringLiteral("UPDATE vegra_pec.classificacao_pesagem SET peso_final = 200 WHERE id_especie_gado = 1 "
                       "AND descricao = 'Leve'"));
    // With the other classes inactive, nothing else can take in the 250 kg.
    sql(QStringLiteral("UPDATE vegra_pec.classificacao_pesagem SET ativo = 0 WHERE id_especie_gado = 1 "
                       "AND descricao <> 'Leve'"));
    const int lote = lotId(QStringLiteral("104"));
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    pesa(t, 1, 120.0);
    t.RegistraPrimeiroPeso();
    // Proves that the first half passed, so the message checked below comes from the second step.
    ASSERT_FALSE(carcaca(lote, 1).isEmpty()) << mensagens().toStdString();
    pesa(t, 2, 130.0);
    t.RegistraSegundoPeso();
    // The text has two parts: the heading names the step that failed, and the reason follows on
    // the next line.
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Atenção! Problemas ao registrar o segundo peso desta carcaça!\n"
                                                    "Classificação Pesagem não cadastrada para a empresa "
                                                    "selecionada.")))
        << mensagens().toStdString();
    // The stored half is untouched.
    EXPECT_DOUBLE_EQ(carcaca(lote, 1)[2].toDouble(), 0);
}

// The number on the screen is provisional. Another station takes 1 and 2 while this screen still
// shows 1, and the step must then wait for the lot lock, number again from what was committed and
// store 3 and 4.
TEST_F(RegistroCarcacaTest, TwoStationsStoringIntoOneLotGetDistinctNumbers)
{
    const int lote = lotId(QStringLiteral("104"));
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    // Makes sure the clash is real: before the other station commits, this screen also expects to
    // use number 1.
    ASSERT_EQ(t.Q_Principal->field(QStringLiteral("Número Carcaça1")).asInteger(), 1);

    // Another station numbers its carcass under the lot lock and commits a moment later.
    std::atomic<bool> travou{false};
    // The thread opens a connection of its own because a transaction and its locks belong to one
    // connection; on a shared one the two stations could not block each other.
    std::thread outra([&] {
        db::Database outraConexao;
        outraConexao.open(testDb->connectionString());
        outraConexao.startTransaction();
        outraConexao.exec(QStringLiteral("SELECT pkg_carcaca_pesagem.trava_lote_carcaca($1)"), {lote});
        // Set once the lock is held, so the main thread cannot start its step before there is
        // something to wait for.
        travou = true;
        // Keeps the lock long enough for the main thread to run into it before the row exists.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        // In the empty lot the maximum is NULL, coalesce makes it 0, and the pair becomes 1 and 2.
        outraConexao.exec(QStringLiteral("INSERT INTO vegra_pec.carcaca_pesagem (id_lote_abate, carcaca1, carcaca2, "
                                         "peso1, id_especie_gado, nome_terminal) "
                                         "SELECT $1, coalesce(max(greatest(carcaca1, carcaca2)), 0) + 1, "
                                         "coalesce(max(greatest(carcaca1, carcaca2)), 0) + 2, 118.0, 1, 'BALANCA02' "
                                         "FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = $1"),
                          {lote});
        outraConexao.commit();
    });
    while (!travou)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    pesa(t, 1, 120.5);
    t.RegistraPrimeiroPeso();
    // The join has to come before the first ASSERT below. A failed ASSERT returns from the test,
    // and destroying a thread that is still joinable ends the whole process.
    outra.join();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString() << mensagens().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT nome_terminal FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = $1 "
                                    "AND carcaca1 = 1"),
                     {lote})
                  .toString(),
              QStringLiteral("BALANCA02"));
    // The highest committed number is now 2, so this station's carcass must be found under 3.
    const QVariantList c = carcaca(lote, 3);
    ASSERT_FALSE(c.isEmpty()) << mensagens().toStdString();
    EXPECT_EQ(c[4].toString(), QStringLiteral("BALANCA01"));
    // The screen must show the number actually stored, not the 1 it showed before the step.
    EXPECT_EQ(t.DBEdit1->text(), QStringLiteral("0003"));
}

// The lot is closed from another connection between the two halves. The screen does not know, so
// the refusal has to come when the weight is stored, for the update of a started carcass as well
// as for a new row.
TEST_F(RegistroCarcacaTest, AClosedLotTakesNoCarcassFromAnyStation)
{
    const int lote = lotId(QStringLiteral("104"));
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    pesa(t, 1, 120.5);
    t.RegistraPrimeiroPeso();
    ASSERT_EQ(contaCarcacas(lote), 1) << mensagens().toStdString();

    // Another station closes the lot while this one weighs it.
    db::Database outra;
    // A plain connection with no screen behind it: its insert further down is refused too, which
    // shows that the database enforces the rule itself.
    outra.open(testDb->connectionString());
    outra.exec(QStringLiteral("SELECT pkg_lote_abate.encerrar_pesagem($1, 1)"), {lote});

    pesa(t, 2, 118.0);
    t.RegistraSegundoPeso();
    EXPECT_TRUE(
        mensagens().contains(QStringLiteral("A pesagem do Lote 104 está encerrada: a carcaça não foi gravada.")))
        << mensagens().toStdString();
    // The first half, stored before the closing, stays as it was.
    EXPECT_DOUBLE_EQ(carcaca(lote, 1)[2].toDouble(), 0) << "the second weight is not stored";
    // Nor a new carcass, by any connection.
    EXPECT_THROW(outra.exec(QStringLiteral("INSERT INTO vegra_pec.carcaca_pesagem (id_lote_abate, carcaca1, carcaca2, "
                                           "peso1) VALUES ($1, 7, 8, 100)"),
                            {lote}),
                 std::exception);
    EXPECT_EQ(contaCarcacas(lote), 1);
    // What is not a weight may still change (a label printed after the closing).
    outra.exec(QStringLiteral("UPDATE vegra_pec.carcaca_pesagem SET impresso = 1 WHERE id_lote_abate = $1"), {lote});
}

// Closing a lot and storing a carcass exclude each other. Both sides are plain connections here,
// so the order is fixed by the statements and needs no threads.
TEST_F(RegistroCarcacaTest, ClosingWaitsForACarcassBeingStored)
{
    const int lote = lotId(QStringLiteral("104"));
    db::Database estacao;
    estacao.open(testDb->connectionString());
    // The transaction stays open after the insert and stands for a station in the middle of
    // storing.
    estacao.startTransaction();
    estacao.exec(QStringLiteral("INSERT INTO vegra_pec.carcaca_pesagem (id_lote_abate, carcaca1, carcaca2, peso1) "
                                "VALUES ($1, 1, 2, 120.5)"),
                 {lote});
    // The closing cannot pass a carcass that is being stored...
    db::Database lista;
    lista.open(testDb->connectionString());
    // Turns the wait into an error after 300 ms. Without it the closing would block for good,
    // because the commit that frees it comes later in this same thread.
    lista.exec(QStringLiteral("SET lock_timeout = '300ms'"));
    EXPECT_THROW(lista.exec(QStringLiteral("SELECT pkg_lote_abate.encerrar_pesagem($1, 1)"), {lote}), std::exception);
    // Ends the transaction and releases the closing. The later insert on this connection then runs
    // on its own, so its failure is not left over from an aborted transaction.
    estacao.commit();
    // ...and closes once it is stored; the next carcass is refused.
    lista.exec(QStringLiteral("SELECT pkg_lote_abate.encerrar_pesagem($1, 1)"), {lote});
    EXPECT_THROW(estacao.exec(QStringLiteral("INSERT INTO vegra_pec.carcaca_pesagem (id_lote_abate, carcaca1, "
                                             "carcaca2, peso1) VALUES ($1, 3, 4, 118.0)"),
                              {lote}),
                 std::exception);
    EXPECT_EQ(contaCarcacas(lote), 1);
}

// Within a lot the two halves share one set of numbers. The second row clashes because its
// carcaca1 is 2, which the first row holds as carcaca2; a uniqueness rule on each column alone
// would let it through.
TEST_F(RegistroCarcacaTest, ANumberIsNeverGivenTwiceAcrossTheHalves)
{
    const int lote = lotId(QStringLiteral("104"));
    sql(QStringLiteral("INSERT INTO vegra_pec.carcaca_pesagem (id_lote_abate, carcaca1, carcaca2, peso1) "
                       "VALUES (%1, 1, 2, 120.5)")
            .arg(lote));
    try {
        sql(QStringLiteral("INSERT INTO vegra_pec.carcaca_pesagem (id_lote_abate, carcaca1, carcaca2, peso1) "
                           "VALUES (%1, 2, 3, 118.0)")
                .arg(lote));
        // Reached if the insert was accepted. It records a failure without throwing, so the
        // handler below does not catch it.
        ADD_FAILURE() << "banda 2 of one carcass became banda 1 of another";
    } catch (const std::exception& e) {
        // The raw database error goes through pkg_erro.mensagem_erro, so the check covers the
        // wording meant for the operator.
        EXPECT_EQ(scalar(QStringLiteral("SELECT pkg_erro.mensagem_erro($1)"), {QString::fromUtf8(e.what())}).toString(),
                  QStringLiteral("Número de carcaça já usado neste lote por outra carcaça. Nada foi gravado; "
                                 "tente novamente."))
            << e.what();
    }
    // Other lots use their own numbers.
    sql(QStringLiteral("INSERT INTO vegra_pec.carcaca_pesagem (id_lote_abate, carcaca1, carcaca2, peso1) "
                       "VALUES (%1, 2, 1, 118.0)")
            .arg(lotId(QStringLiteral("202"))));
    // The refused row left nothing behind, and the pair 2 and 1 stored just above counts in its
    // own lot.
    EXPECT_EQ(contaCarcacas(lote), 1);
}

// The screen holds the record in edit with no second weight while the row changes underneath it.
// The step must notice the stored weight and refuse, not write over it from its older copy.
TEST_F(RegistroCarcacaTest, ASecondWeightNeverOverwritesOneAnotherStationStored)
{
    const int lote = lotId(QStringLiteral("104"));
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    pesa(t, 1, 120.5);
    t.RegistraPrimeiroPeso();
    ASSERT_EQ(contaCarcacas(lote), 1) << mensagens().toStdString();
    // A station with the same cut name resumed this carcass and stored its second weight first.
    sql(QStringLiteral("UPDATE vegra_pec.carcaca_pesagem SET peso2 = 119.0 WHERE id_lote_abate = %1").arg(lote));

    // Differs from the 119.0 already stored, so the final check can tell whose weight survived.
    pesa(t, 2, 117.5);
    t.RegistraSegundoPeso();
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Atenção! Problemas ao registrar o segundo peso desta carcaça!")))
        << mensagens().toStdString();
    EXPECT_DOUBLE_EQ(carcaca(lote, 1)[2].toDouble(), 119.0) << "the other station's weight stays";
}

// The lock is held for the whole step and nothing in this thread can release it meanwhile. The
// test gets past the step because the step gives up waiting by itself, and then checks the
// message, the empty lot and the state of the connection.
TEST_F(RegistroCarcacaTest, ALotHeldByAStuckStationGivesUpWithItsMessageAndStoresNothing)
{
    const int lote = lotId(QStringLiteral("104"));
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    // Another station took the lot lock and never finished (its network dropped).
    db::Database presa;
    presa.open(testDb->connectionString());
    // Left open on purpose until the end of the test: the lock lasts as long as this transaction.
    presa.startTransaction();
    presa.exec(QStringLiteral("SELECT pkg_carcaca_pesagem.trava_lote_carcaca($1)"), {lote});

    pesa(t, 1, 120.5);
    t.RegistraPrimeiroPeso();
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Outra estação está gravando no Lote 104. Nada foi gravado: "
                                                    "aguarde um instante e tente novamente.")))
        << mensagens().toStdString();
    EXPECT_EQ(contaCarcacas(lote), 0);
    // This station's connection is not left inside a transaction.
    EXPECT_FALSE(Data_Base().inTransaction());
    // Released after the checks, so they all ran while the lot was still held.
    presa.rollback();
}

// When the caller already has a transaction open on the shared connection, a step may neither
// commit it nor roll it back. One step succeeds and one fails inside it, and the caller's rollback
// then removes everything.
TEST_F(RegistroCarcacaTest, AStepInsideTheHostsTransactionNeverEndsIt)
{
    const int lote = lotId(QStringLiteral("104"));
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    // The host calls in with a transaction of its own open, holding work of its own.
    Data_Base().startTransaction();
    // PostgreSQL treats CREATE TABLE as part of the transaction, so the table vanishes with the
    // rollback at the end.
    Data_Base().execScript(
        QStringLiteral("CREATE TABLE trabalho_do_host (x integer); INSERT INTO trabalho_do_host VALUES (1)"));

    pesa(t, 1, 120.5);
    t.RegistraPrimeiroPeso();
    ASSERT_TRUE(Data_Base().inTransaction()) << "the step committed the host's transaction";
    // Counted through Data_Base() because the row is not committed yet and other connections
    // cannot see it.
    EXPECT_EQ(
        Data_Base()
            .exec(QStringLiteral("SELECT count(*) FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = $1"), {lote})
            .value(0, 0)
            .toInt(),
        1);

    // A step that fails rolls back its own work only: the host's change stays, its transaction
    // still usable.
    Data_Base().exec(QStringLiteral("UPDATE vegra_pec.carcaca_pesagem SET peso2 = 119.0 WHERE id_lote_abate = $1"),
                     {lote});
    // The update above has already filled peso2 on this connection, so this second weight is
    // refused as an overwrite.
    pesa(t, 2, 117.5);
    t.RegistraSegundoPeso();
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Atenção! Problemas ao registrar o segundo peso desta carcaça!")))
        << mensagens().toStdString();
    ASSERT_TRUE(Data_Base().inTransaction()) << "the step rolled back the host's transaction";
    // In PostgreSQL an error blocks every further statement until a rollback, at least to a
    // savepoint. That this query runs at all shows the failed step undid its own part.
    EXPECT_EQ(Data_Base().exec(QStringLiteral("SELECT count(*) FROM trabalho_do_host")).value(0, 0).toInt(), 1);
    EXPECT_DOUBLE_EQ(
        Data_Base()
            .exec(QStringLiteral("SELECT peso2 FROM vegra_pec.carcaca_pesagem WHERE id_lote_abate = $1"), {lote})
            .value(0, 0)
            .toDouble(),
        119.0);

    // The host decides: nothing of it, nor of the step inside it, is stored.
    Data_Base().rollback();
    // The first step had reported success, yet its row goes too: inside a host's transaction a
    // step's work lasts only if the host commits.
    EXPECT_EQ(contaCarcacas(lote), 0);
}

// A message can stay on the screen as long as the operator likes, so the step must have ended its
// transaction and released the lot before it shows one. The replaced responder checks both at the
// moment each message appears.
TEST_F(RegistroCarcacaTest, NoMessageWaitsOnTheOperatorWhileTheStepHoldsTheLot)
{
    // No weight class for the species: the first weight stops with its message.
    sql(QStringLiteral("UPDATE vegra_pec.classificacao_pesagem SET ativo = 0 WHERE id_especie_gado = 1"));
    const int lote = lotId(QStringLiteral("104"));
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    // Identifies this station's server session, so that the other connection can look up its state
    // while the message is up.
    const qlonglong pid = Data_Base().exec(QStringLiteral("SELECT pg_backend_pid()")).value(0, 0).toLongLong();

    // While each message is on the screen, another station looks at this one's session and takes
    // the lot lock for a step of its own.
    db::Database outra;
    outra.open(testDb->connectionString());
    QStringList vistos;
    // Answers in place of the scripted dialogs and keeps the previous responder, which is put back
    // right after the step.
    const dialogs::Responder anterior = dialogs::setResponder([&](const dialogs::Request& pedido) {
        // PostgreSQL reports "idle" for a session with no open transaction and "idle in
        // transaction" for one that still has work pending.
        const QString estado = outra.exec(QStringLiteral("SELECT state FROM pg_stat_activity WHERE pid = $1"), {pid})
                                   .value(0, 0)
                                   .toString();
        QString lote104 = QStringLiteral("livre");
        // The lock is tried inside a transaction so that the rollback below gives it back at once,
        // and so that the connection is usable again if the attempt failed.
        outra.startTransaction();
        try {
            outra.exec(QStringLiteral("SELECT pkg_carcaca_pesagem.trava_lote_carcaca($1, 500)"), {lote});
        } catch (const std::exception&) {
            lote104 = QStringLiteral("preso");
        }
        outra.rollback();
        // Each entry ends in the session state and the lock result, for example "[idle livre]",
        // which is the ending checked below.
        vistos << pedido.text + QStringLiteral(" [") + estado + QLatin1Char(' ') + lote104 + QLatin1Char(']');
        return dialogs::Answer{};
    });
    pesa(t, 1, 120.5);
    t.RegistraPrimeiroPeso();
    // Restored before any ASSERT can leave the test, because the lambda refers to local variables.
    dialogs::setResponder(anterior);

    // Without this the loop below would pass with nothing checked if no message had appeared.
    ASSERT_FALSE(vistos.isEmpty());
    for (const QString& visto : vistos)
        EXPECT_TRUE(visto.endsWith(QStringLiteral("[idle livre]"))) << visto.toStdString();
    EXPECT_EQ(contaCarcacas(lote), 0);
}

} // namespace

// What follows a stored carcass runs after its commit, each step alone: one that fails says so and
// neither un-stores the carcass nor stops the steps after it.
TEST_F(RegistroCarcacaTest, AFailingAfterStoreStepKeepsTheCarcassAndTheOtherStepsRun)
{
    // The first half is stored with the parameters intact, so just the steps that follow the
    // second half meet the missing column.
    const int lote = lotId(QStringLiteral("104"));
    TF_PesagemAbateDetalhe& t = abrePesagem(QStringLiteral("104"));
    pesa(t, 1, 120.5);
    t.RegistraPrimeiroPeso();
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString() << mensagens().toStdString();

    // The parameter reload after the second half fails: a column it reads is gone for a moment.
    run(QStringLiteral("ALTER TABLE vegra_pec.parametros RENAME exibir_media_pesagem_carcaca TO fora"), {});
    pesa(t, 2, 130.0);
    t.RegistraSegundoPeso();
    // The column gets its name back before the first check, so a failed ASSERT cannot leave the
    // table altered.
    run(QStringLiteral("ALTER TABLE vegra_pec.parametros RENAME fora TO exibir_media_pesagem_carcaca"), {});

    // Each step that reads the parameters says so (the reload, the label rule), once each.
    ASSERT_FALSE(errors.isEmpty());
    // Each reported error must name the missing column; an unrelated failure would show up here.
    for (const QString& e : errors)
        EXPECT_TRUE(e.contains(QStringLiteral("exibir_media_pesagem_carcaca"))) << e.toStdString();
    // Stored whole, once, and not reported as a failed weighing.
    const QVariantList c = carcaca(lote, 1);
    ASSERT_FALSE(c.isEmpty());
    EXPECT_DOUBLE_EQ(c[1].toDouble(), 120.5);
    EXPECT_DOUBLE_EQ(c[2].toDouble(), 130.0);
    EXPECT_EQ(contaCarcacas(lote), 1);
    // The trouble belongs in errors. A "Problemas ao registrar" dialog would tell the operator to
    // weigh again a carcass that is already stored.
    EXPECT_FALSE(mensagens().contains(QStringLiteral("Problemas ao registrar"))) << mensagens().toStdString();
    // The steps after it ran: the next record is ready with the next numbers.
    EXPECT_EQ(t.Q_Principal->state(), db::RecordState::Insert);
    EXPECT_EQ(t.DBEdit1->text(), QStringLiteral("0003"));
}
