/*
 * Prints a carcass label with the demo plant's own layout and checks the printer code that comes
 * out. SetUp loads the plant, makes its connection the one the label code uses, selects company 1
 * and maps the label port to a file. The test then weighs a carcass in an open lot, builds the
 * order from the plant's parameters and looks for each value in the file.
 */
#include "data/data_base.h"
#include "labels/imprime_etq_class.h"
#include "ports/qstring_print.h"
#include "support/demo_plant.h"
#include "support/scripted_dialogs.h"
#include "support/test_db.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The demo plant prints its carcass label as the weighing screen asks for it: the layout and port
// of its parameters, the port mapped to a file.
class DemoLabelTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        loadDemoPlant(*db);
        setData_Base(db.get());
        sql(QStringLiteral("SELECT pkg_vegra.set_empresa(1)"));
        QFile map(dir.filePath(QStringLiteral("ports.map")));
        ASSERT_TRUE(map.open(QIODevice::WriteOnly));
        // The plant's port name is mapped to a file in the temporary folder. The map itself is
        // flushed when it closes at the end of SetUp, before the test prints.
        map.write("ETIQUETA_ABATE=" + dir.filePath(QStringLiteral("carcacas.zpl")).toUtf8() + "\n");
        qputenv("STATION_PORTS", map.fileName().toUtf8());
        qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("STATION_PORTS");
        // The shared pointer is cleared before the base class takes down the connection, so it is
        // not left pointing at a dead object.
        setData_Base(nullptr);
        DbTest::TearDown();
    }
    QTemporaryDir dir;
    ScriptedDialogs dialogos;
};

TEST_F(DemoLabelTest, CarcassLabelWithBarCodeWeightDateAndLot)
{
    // Takes the open lot with the lowest id; its number and date come along because the label must
    // show them.
    db::Result lote = db->exec(QStringLiteral("SELECT id_lote_abate, numero_lote, to_char(data, 'DD/MM/YYYY') "
                                              "FROM vegra_pec.lote_abate WHERE "
                                              "data_encerramento IS NULL ORDER BY id_lote_abate LIMIT 1"));
    ASSERT_EQ(lote.rowCount(), 1);
    // The two sides weigh 121.5 and 118.0, so the label for the whole carcass must show their sum,
    // 239,5 kg, with a decimal comma.
    const int id =
        scalar(QStringLiteral("INSERT INTO vegra_pec.carcaca_pesagem (id_lote_abate, carcaca1, carcaca2, peso1, "
                              "peso2) VALUES ($1, 9001, 9002, 121.5, 118.0) RETURNING id_carcaca_pesagem"),
               {lote.value(0, 0)})
            .toInt();
    db::Result p = db->exec(QStringLiteral(
        "SELECT id_layout_etq_abate, porta_impressao_etq_abate FROM vegra_pec.parametros WHERE codigo_empresa = 1"));
    TEtiqueta e;
    e.numeroCaixa = QStringLiteral("ISENTO");
    // Layout and port come from the parameters table, so the test also fails when the demo data
    // names a layout that cannot be printed.
    e.idLayoutImpressao = p.value(0, 0).toDouble();
    e.portaImpressora = p.value(0, 1).toString();
    e.idCarcacaPesagem = id;
    // Banda 0 stands for the whole carcass, which is why the text below is CARCAÇA INTEIRA with
    // the first number, 9001.
    e.banda = 0;
    e.dataBaseName = QStringLiteral("Data_Base");
    TImprimeEtqClass impressora(QStringLiteral("Data_Base"));
    EXPECT_TRUE(impressora.imprimirEtiqueta(e));
    EXPECT_EQ(dialogos.texts(), QStringList());

    QFile f(dir.filePath(QStringLiteral("carcacas.zpl")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString zpl = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(zpl.startsWith(QStringLiteral("^XA"))) << zpl.toStdString();
    EXPECT_TRUE(zpl.endsWith(QStringLiteral("^XZ\r\n"))) << zpl.toStdString();
    // The bar code holds the weighing's id filled with zeros to 10 digits: 42 would be 0000000042.
    EXPECT_TRUE(zpl.contains(QStringLiteral("^BCN,150,Y,N,N^FD%1^FS").arg(id, 10, 10, QLatin1Char('0'))))
        << zpl.toStdString();
    EXPECT_TRUE(zpl.contains(QStringLiteral("^FD239,5 kg^FS"))) << zpl.toStdString();
    EXPECT_TRUE(zpl.contains(
        QStringLiteral("^FDLote %1   Abate %2^FS").arg(lote.value(0, 1).toString(), lote.value(0, 2).toString())))
        << zpl.toStdString();
    EXPECT_TRUE(zpl.contains(QStringLiteral("^FDCarcaça 9001   CARCAÇA INTEIRA^FS"))) << zpl.toStdString();
    EXPECT_FALSE(zpl.contains(QStringLiteral("<<"))) << zpl.toStdString();
}

} // namespace
