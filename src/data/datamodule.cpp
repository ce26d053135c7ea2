/*
 * Creates the process's single connection object and publishes it through setData_Base() and
 * DataModule_Library; the destructor withdraws both. When the station connects for itself,
 * abreConexaoPropria() loads the settings and open() then triggers Database1AfterConnect(), which
 * sets the role, the national settings and the company on the new session.
 */
#include "data/datamodule.h"

#include "data/data_base.h"
#include "data/database.h"
#include "data/installation_settings.h"

#include <QCoreApplication>
#include <libpq-fe.h>

Q_LOGGING_CATEGORY(lcDataModule, "station.db")

TDataModule_Library* DataModule_Library = nullptr;

TDataModule_Library::TDataModule_Library(QObject* parent)
    : QObject(parent), Database1(new db::Database(this)), siLangDispatcher_Main(new station::LanguageDispatcher(this))
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1->setObjectName(QStringLiteral("Database1"));
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    // Until a connection is attached or opened only the company matters; the host's parameters
    // replace this list at DBSync.
    Database1->setParams({QStringLiteral("DEFAULT COMPANY=1")});
    Database1->afterConnect = [this](db::Database& database) { Database1AfterConnect(database); };
    setData_Base(Database1);
    DataModule_Library = this;
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    // An exception must not leave a destructor, so a failed close is only logged and the globals
    // below are still cleared.
    try {
        Database1->closeDataSets();
        Database1->close();
    } catch (const std::exception& e) {
        qCWarning(lcDataModule) << "closing Database1:" << e.what();
    }
    // If another instance has been published since, its registration stays in place.
    if (DataModule_Library == this) {
        DataModule_Library = nullptr;
        setData_Base(nullptr);
    }
}

void TDataModule_Library::DataModuleCreate()
{
    cxLocalizer.load(station::gridTextsFilePath());
}

void TDataModule_Library::abreConexaoPropria()
{
    const station::InstallationSettings settings = station::readInstallationSettings();
    if (settings.connectionString.isEmpty() && settings.source.isEmpty())
        qCInfo(lcDataModule) << "no installation settings found at" << station::installationSettingsPath()
                             << "- connecting with libpq's defaults (PGHOST, PGDATABASE, ...)";
    // Parameters and role must be stored before open(), because the after-connect hook runs inside
    // it and reads both.
    Database1->closeDataSets();
    Database1->close();
    Database1->setParams(settings.params);
    papelConexao_ = settings.role;
    Database1->open(settings.connectionString);
}

void TDataModule_Library::Database1AfterConnect(db::Database& database)
{
    // The role is an identifier: quoted by libpq, never spliced as typed. It takes no password.
    if (!papelConexao_.isEmpty()) {
        const QByteArray role = papelConexao_.toUtf8();
        char* quoted = PQescapeIdentifier(database.handle(), role.constData(), size_t(role.size()));
        if (!quoted)
            throw db::Error(QCoreApplication::translate("db", "Papel de conexão inválido: %1").arg(papelConexao_));
        const QString statement = QStringLiteral("SET ROLE ") + QString::fromUtf8(quoted);
        // libpq allocated the quoted name; it is released once copied, before exec() can throw.
        PQfreemem(quoted);
        database.exec(statement);
    }
    database.exec(QStringLiteral("SELECT vegra.set_nls_parameters()"));

    // Text that is not a number, empty included, selects company 1, while " 3 " is trimmed and
    // selects 3.
    bool ok = false;
    double empresa = database.param(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    if (!ok)
        empresa = 1;
    database.exec(QStringLiteral("SELECT pkg_vegra.set_empresa($1)"), {empresa});
}
