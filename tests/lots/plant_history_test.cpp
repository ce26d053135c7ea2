// The plant history generator, run as people run it, on databases of the test server.
#include "lot_fixture.h"
#include "lots/lot_queries.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

// Starts the history generator as a separate program on test databases and checks what it wrote,
// partly through the lot list's own statement. gerar() runs it and reports exit code and output,
// args() fixes the range and size so that only the seed varies, and impressao() reduces a history
// to one comparable value. Since the program uses its own connection, the tests see only what it
// has committed.
class PlantHistoryTest : public DbTest
{
protected:
    // Runs the generator on a database; returns its exit code, its output in *saida.
    int gerar(const QString& banco, const QStringList& args, QString* saida = nullptr)
    {
        QProcess p;
        // Error output is merged with normal output, so a refusal message can be found in *saida
        // whichever stream it was written to.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(STATION_SOURCE_DIR "/tools/plant-history/plant-history"), QStringList{banco} + args);
        // An expectation, not an assertion: GoogleTest's fatal assertions work only in functions
        // that return void.
        EXPECT_TRUE(p.waitForFinished(120000));
        if (saida)
            *saida = QString::fromUtf8(p.readAll());
        // A crash gives -1, so it differs from both success and an ordinary error exit.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    static QString impressao(db::Database& d)
    {
        // A fingerprint of the carcasses: lot, number, both weights and species, joined in key
        // order. The fixed order is needed because md5 changes with the order of the rows, and
        // PostgreSQL promises none without it.
        db::Result r =
            d.exec("SELECT md5(string_agg(concat_ws(',', c.id_lote_abate, c.carcaca1, c.peso1, c.peso2, "
                   "c.id_especie_gado), ';' ORDER BY c.id_carcaca_pesagem)) FROM vegra_pec.carcaca_pesagem c");
        return r.value(0, 0).toString();
    }

    // The day is taken from the server, so it agrees with the current_date used in the checks even
    // if the two clocks differ.
    QDate fim() { return scalar("SELECT current_date").toDate(); }
    QStringList args(int semente)
    {
        return {
            "--days", "3", "--heads", "95", "--seed", QString::number(semente), "--end", fim().toString("yyyy-MM-dd")};
    }
};

TEST_F(PlantHistoryTest, DaysOfClosedLotsWithEveryHeadWeighed)
{
    QString saida;
    ASSERT_EQ(gerar(testDb->name(), args(7), &saida), 0) << saida.toStdString();
    // Three days ending today fill yesterday and the two days before it; today itself stays empty,
    // as a later check confirms.
    for (int dia = 1; dia <= 3; ++dia) {
        db::Query q(db.get());
        q.setSql(lots::Q_PesagemCarcaca());
        q.setParam("CODIGO_EMPRESA", 1.0);
        q.setParam("DATA_ABATE", fim().addDays(-dia));
        q.setParam("ID_LINHA_PRODUCAO", 0.0);
        q.open();
        // Summed over the day's four lots: heads received, weighed and read must each reach the 95
        // asked for, so no head is lost on the way.
        long long cabecas = 0, pesadas = 0, lidos = 0;
        for (q.first(); !q.eof(); q.next()) {
            cabecas += q.field("Cabeças").asInteger();
            pesadas += q.field("Pesadas").asInteger();
            lidos += q.field("LIDOS_RASTREABILIDADE").asInteger();
            EXPECT_FALSE(q.field("DATA_ENCERRAMENTO").isNull());
        }
        EXPECT_EQ(q.recordCount(), 4) << "day -" << dia;
        EXPECT_EQ(cabecas, 95) << "day -" << dia;
        EXPECT_EQ(pesadas, 95) << "day -" << dia;
        EXPECT_EQ(lidos, 95) << "day -" << dia;
    }
    // Counts the carcasses that break a rule, so 0 means that each one has two positive weights, a
    // class and the generator's terminal name.
    EXPECT_EQ(scalar("SELECT count(*) FROM vegra_pec.carcaca_pesagem WHERE peso1 <= 0 OR peso2 <= 0 "
                     "OR id_classificacao_pesagem IS NULL OR nome_terminal <> 'PLANT-HISTORY'")
                  .toInt(),
              0);
    EXPECT_EQ(scalar("SELECT count(*) FROM vegra_pec.lote_abate WHERE data = current_date").toInt(), 0);
    // Each lot in one settlement, still open in the last week.
    EXPECT_EQ(scalar("SELECT count(*) FROM vegra_pec.lote_abate l WHERE (SELECT count(*) FROM vegra_pec.acerto_lote a "
                     "WHERE a.id_lote_abate = l.id_lote_abate) <> 1")
                  .toInt(),
              0);
    EXPECT_EQ(scalar("SELECT count(*) FROM vegra_pec.acerto WHERE encerrado = 1").toInt(), 0);
    // The scale log is written only when asked for with --scale-log, which this run leaves out.
    EXPECT_EQ(scalar("SELECT count(*) FROM vegra_pec.carcaca_pesagem_log_balanca").toInt(), 0);
    // The sequences go on after the generated keys.
    sql("INSERT INTO vegra_pec.lote_abate (id_ordem_compra_gado, data, sequencia, numero_lote) "
        "SELECT min(id_ordem_compra_gado), current_date, 1, 'X' FROM vegra_pec.ordem_compra_gado");

    // The same range again is refused and changes nothing.
    const int carcacas = scalar("SELECT count(*) FROM vegra_pec.carcaca_pesagem").toInt();
    // The second run must fail before writing anything; the carcass count taken above shows
    // whether part of a new history was added.
    EXPECT_NE(gerar(testDb->name(), args(7), &saida), 0);
    EXPECT_TRUE(saida.contains("already has lots")) << saida.toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM vegra_pec.carcaca_pesagem").toInt(), carcacas);
}

TEST_F(PlantHistoryTest, TheSameSeedGivesTheSameHistory)
{
    ASSERT_EQ(gerar(testDb->name(), args(7)), 0);
    // Each run needs a database of its own, since a range that already has lots is refused.
    TestDatabase mesma, outra;
    ASSERT_EQ(gerar(mesma.name(), args(7)), 0);
    ASSERT_EQ(gerar(outra.name(), args(8)), 0);
    db::Database dbMesma, dbOutra;
    dbMesma.open(mesma.connectionString());
    dbOutra.open(outra.connectionString());
    EXPECT_EQ(impressao(*db), impressao(dbMesma));
    // A different seed must change the fingerprint. Without this check, two empty histories would
    // also pass as equal.
    EXPECT_NE(impressao(*db), impressao(dbOutra));
}

TEST_F(PlantHistoryTest, OnTheDemoPlantItFillsThePastAndKeepsToday)
{
    const QDir demo(QStringLiteral(STATION_SOURCE_DIR "/db/demo"));
    // Sorted by name, so the scripts run in the order of their file names and a later one can
    // build on an earlier one.
    for (const QString& name : demo.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
        QFile f(demo.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        sql(QString::fromUtf8(f.readAll()));
    }
    QString saida;
    ASSERT_EQ(gerar(testDb->name(), args(3) << "--scale-log", &saida), 0) << saida.toStdString();
    EXPECT_EQ(scalar("SELECT string_agg(DISTINCT o.id_linha_producao::text, ',') FROM vegra_pec.lote_abate l "
                     "JOIN vegra_pec.ordem_compra_gado o USING (id_ordem_compra_gado) WHERE l.data < current_date")
                  .toString(),
              "1,2");
    // The demo's own lots of today: the generator must neither add to them nor remove any.
    EXPECT_EQ(scalar("SELECT count(*) FROM vegra_pec.lote_abate WHERE data = current_date").toInt(), 7);
    // Two log rows for each head, over 3 days of 95 heads: 570 in all.
    EXPECT_EQ(scalar("SELECT count(*) FROM vegra_pec.carcaca_pesagem_log_balanca").toInt(), 2 * 3 * 95);
    EXPECT_EQ(scalar("SELECT count(*) FROM vegra_pec.carcaca_pesagem WHERE nome_terminal = 'PLANT-HISTORY' "
                     "AND id_endereco_almoxarifado IS NULL")
                  .toInt(),
              0);
}

} // namespace
