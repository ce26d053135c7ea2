/*
 * Prepares what a lot list test runs in: a filled demo database, process-wide settings pointing at
 * it, and scripted answers for dialogs. SetUp fills the database before sharing its connection,
 * and TearDown destroys the list while that connection is still set. showList has to run before
 * selectLot, which moves the list it created.
 */
#include "demo_fixture.h"

#include "data/data_base.h"
#include "data/query.h"
#include "lots/tf_pesagemabate.h"

#include <QDir>
#include <QFile>

void DemoListTest::SetUp()
{
    DbTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(loadDemoPlant(*db));
    setData_Base(db.get());
    previousClientName_ = qgetenv("ClientName");
    qputenv("ClientName", "BALANCA01");
    // The handler captures this fixture, so TearDown has to put the previous one back before the
    // fixture is gone.
    previousHandler_ = station::setErrorHandler([this](const std::exception& e) { errors << e.what(); });
    dialogsScript = std::make_unique<ScriptedDialogs>();
}

void DemoListTest::TearDown()
{
    list.reset();
    dialogsScript.reset();
    station::setErrorHandler(previousHandler_);
    qputenv("ClientName", previousClientName_);
    setData_Base(nullptr);
    DbTest::TearDown();
}

TF_PesagemAbate& DemoListTest::showList()
{
    // A second call destroys the earlier list, so references returned before it are no longer
    // valid.
    list = std::make_unique<TF_PesagemAbate>();
    list->show();
    return *list;
}

void DemoListTest::selectLot(const QString& numeroLote)
{
    ASSERT_TRUE(list->Q_PesagemCarcaca->locate(QStringLiteral("NUMERO_LOTE"), numeroLote))
        << "lot " << numeroLote.toStdString() << " is not listed";
}

int DemoListTest::lotId(const QString& numeroLote)
{
    return scalar(QStringLiteral("SELECT id_lote_abate FROM vegra_pec.lote_abate WHERE numero_lote = $1 "
                                 "AND data = current_date"),
                  {numeroLote})
        .toInt();
}

QVariant DemoListTest::lotValue(const QString& numeroLote, const QString& column)
{
    // The column name comes from the test itself.
    return scalar(QStringLiteral("SELECT %1 FROM vegra_pec.lote_abate WHERE numero_lote = $1 AND data = current_date")
                      .arg(column),
                  {numeroLote});
}
