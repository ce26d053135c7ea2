// The demo plant: today's lots in the four states of the list's legend, and the station set up.
#include "lot_fixture.h"
#include "lots/lot_queries.h"

#include <QDir>
#include <QFile>

namespace {

// Loads the demo scripts anew for each test and reads the lots back through Q_PesagemCarcaca, so
// the scripts are checked together with the query that has to show them.
class DemoPlantTest : public DbTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because the scripts below are executed on its database.
        DbTest::SetUp();
        const QDir demo(QStringLiteral(STATION_SOURCE_DIR "/db/demo"));
        // Sorting by name makes the file names decide the order in which the scripts run.
        const QStringList files = demo.entryList({"*.sql"}, QDir::Files, QDir::Name);
        // Without this an empty folder would skip the loop and the tests would fail later for want
        // of data. A fatal failure in SetUp keeps the test body from running.
        ASSERT_FALSE(files.isEmpty());
        for (const QString& name : files) {
            QFile f(demo.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
            sql(QString::fromUtf8(f.readAll()));
        }
    }

    std::unique_ptr<db::Query> lista(const QDate& data, int linha)
    {
        auto q = std::make_unique<db::Query>(db.get());
        q->setSql(lots::Q_PesagemCarcaca());
        q->setParam("CODIGO_EMPRESA", 1.0);
        q->setParam("DATA_ABATE", data);
        q->setParam("ID_LINHA_PRODUCAO", double(linha));
        q->open();
        return q;
    }

    // The legend's state of every row, by the list's colour rule.
    static QStringList estados(db::Query& q)
    {
        QStringList out;
        // Starts with first(), so the same query can be passed in again after a full pass has left
        // it at the end.
        for (q.first(); !q.eof(); q.next()) {
            const long long pesadas = q.field("Pesadas").asInteger();
            const long long somadas =
                pesadas + q.field("QTDE_GRAXA_BOI").asInteger() + q.field("QTDE_GRAXA_VACA").asInteger();
            const long long cabecas = q.field("Cabeças").asInteger();
            QString estado;
            // Closure is tested before the counts, as a closed lot may be complete or not. With 10
            // heads, 7 weighed + 2 rendered is started, 0 + 10 is slaughtered and 0 + 2 is
            // neither. A lot with 0 heads and nothing weighed counts as slaughtered, because 0 >=
            // 0.
            if (!q.field("DATA_ENCERRAMENTO").isNull())
                estado = "encerrado";
            else if (pesadas != 0 && somadas < cabecas)
                estado = "iniciado";
            else if (somadas >= cabecas)
                estado = "abatido";
            else
                estado = "nao abatido";
            out << q.field("NUMERO_LOTE").asString() + " " + estado;
        }
        return out;
    }

    // Asks the server for the date, so it agrees with current_date in the SQL of these tests even
    // if the client's clock or time zone differs.
    QDate today() { return scalar("SELECT current_date").toDate(); }
};

TEST_F(DemoPlantTest, TodayHasLotsInEveryStateOfTheLegend)
{
    auto todas = lista(today(), 0);
    // Compares whole lists, so the order of the rows is checked as well as their states.
    EXPECT_EQ(estados(*todas), (QStringList{"101 encerrado", "102 abatido", "103 iniciado", "104 nao abatido",
                                            "201 iniciado", "202 nao abatido", "203 nao abatido"}));
    EXPECT_EQ(lista(today(), 1)->recordCount(), 4);
    EXPECT_EQ(lista(today(), 2)->recordCount(), 3);
    EXPECT_TRUE(lista(today().addDays(-1), 0)->isEmpty());
}

TEST_F(DemoPlantTest, TheDemoStationAndUserAreSetUp)
{
    auto balanca = std::make_unique<db::Query>(db.get());
    balanca->setSql(lots::Q_Parametro_Balanca());
    balanca->setParam("CODIGO_EMPRESA", 1.0);
    balanca->setParam("ESTACAO", "BALANCA01");
    balanca->open();
    // Fatal, because the fields of this row are read next and its id is the parameter of the
    // following query.
    ASSERT_EQ(balanca->recordCount(), 1);
    EXPECT_EQ(balanca->field("TERMINAL_DIF").asInteger(), 0);
    // concat_ws skips nulls, so a missing address or port shortens the text and fails the
    // comparison.
    EXPECT_EQ(scalar("SELECT concat_ws(' ', i.comunicacao, i.ip, i.ip_porta) FROM vegra_pcp.parametro_balanca_item i "
                     "WHERE i.padrao = 1 AND i.id_parametro_balanca = $1",
                     {balanca->field("id_parametro_balanca").value()})
                  .toString(),
              "I 127.0.0.1 4001");

    // Checked before Q_Funcionario opens: that query gets no parameter here, and under another
    // login the test stops at this line with the reason.
    ASSERT_EQ(scalar("SELECT session_user::text").toString(), "postgres") << "the demo runs as postgres";
    auto funcionario = std::make_unique<db::Query>(db.get());
    funcionario->setSql(lots::Q_Funcionario());
    funcionario->open();
    ASSERT_EQ(funcionario->recordCount(), 1);
    EXPECT_EQ(funcionario->field("PERMITE_LIBERAR_PES_CARCACA").asInteger(), 1);

    EXPECT_EQ(scalar("SELECT utiliza_rastreabilidade FROM vegra.config_vegra").toInt(), 0);
    // The list refuses to open with band declassification on and the whole-animal rule off.
    EXPECT_FALSE(scalar("SELECT utiliza_desclassificacao_banda = 1 AND valida_classif_final_banda = 0 "
                        "FROM vegra_pec.parametros WHERE codigo_empresa = 1")
                     .toBool());
}

TEST_F(DemoPlantTest, RegistersServeTheWeighingOfToday)
{
    // Both lines store in a warehouse with addresses in carcass chambers that have room.
    EXPECT_EQ(scalar("SELECT count(*) FROM vegra_pcp.linha_producao l WHERE EXISTS ("
                     " SELECT 1 FROM vegra_mat.endereco_almoxarifado a"
                     " JOIN vegra_mat.camara c ON c.id_camara = a.id_camara"
                     " WHERE a.codigo_almoxarifado = l.codigo_almoxarifado_producao AND a.ativo = 1"
                     " AND c.tipo_camara IN ('C', 'S') AND c.capacidade > 0)")
                  .toInt(),
              2);
    // The aggregate is distinct and sorted, so "DU" means that both weighing codes occur among the
    // active species with a minimum weight, and no other code does.
    EXPECT_EQ(scalar("SELECT string_agg(DISTINCT pesagem, '' ORDER BY pesagem) FROM vegra_pec.especie_gado "
                     "WHERE ativo = 1 AND peso_minimo > 0")
                  .toString(),
              "DU");
    // Every species has weight classes; every sample carcass has its class and halves above the minimum.
    EXPECT_EQ(scalar("SELECT count(*) FROM vegra_pec.especie_gado e WHERE NOT EXISTS ("
                     " SELECT 1 FROM vegra_pec.classificacao_pesagem c WHERE c.id_especie_gado = e.id_especie_gado)")
                  .toInt(),
              0);
    // Counts the offending carcasses, so 0 is the good result. A half that weighs exactly the
    // minimum is an offence too.
    EXPECT_EQ(scalar("SELECT count(*) FROM vegra_pec.carcaca_pesagem c JOIN vegra_pec.especie_gado e USING "
                     "(id_especie_gado) WHERE c.id_classificacao_pesagem IS NULL OR c.peso1 <= e.peso_minimo "
                     "OR c.peso2 <= e.peso_minimo")
                  .toInt(),
              0);
}

TEST_F(DemoPlantTest, MoveToTodayBringsAnOlderDemoToToday)
{
    // A demo loaded two days ago: its lots are two days old.
    sql("UPDATE vegra.demo_dia SET dia = current_date + 2");
    // The result is today minus the recorded day: with the record two days ahead it is -2, and the
    // lots move back with it. This is how the test ages the demo.
    EXPECT_EQ(scalar("SELECT vegra_pec.demo_move_to_today()").toInt(), -2);
    EXPECT_TRUE(lista(today(), 0)->isEmpty());
    EXPECT_EQ(lista(today().addDays(-2), 0)->recordCount(), 7);
    // Makes the recorded day match where the lots now stand, so the next call has a real gap of
    // two days to close.
    sql("UPDATE vegra.demo_dia SET dia = current_date - 2");

    EXPECT_EQ(scalar("SELECT vegra_pec.demo_move_to_today()").toInt(), 2);
    auto hoje = lista(today(), 0);
    EXPECT_EQ(estados(*hoje).size(), 7);
    EXPECT_EQ(estados(*hoje).first(), "101 encerrado");
    // The closure timestamp has to travel with the lot's date; the cast drops the time of day
    // before comparing.
    EXPECT_EQ(scalar("SELECT data_encerramento::date = current_date FROM vegra_pec.lote_abate "
                     "WHERE numero_lote = '101'")
                  .toBool(),
              true);
    // The call before brought the recorded day up to today, so repeating it on the same day shifts
    // nothing.
    EXPECT_EQ(scalar("SELECT vegra_pec.demo_move_to_today()").toInt(), 0);
}

} // namespace
