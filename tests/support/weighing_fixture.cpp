/*
 * Prepares a demo plant in which the weighing screens run without scale, printer or operator, and
 * gives tests short ways to drive them. SetUp redirects process-wide state (the global database,
 * three environment variables, the error handler) to the test's own database, folder and lists,
 * and TearDown puts it back in reverse. Screens build on each other: the list is shown with a lot
 * selected, the weighing screen is made from it, and the weighing is opened on that. Printed
 * output is read back from files that the port map names.
 */
#include "support/weighing_fixture.h"

#include "data/data_base.h"
#include "data/query.h"
#include "lots/tf_pesagemabate.h"
#include "support/demo_plant.h"
#include "weighing/scale/ciclo_pesagem.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QCheckBox>
#include <QComboBox>
#include <cmath>

#include <QDir>
#include <QFile>

namespace {

// An empty optional means the variable was not set, which differs from set but empty; restoreEnv
// needs this to choose between unsetting it and writing the old value back.
std::optional<QByteArray> swapEnv(const char* name, const QByteArray& value)
{
    std::optional<QByteArray> previous;
    if (qEnvironmentVariableIsSet(name))
        previous = qgetenv(name);
    qputenv(name, value);
    return previous;
}

void restoreEnv(const char* name, const std::optional<QByteArray>& previous)
{
    if (previous)
        qputenv(name, *previous);
    else
        qunsetenv(name);
}

} // namespace

void WeighingTest::SetUp()
{
    DbTest::SetUp();
    // A fatal failure inside a helper only leaves that helper; the macro makes SetUp stop as well.
    ASSERT_NO_FATAL_FAILURE(loadDemoPlant(*db));
    // No scale unless a test connects one.
    sql(QStringLiteral("UPDATE vegra_pcp.parametro_balanca_item SET comunicacao = 'S', porta = NULL"));
    setData_Base(db.get());
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    ASSERT_TRUE(QDir(dir_->path()).mkpath(QStringLiteral("tmp")));
    previousClientName_ = swapEnv("ClientName", "BALANCA01");
    previousTmp_ = swapEnv("TMPDIR", path(QStringLiteral("tmp")).toLocal8Bit());
    previousMap_ = swapEnv("STATION_PORTS", path(QStringLiteral("ports.map")).toLocal8Bit());
    // The demo plant prints a label for every stored carcass: into a file here.
    writePortMap({});
    // The handler captures this fixture, so TearDown must put the previous one back before the
    // fixture is gone.
    previousHandler_ = station::setErrorHandler([this](const std::exception& e) { errors << e.what(); });
    dialogsScript = std::make_unique<ScriptedDialogs>();
}

void WeighingTest::TearDown()
{
    // The list goes first, and the weighing screen it owns with it, while the database, the dialog
    // script and the error handler they may use are still in place. After this, screen points to
    // nothing usable.
    list.reset();
    dialogsScript.reset();
    station::setErrorHandler(previousHandler_);
    restoreEnv("STATION_PORTS", previousMap_);
    restoreEnv("TMPDIR", previousTmp_);
    restoreEnv("ClientName", previousClientName_);
    dir_.reset();
    setData_Base(nullptr);
    DbTest::TearDown();
}

// The species is chosen twice: once for the opening itself, and again because the opening puts its
// own suggestion in the box. The check box is cleared before the click so that the weighing opens
// in manual mode.
TF_PesagemAbateDetalhe& WeighingTest::abrePesagem(const QString& numeroLote, const QString& especie)
{
    TF_PesagemAbateDetalhe& t = showScreen(numeroLote);
    escolheEspecie(t, especie);
    t.CheckBox2->setChecked(false);
    station::guard([&] { t.SpeedButton1Click(); });
    escolheEspecie(t, especie);
    return t;
}

void WeighingTest::escolheEspecie(TF_PesagemAbateDetalhe& t, const QString& especie)
{
    const int i = t.DBLookupComboBox1->findText(especie);
    // A species that is not listed gives -1. The assertion then leaves only this function, so a
    // caller goes on with the failure recorded.
    ASSERT_GE(i, 0) << especie.toStdString();
    t.DBLookupComboBox1->setCurrentIndex(i);
    // Relies on entry i of the box being row i of the query, and moves the query only if the new
    // index has not already done so.
    if (t.Q_Especie->recNo() != i)
        t.Q_Especie->moveTo(i);
}

void WeighingTest::pesa(TF_PesagemAbateDetalhe& t, int banda, double kg)
{
    // The weight is rounded to tenths and passed as a whole number with one decimal place: 121.5
    // becomes 1215, and 121.57 becomes 1216, that is 121.6. Any banda other than 1 marks the
    // second weight as read.
    t.Ciclo->tela().gravaPeso(banda, *station::Decimal::fromParts(std::llround(kg * 10), 1), t.pesagem);
    (banda == 1 ? t.Ciclo->leu_peso1 : t.Ciclo->leu_peso2) = true;
}

void WeighingTest::imprimeFitaEmArquivo()
{
    sql(QStringLiteral("UPDATE vegra_rh.funcionario SET imprimir_pesagem_carcaca = 1"));
    sql(QStringLiteral("UPDATE vegra_pec.parametros SET porta_impressao_romaneio_abate = 'ROMANEIO', "
                       "imprime_romaneio_final = 0"));
    // The key must equal the port name stored just above, as that name is what leads the tape to
    // this file.
    writePortMap({QStringLiteral("ROMANEIO=") + path(QStringLiteral("romaneio.txt"))});
}

QByteArray WeighingTest::fita() const
{
    return impresso("romaneio.txt");
}

void WeighingTest::imprimeFitasLayoutF()
{
    imprimeFitaEmArquivo();
    sql(QStringLiteral("UPDATE vegra.config_vegra SET layout_pesagem_carcaca = 'LAYOUT_F'"));
    // Writing the map replaces the one from imprimeFitaEmArquivo, so ROMANEIO has to be listed
    // again beside the two LPT ports.
    writePortMap({QStringLiteral("ROMANEIO=") + path(QStringLiteral("romaneio.txt")),
                  QStringLiteral("LPT1=") + path(QStringLiteral("lpt1.txt")),
                  QStringLiteral("LPT2=") + path(QStringLiteral("lpt2.txt"))});
}

QByteArray WeighingTest::impresso(const char* arquivo) const
{
    QFile f(path(QString::fromLatin1(arquivo)));
    // A file that cannot be opened, for instance because nothing was printed yet, reads as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString WeighingTest::path(const QString& name) const
{
    return dir_->filePath(name);
}

QString WeighingTest::etiquetas() const
{
    return path(QStringLiteral("etiquetas.zpl"));
}

QByteArray WeighingTest::etiquetasImpressas() const
{
    QFile f(etiquetas());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WeighingTest::writePortMap(const QStringList& lines) const
{
    QFile f(path(QStringLiteral("ports.map")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QStringList todas = lines;
    // The label port is added to every map, so replacing the map never loses it; an empty list
    // gives a map with this one line.
    todas << QStringLiteral("ETIQUETA_ABATE=") + etiquetas();
    f.write((todas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

TF_PesagemAbate& WeighingTest::showList(const QString& numeroLote)
{
    // A second call destroys the previous list and its screen, so references from earlier calls
    // become invalid.
    list = std::make_unique<TF_PesagemAbate>();
    list->show();
    EXPECT_TRUE(list->Q_PesagemCarcaca->locate(QStringLiteral("NUMERO_LOTE"), numeroLote))
        << "lot " << numeroLote.toStdString() << " is not listed";
    return *list;
}

TF_PesagemAbateDetalhe& WeighingTest::showScreen(const QString& numeroLote)
{
    showList(numeroLote);
    // The list becomes the parent and deletes the screen. The lot context and the values taken
    // from the list are set before show(), so that the show step finds them.
    screen = new TF_PesagemAbateDetalhe(list.get());
    screen->setContextoLote(list->contextoLote());
    screen->VerificaTerminalDIF = list->VerificaEstacaoDIF() == 1;
    screen->DataAbateEcoTrace = QDateTime(list->dataAbate(), QTime(0, 0));
    screen->show();
    return *screen;
}

int WeighingTest::lotId(const QString& numeroLote)
{
    // Lots are looked up by number among today's only; with no match the result is 0.
    return scalar(QStringLiteral("SELECT id_lote_abate FROM vegra_pec.lote_abate WHERE numero_lote = $1 "
                                 "AND data = current_date"),
                  {numeroLote})
        .toInt();
}
