/*
 * Finds or builds the QApplication that the station's widgets need, keeping one built here in
 * g_ownApplication so that release destroys that one and leaves a host's application alone.
 */
#include "module/application.h"

#include "data/errors.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcModule)

namespace station {

namespace {
QApplication* g_ownApplication = nullptr;
// Qt keeps references to argc and argv for the application's lifetime.
int g_argc = 1;
char g_programName[] = "pesagemabate";
char* g_argv[] = {g_programName, nullptr};
} // namespace

QApplication* existingApplication()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

QApplication* ensureApplication()
{
    if (QApplication* app = existingApplication())
        return app;
    // An instance that failed the cast above is not a QApplication, and Qt allows one application
    // object per process, so a second cannot be built beside it.
    if (QCoreApplication::instance())
        throw db::Error(QCoreApplication::translate(
            "ExibePesagemAbate", "O programa hospedeiro usa uma aplicação Qt sem janelas; as telas da "
                                 "pesagem precisam de uma QApplication."));
    qCInfo(lcModule) << "the host has no Qt application: creating the station's own";
    g_ownApplication = new QApplication(g_argc, g_argv);
    return g_ownApplication;
}

bool ownsApplication()
{
    return g_ownApplication != nullptr && QCoreApplication::instance() == g_ownApplication;
}

void releaseApplication()
{
    // A null pointer means the host owns the application or it was already released, so repeated
    // calls do nothing.
    if (!g_ownApplication)
        return;
    delete g_ownApplication;
    g_ownApplication = nullptr;
}

} // namespace station
