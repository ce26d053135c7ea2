#pragma once

#include "data/language.h"

#include <QLoggingCategory>
#include <QObject>
#include <QString>

namespace db {
class Database;
}

Q_DECLARE_LOGGING_CATEGORY(lcDataModule)

// The shared data module: the station's single connection Database1 (connection name Data_Base),
// the language dispatcher and the grid texts. One instance lives from the library's load to
// LibExit; creating it makes Data_Base() answer with its connection. It needs no window system.
class TDataModule_Library : public QObject
{
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* parent = nullptr);
    ~TDataModule_Library() override;

    db::Database* const Database1;
    station::LanguageDispatcher* const siLangDispatcher_Main;
    station::GridTexts cxLocalizer;

    // Opens Database1 as a connection of its own from the installation settings (see
    // installation_settings.h); the after-connect steps run. For a host that hands over no connection.
    void abreConexaoPropria();

    // After the station opened Database1 itself (not after attaching the host's connection): the
    // connection role, the national settings and the current company from DEFAULT COMPANY.
    void Database1AfterConnect(db::Database& database);

private:
    void DataModuleCreate();

    QString papelConexao_; // role of our own connection
};

extern TDataModule_Library* DataModule_Library;
