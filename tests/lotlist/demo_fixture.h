#pragma once

#include "data/guard.h"
#include "support/demo_plant.h"
#include "support/scripted_dialogs.h"
#include "support/test_db.h"

#include <QStringList>
#include <memory>

class TF_PesagemAbate;

// The demo plant of today on a fresh database, the station named as the demo's weighing station,
// the shared connection pointing at it, dialogs answered by a script and errors collected.
// Demo day, line 1: lots 101 closed, 102 complete (2 heads rendered), 103 started, 104 not started;
// line 2: 201 started, 202 and 203 not started.
class DemoListTest : public DbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The list shown (FormShow ran), on the demo's first line and today.
    TF_PesagemAbate& showList();
    // Moves the list to the lot with this number (fails the test when it is not listed).
    void selectLot(const QString& numeroLote);
    int lotId(const QString& numeroLote);
    QVariant lotValue(const QString& numeroLote, const QString& column);

    std::unique_ptr<ScriptedDialogs> dialogsScript;
    std::unique_ptr<TF_PesagemAbate> list;
    QStringList errors;

private:
    station::ErrorHandler previousHandler_;
    QByteArray previousClientName_;
};
