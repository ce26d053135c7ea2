/*
 * Checks that storing a carcass links it to one slaughter record of its lot, with the linking left
 * to the database: the tests insert into carcaca_pesagem and then read id_carcaca_pesagem back
 * from registro_abate. A test of the link therefore writes its records first and stores carcasses
 * afterwards, because the order of the inserts decides which record each carcass gets. Two tests
 * open further connections to show that the link and the lot lock also hold between sessions. The
 * last one follows the species a lot expects next as its pens are weighed.
 */
#include "data/database.h"
#include "lots/tf_pesagemabate.h"
#include "support/weighing_fixture.h"

#include <QThread>
#include <atomic>
#include <thread>

namespace {

// Lot 104 of the demo (id 4): not started, no carcass, pens of BOI (10 heads, pen 17) and
// BEZERRO (6 heads, pen 18).
constexpr int kLote = 4;

// The helpers write to lot kLote and return generated keys, so a test compares ids and not carcass
// numbers. They work on the fixture's connection; carcaca can be given another one, which the
// concurrent test needs.
class VinculoRegistroAbateTest : public WeighingTest
{
protected:
    // A slaughter record of lot 104 classified `minutos` after 06:00 today.
    int registro(int sequencia, int minutos, int classificado = 1, QVariant dif = QVariant(),
                 int sequenciaClassificacao = 0)
    {
        // The classification time comes from `minutos`, so 30 gives 06:30 today. `sequencia` has
        // no say in the age of a record, and `sequenciaClassificacao` separates records with equal
        // times.
        return scalar(QStringLiteral("INSERT INTO vegra_pec.registro_abate (codigo_empresa, id_lote_abate, data_abate, "
                                     "sequencia_abate, classificado, classificado_dif, data_classificacao, "
                                     "sequencia_classificacao) VALUES (1, $1, current_date, $2, $3, $4, "
                                     "current_date + time '06:00' + make_interval(mins => $5), $6) "
                                     "RETURNING id_registro_abate"),
                      {kLote, sequencia, classificado, dif, minutos, sequenciaClassificacao})
            .toInt();
    }
    // One row takes two carcass numbers, numero and numero + 1, so callers step by two: 1, 3, 5,
    // 7. A null `conexao` means the fixture's own connection.
    int carcaca(int numero, const QString& estacao = QStringLiteral("BALANCA01"), db::Database* conexao = nullptr)
    {
        db::Database& d = conexao ? *conexao : *db;
        // The link is made within this insert: the tests call nothing else before they look for
        // it.
        db::Result r =
            d.exec(QStringLiteral("INSERT INTO vegra_pec.carcaca_pesagem (id_lote_abate, carcaca1, carcaca2, "
                                  "peso1, nome_terminal) VALUES ($1, $2, $3, 120.0, $4) "
                                  "RETURNING id_carcaca_pesagem"),
                   {kLote, numero, numero + 1, estacao});
        return r.value(0, 0).toInt();
    }
    // Gives a null value for a free record. Tests of a free record ask isNull(), since toInt()
    // would turn the null into 0.
    QVariant carcacaDoRegistro(int registro)
    {
        return scalar(
            QStringLiteral("SELECT id_carcaca_pesagem FROM vegra_pec.registro_abate WHERE id_registro_abate = $1"),
            {registro});
    }
};

} // namespace

TEST_F(VinculoRegistroAbateTest, NewCarcassTakesTheOldestClassifiedFreeRecord)
{
    // These two records, at 06:00 and 06:01, are the oldest of all, so a choice by age alone would
    // take them first.
    const int naoClassificado = registro(1, 0, 0);
    const int dif = registro(2, 1, 1, 1);
    const int terceiro = registro(3, 30);
    // This record and the next are both classified at 06:10. Sequence 2 against 1 puts the later
    // inserted one first, although its slaughter sequence is higher (5 against 4).
    const int segundo = registro(4, 10, 1, 0, 2);
    const int primeiro = registro(5, 10, 1, QVariant(), 1); // same time, earlier in the classification
    const int jaPesado = registro(6, 5);
    // By the rule under test this insert takes the 06:05 record, the oldest that qualifies; the
    // update below writes that same pair.
    const int outra = carcaca(101);
    sql(QStringLiteral("UPDATE vegra_pec.registro_abate SET id_carcaca_pesagem = %1 WHERE id_registro_abate = %2")
            .arg(outra)
            .arg(jaPesado));

    const int c1 = carcaca(1);
    const int c2 = carcaca(3, QStringLiteral("balanca01 ")); // the station name as another case writes it
    const int c3 = carcaca(5);
    // The fourth carcass finds no record that qualifies. Its insert still has to succeed, and the
    // carcass stays without a link.
    const int c4 = carcaca(7);
    EXPECT_EQ(carcacaDoRegistro(primeiro).toInt(), c1);
    EXPECT_EQ(carcacaDoRegistro(segundo).toInt(), c2);
    EXPECT_EQ(carcacaDoRegistro(terceiro).toInt(), c3);
    EXPECT_EQ(carcacaDoRegistro(jaPesado).toInt(), outra);
    // Nothing left for this station: the unclassified and the DIF records stay free.
    EXPECT_TRUE(carcacaDoRegistro(naoClassificado).isNull());
    EXPECT_TRUE(carcacaDoRegistro(dif).isNull());
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM vegra_pec.registro_abate WHERE id_carcaca_pesagem = $1"), {c4})
            .toInt(),
        0);
}

TEST_F(VinculoRegistroAbateTest, DifStationLinksOnlyDifRecords)
{
    // The row must exist before the first carcass of DIF01 is stored, because it is what makes the
    // station a DIF one.
    sql(QStringLiteral("INSERT INTO vegra_pcp.parametro_balanca (codigo_empresa, estacao, terminal_dif) "
                       "VALUES (1, 'DIF01', 1)"));
    // The normal record is five minutes older than the DIF one, so taking it for c1 would show
    // that the station's kind was ignored.
    const int normal = registro(1, 0, 1, 0);
    const int dif = registro(2, 5, 1, 1);
    const int c1 = carcaca(1, QStringLiteral("DIF01"));
    const int c2 = carcaca(3, QStringLiteral("DIF01"));
    EXPECT_EQ(carcacaDoRegistro(dif).toInt(), c1);
    EXPECT_TRUE(carcacaDoRegistro(normal).isNull());
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM vegra_pec.registro_abate WHERE id_carcaca_pesagem = $1"), {c2})
            .toInt(),
        0);
    // A station without settings counts as a normal one.
    const int c3 = carcaca(5, QStringLiteral("SEM-PARAMETRO"));
    EXPECT_EQ(carcacaDoRegistro(normal).toInt(), c3);
}

TEST_F(VinculoRegistroAbateTest, DeletingTheCarcassFreesItsRecordForTheNext)
{
    const int primeiro = registro(1, 0);
    const int segundo = registro(2, 5);
    const int c1 = carcaca(1);
    ASSERT_EQ(carcacaDoRegistro(primeiro).toInt(), c1);
    // The record loses its link but keeps its 06:00 classification, which puts it ahead of the
    // 06:05 record again.
    sql(QStringLiteral("DELETE FROM vegra_pec.carcaca_pesagem WHERE id_carcaca_pesagem = %1").arg(c1));
    EXPECT_TRUE(carcacaDoRegistro(primeiro).isNull());
    const int c2 = carcaca(1);
    EXPECT_EQ(carcacaDoRegistro(primeiro).toInt(), c2);
    EXPECT_TRUE(carcacaDoRegistro(segundo).isNull());
}

TEST_F(VinculoRegistroAbateTest, CarcassLinkedByItsOwnStepTakesNoOtherRecord)
{
    const int primeiro = registro(1, 0);
    // The setting below is local to a transaction, so the insert has to run in the same one;
    // without it the setting would end with its own statement.
    db->startTransaction();
    sql(QStringLiteral("SELECT set_config('vegra.vincula_registro_abate', '0', true)"));
    carcaca(1);
    db->commit();
    EXPECT_TRUE(carcacaDoRegistro(primeiro).isNull());
    // The setting ended with its transaction.
    const int c2 = carcaca(3);
    EXPECT_EQ(carcacaDoRegistro(primeiro).toInt(), c2);
}

// Two stations storing carcasses of one lot at the same moment: every record goes to one carcass
// and every carcass to one record.
TEST_F(VinculoRegistroAbateTest, ConcurrentStationsNeverLinkTheSameRecord)
{
    // There are 50 records for 2 * 25 carcasses, so a carcass without a record or a record taken
    // twice leaves a count below 50.
    constexpr int kPorEstacao = 25;
    for (int i = 0; i < 2 * kPorEstacao; ++i)
        registro(i + 1, i);
    // Start barrier: each thread counts itself once its connection is open, then spins until both
    // are there, so that connection time does not separate the two runs.
    std::atomic<int> prontas{0};
    // One slot for each thread, so no lock is needed; the slots are read only after both joins.
    std::vector<std::string> falhas(2);
    auto estacao = [&](int n) {
        // An exception that left the thread function would end the whole test program, so its text
        // is kept for the checks below.
        try {
            db::Database conexao;
            conexao.open(testDb->connectionString());
            ++prontas;
            while (prontas < 2)
                std::this_thread::yield();
            for (int i = 0; i < kPorEstacao; ++i) {
                // Station 0 uses 1001, 1003 up to 1049 and station 1 uses 2001 up to 2049. With
                // the second number of each pair they still do not meet.
                const int numero = 1000 * (n + 1) + 2 * i + 1;
                conexao.startTransaction();
                // The lock comes before the insert and lasts until the commit. Keys are thus
                // handed out in the order in which records are taken, which the last check of this
                // test relies on.
                conexao.exec(QStringLiteral("SELECT pkg_carcaca_pesagem.trava_lote_carcaca($1)"), {kLote});
                carcaca(numero, QStringLiteral("BALANCA01"), &conexao);
                if (i % 3 == 0)
                    QThread::usleep(500); // hold the lock a little, as a station printing would
                conexao.commit();
            }
        } catch (const std::exception& e) {
            falhas[n] = e.what();
        }
    };
    std::thread a(estacao, 0), b(estacao, 1);
    a.join();
    b.join();
    EXPECT_EQ(falhas[0], "");
    EXPECT_EQ(falhas[1], "");
    // Linked records and distinct carcasses must both be 50. Together the two counts prove one
    // carcass for each record, since a shared carcass would lower only the second.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM vegra_pec.registro_abate WHERE id_lote_abate = $1 "
                                    "AND id_carcaca_pesagem IS NOT NULL"),
                     {kLote})
                  .toInt(),
              2 * kPorEstacao);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(DISTINCT id_carcaca_pesagem) FROM vegra_pec.registro_abate "
                                    "WHERE id_lote_abate = $1"),
                     {kLote})
                  .toInt(),
              2 * kPorEstacao);
    // First weighed, first linked: the records were taken in classification order.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM (SELECT id_carcaca_pesagem, "
                                    "lag(id_carcaca_pesagem) OVER (ORDER BY data_classificacao) AS anterior "
                                    "FROM vegra_pec.registro_abate WHERE id_lote_abate = $1) x "
                                    "WHERE x.id_carcaca_pesagem < x.anterior"),
                     {kLote})
                  .toInt(),
              0);
}

// The lot lock holds a second station of the same lot until the first commits; other lots go on.
TEST_F(VinculoRegistroAbateTest, LotLockWaitsOnlyForTheSameLot)
{
    // The fixture's connection keeps the lock of lot 4 until the commit near the end of the test.
    db->startTransaction();
    sql(QStringLiteral("SELECT pkg_carcaca_pesagem.trava_lote_carcaca(%1)").arg(kLote));

    // Lot 3 is locked from this same thread while lot 4 is held. If the two lots shared a lock,
    // the test would stop here.
    db::Database outraEstacao;
    outraEstacao.open(testDb->connectionString());
    outraEstacao.startTransaction();
    outraEstacao.exec(QStringLiteral("SELECT pkg_carcaca_pesagem.trava_lote_carcaca(3)"));
    outraEstacao.commit();

    // Atomic because it is read while the thread still runs. `falha` is a plain string and is read
    // only after the join.
    std::atomic<bool> obteve{false};
    std::string falha;
    std::thread mesmoLote([&] {
        try {
            db::Database conexao;
            conexao.open(testDb->connectionString());
            conexao.startTransaction();
            conexao.exec(QStringLiteral("SELECT pkg_carcaca_pesagem.trava_lote_carcaca($1)"), {kLote});
            obteve = true;
            conexao.commit();
        } catch (const std::exception& e) {
            falha = e.what();
        }
    });
    // Wait until the server shows the second station waiting on the lock.
    db::Database observador;
    // A session of its own does the watching, as the other two are inside their transactions, one
    // holding the lock and one waiting for it.
    observador.open(testDb->connectionString());
    bool esperando = false;
    // At most 200 tries with 20 ms between them, about four seconds, so a lock that never shows up
    // fails the test and does not hang it.
    for (int i = 0; i < 200 && !esperando; ++i) {
        esperando = observador
                        .exec(QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' "
                                             "AND NOT granted AND objid = $1"),
                              {kLote})
                        .value(0, 0)
                        .toInt() == 1;
        if (!esperando)
            QThread::msleep(20);
    }
    EXPECT_TRUE(esperando);
    EXPECT_FALSE(obteve);
    // The order matters here: `obteve` is checked while the lock is held, the commit releases it,
    // and only then can the thread be joined. Joining first would wait forever.
    db->commit();
    mesmoLote.join();
    EXPECT_TRUE(obteve);
    EXPECT_EQ(falha, "");
}

TEST_F(VinculoRegistroAbateTest, ExpectedSpeciesFollowsThePensUntilEveryHeadIsWeighed)
{
    auto proxima = [&](int lote) {
        return scalar(QStringLiteral("SELECT pkg_carcaca_pesagem.atualiza_genero_abate($1)"), {lote});
    };
    // Each row counts as one head and takes two numbers: 9 heads from 0 use 1 to 18, one head from
    // 100 uses 101 and 102. The starting numbers are spaced so that the calls do not overlap.
    auto pesa = [&](int especie, int cabecas, int primeiroNumero, const char* peso1 = "120.0") {
        sql(QStringLiteral("INSERT INTO vegra_pec.carcaca_pesagem (id_lote_abate, carcaca1, carcaca2, peso1, "
                           "id_especie_gado, nome_terminal) SELECT %1, %2 + 2 * g - 1, %2 + 2 * g, %3, %4, 'TESTE' "
                           "FROM generate_series(1, %5) g")
                .arg(kLote)
                .arg(primeiroNumero)
                .arg(QString::fromLatin1(peso1))
                .arg(especie)
                .arg(cabecas));
    };
    EXPECT_EQ(proxima(kLote).toInt(), 1);
    // Nine of the ten BOI leave one to weigh, so species 1 is still expected; the tenth moves the
    // lot on to pen 18.
    pesa(1, 9, 0);
    EXPECT_EQ(proxima(kLote).toInt(), 1);
    pesa(1, 1, 100);
    EXPECT_EQ(proxima(kLote).toInt(), 4);
    // A condemned animal without weight is no weighed head.
    pesa(4, 1, 200, "0");
    // Species 4 now has six rows but only five with a weight, one short of the pen's six heads.
    pesa(4, 5, 300);
    EXPECT_EQ(proxima(kLote).toInt(), 4);
    pesa(4, 1, 400);
    EXPECT_TRUE(proxima(kLote).isNull());
    // Lot 102: 12 VACA (pen 14) of which 10 weighed, then 8 NOVILHA all weighed.
    EXPECT_EQ(proxima(2).toInt(), 2);
    // A lot without pens expects nothing.
    EXPECT_TRUE(proxima(999).isNull());
}
