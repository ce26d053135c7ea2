// The lot list of the demo day, through the built library as a host uses it.
#include "demo_fixture.h"
#include "pesagemabate.h"

#include <QApplication>
#include <QDir>
#include <QTableView>
#include <dlfcn.h>
#include <libpq-fe.h>

namespace {

// Searches by object name, since the windows are created inside the loaded library. Returns null
// when no top-level widget has the name, which the end of the test relies on.
QWidget* topLevel(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

TEST(LotListLibrary, TheDemoDayThroughTheHost)
{
    TestDatabase database;
    {
        db::Database loader;
        loader.open(database.connectionString());
        ASSERT_NO_FATAL_FAILURE(loadDemoPlant(loader));
    }
    const QByteArray clientName = qgetenv("ClientName");
    qputenv("ClientName", "BALANCA01");
    PGconn* host = PQconnectdb(database.connectionString().toUtf8().constData());
    ASSERT_EQ(PQstatus(host), CONNECTION_OK);

    // RTLD_NOW resolves the library's symbols at load time, so an unresolved one fails here with
    // its dlerror text instead of at a later call.
    void* library = dlopen(STATION_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(library, "DBSync"));
    auto show = reinterpret_cast<Ex_F_PesagemAbateFn>(dlsym(library, "Ex_F_PesagemAbate"));
    auto libExit = reinterpret_cast<LibExitFn>(dlsym(library, "LibExit"));
    ASSERT_TRUE(dbSync && show && libExit);
    QCoreApplication::sendPostedEvents();

    // The host's own connection is handed over before the list is shown, so the list has data to
    // read.
    dbSync(nullptr, host, nullptr);
    show(nullptr, false);
    QWidget* list = topLevel("F_PesagemAbate");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(topLevel("F_Erro") ? topLevel("F_Erro")->isVisible() : false, false) << "no error on the way";
    auto* grid = list->findChild<QTableView*>("DBGrid1");
    ASSERT_NE(grid, nullptr);
    QAbstractItemModel* model = grid->model();

    // Line 1 of the demo day: closed, complete with rendering, started, not started.
    QStringList lots;
    QList<QColor> colours;
    for (int r = 0; r < model->rowCount(); ++r) {
        lots << model->index(r, 0).data().toString();
        // Without a foreground colour the variant is empty and converts to an invalid QColor,
        // which is what the fourth lot, 104, is compared with.
        colours << model->index(r, 0).data(Qt::ForegroundRole).value<QColor>();
    }
    EXPECT_EQ(lots, (QStringList{"101", "102", "103", "104"}));
    EXPECT_EQ(colours, (QList<QColor>{QColor(0, 128, 0), QColor(0, 0, 255), QColor(255, 0, 0), QColor()}));
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Lote"));

    const QString pictures = qEnvironmentVariable("STATION_SCREENSHOTS");
    // The picture is taken only when the variable names a folder, so an ordinary run writes no
    // file.
    if (!pictures.isEmpty()) {
        QDir().mkpath(pictures);
        list->resize(1200, 500);
        QCoreApplication::processEvents();
        EXPECT_TRUE(list->grab().save(QDir(pictures).filePath("lot_list_demo.png")));
    }

    // The order matters: the library takes its window down while its code is still mapped, then it
    // is unloaded, and the host closes its connection last.
    libExit();
    EXPECT_EQ(topLevel("F_PesagemAbate"), nullptr);
    EXPECT_EQ(dlclose(library), 0);
    PQfinish(host);
    qputenv("ClientName", clientName);
}

} // namespace
