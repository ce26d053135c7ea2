// The reference host: connects to the plant database, hands its connection parameters to the
// station as the suite's main application does, loads the station library and calls its three
// entry points in order. Every failure is one line on standard error and a non-zero exit.
#include "host_options.h"
#include "pesagemabate.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <dlfcn.h>
#include <libpq-fe.h>
#include <memory>

namespace {

int fail(const QString& line)
{
    // libpq messages span lines; the host reports each failure on one.
    std::fprintf(stderr, "pesagem-host: %s\n", line.simplified().toLocal8Bit().constData());
    return 1;
}

QString defaultLibrary(const char* argv0)
{
    QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (self.isEmpty())
        self = QFileInfo(QString::fromLocal8Bit(argv0)).absoluteFilePath();
    return QFileInfo(self).absolutePath() + QStringLiteral("/libpesagemabate.so");
}

// The station reads these rows once and deletes them.
bool writeParameterRows(PGconn* conn, const HostOptions& o, QString* error)
{
    int order = 1;
    for (const auto& [key, value] : hostParameterRows(o)) {
        const QByteArray name = (QStringLiteral("*BDE*") + key).toUtf8();
        const QByteArray text = value.toUtf8();
        const QByteArray n = QByteArray::number(order++);
        const char* values[] = {name.constData(), text.constData(), n.constData()};
        PGresult* r = PQexecParams(conn, "INSERT INTO vegra.vegra_session (name, c_value, n_value) VALUES ($1, $2, $3)",
                                   3, nullptr, values, nullptr, nullptr, 0);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok)
            *error = QStringLiteral("cannot write the connection parameters: %1")
                         .arg(QString::fromUtf8(PQresultErrorMessage(r)));
        PQclear(r);
        if (!ok)
            return false;
    }
    return true;
}

bool setCompany(PGconn* conn, const QString& company, QString* error)
{
    const QByteArray value = company.toUtf8();
    const char* values[] = {value.constData()};
    PGresult* r =
        PQexecParams(conn, "SELECT pkg_vegra.set_empresa($1::integer)", 1, nullptr, values, nullptr, nullptr, 0);
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        *error =
            QStringLiteral("cannot set the company %1: %2").arg(company, QString::fromUtf8(PQresultErrorMessage(r)));
    PQclear(r);
    return ok;
}

// One window at a time, as an operator closes them (a message over the weighing over the list),
// each running its own closing steps, until none is left; a window that will not close is asked
// again for a while, and then the host gives up on it.
void closeStationWindows()
{
    auto* timer = new QTimer(QCoreApplication::instance());
    auto rounds = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, rounds] {
        if (++*rounds > 600) {
            std::fputs("pesagem-host: a station window would not close; quitting\n", stderr);
            timer->stop();
            QCoreApplication::exit(1);
            return;
        }
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
            return;
        }
        bool left = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) {
                left = true;
                w->close();
                break;
            }
        if (!left) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(50);
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QString error;
    const auto options = parseHostOptions(args, &error);
    if (!options)
        return fail(error);
    if (options->help) {
        std::fputs(hostUsage().toLocal8Bit().constData(), stdout);
        return 0;
    }

    std::unique_ptr<QApplication> app;
    if (!options->bare)
        app = std::make_unique<QApplication>(argc, argv);

    std::unique_ptr<PGconn, decltype(&PQfinish)> conn(PQconnectdb(options->connection.toUtf8().constData()), &PQfinish);
    if (PQstatus(conn.get()) != CONNECTION_OK)
        return fail(
            QStringLiteral("cannot connect to the database: %1").arg(QString::fromUtf8(PQerrorMessage(conn.get()))));
    // The host works for one company on its connection, as the suite's main application does.
    if (!setCompany(conn.get(), options->company, &error))
        return fail(error);
    if (!writeParameterRows(conn.get(), *options, &error))
        return fail(error);

    const QString libraryPath = options->library.isEmpty() ? defaultLibrary(argv[0]) : options->library;
    void* library = dlopen(libraryPath.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return fail(QStringLiteral("cannot load the station library: %1").arg(QString::fromLocal8Bit(dlerror())));

    auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(library, "DBSync"));
    auto show = reinterpret_cast<Ex_F_PesagemAbateFn>(dlsym(library, "Ex_F_PesagemAbate"));
    auto libExit = reinterpret_cast<LibExitFn>(dlsym(library, "LibExit"));
    if (!dbSync || !show || !libExit) {
        dlclose(library);
        return fail(QStringLiteral("%1 does not export DBSync, Ex_F_PesagemAbate and LibExit").arg(libraryPath));
    }

    if (app && options->quitAfterMs > 0)
        QTimer::singleShot(options->quitAfterMs, app.get(), [] { closeStationWindows(); });

    dbSync(nullptr, conn.get(), nullptr);
    show(nullptr, !options->modeless);
    if (options->modeless && app) {
        const auto widgets = QApplication::topLevelWidgets();
        if (std::any_of(widgets.begin(), widgets.end(), [](QWidget* w) { return w->isVisible(); }))
            app->exec(); // until the last station window closes
    }
    libExit();
    dlclose(library);
    return 0;
}
