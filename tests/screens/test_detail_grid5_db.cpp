/*
 * Runs the detail screen against a real table of two animals and compares the query's record with
 * what the database holds. The usual path is to set MainTable, open the record with Altera(),
 * change a field and then save or close through the screen. Saving applies the query's cached
 * changes, calls OnCommit and commits, unless the caller already had a transaction open. Questions
 * and modal screens are answered by ScriptedDialogs, whose answers must be queued before the
 * action that asks. Errors raised in event handlers are collected in the fixture's list.
 */
#include "data/data_base.h"
#include "data/errors.h"
#include "data/guard.h"
#include "data/query.h"
#include "screen_test_util.h"
#include "screens/base/detail_grid5.h"
#include "screens/base/exit_event.h"
#include "support/scripted_dialogs.h"
#include "support/test_db.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using dialogs::Button;

// Gives each test a fresh table, an open query on row 1 and an error handler that collects
// messages. Tests that call Grava() directly get its exceptions themselves; those that click
// buttons look in the list.
class DetailGridDb : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setData_Base(db.get());
        // The CHECK gives the tests a value that the query accepts but the server refuses: 5000
        // fits numeric(10,2) yet fails, while 500 passes.
        sql(QStringLiteral("CREATE TABLE animal (id integer PRIMARY KEY, nome text NOT NULL, "
                           "peso numeric(10,2) CHECK (peso < 1000))"));
        sql(QStringLiteral("INSERT INTO animal VALUES (1, 'Boi', 450.5), (2, 'Vaca', 380)"));
        query = std::make_unique<db::Query>(db.get(), QStringLiteral("Q_Animal"));
        query->setSql(QStringLiteral("SELECT id, nome, peso FROM animal ORDER BY id"));
        // Changes stay in the query until they are applied, which is what updatesPending() and
        // cancelUpdates() work on in the tests.
        query->setCachedUpdates(true);
        db::UpdateSql u;
        u.modifySql = QStringLiteral("UPDATE animal SET nome = :NOME, peso = :PESO WHERE id = :OLD_ID");
        u.insertSql = QStringLiteral("INSERT INTO animal (id, nome, peso) VALUES (:ID, :NOME, :PESO)");
        query->setUpdateSql(u);
        query->open();
        // The lambda captures the fixture, so TearDown() has to restore the previous handler
        // before the fixture goes away.
        previousHandler = station::setErrorHandler([this](const std::exception& e) { reported << e.what(); });
    }
    void TearDown() override
    {
        station::setErrorHandler(previousHandler);
        // The query is released while its database still exists, and the global pointer is cleared
        // before the base class tears the database down.
        query.reset();
        setData_Base(nullptr);
        DbTest::TearDown();
    }

    // Reads the table rather than the query's cached record. It also sees changes that are not yet
    // committed, which the transaction tests depend on.
    QString nameInDb(int id)
    {
        return scalar(QStringLiteral("SELECT nome FROM animal WHERE id = $1"), {id}).toString();
    }

    std::unique_ptr<db::Query> query;
    station::ErrorHandler previousHandler;
    QStringList reported;
};

TEST_F(DetailGridDb, SaveWritesInOneTransaction)
{
    TF_DetailGrid5 s;
    s.MainTable = query.get();
    bool inTransactionAtCommit = false;
    QString seenAtCommit;
    // The hook is called with false for a save. It notes the transaction state and the stored name
    // at that moment, which shows that the update has been sent but not yet committed.
    s.OnCommit = [&](bool deletion) {
        EXPECT_FALSE(deletion);
        inTransactionAtCommit = db->inTransaction();
        seenAtCommit = nameInDb(1);
    };
    s.Altera();
    query->field(QStringLiteral("nome")).setValue(QStringLiteral("Boi Gordo"));
    s.Grava();
    EXPECT_TRUE(inTransactionAtCommit);
    EXPECT_EQ(seenAtCommit, QStringLiteral("Boi Gordo")) << "the hook runs after the changes are applied";
    EXPECT_FALSE(db->inTransaction());
    EXPECT_FALSE(query->updatesPending());
    EXPECT_EQ(nameInDb(1), QStringLiteral("Boi Gordo"));
}

TEST_F(DetailGridDb, AFailedSaveLeavesTheRecordInEditWithTheTypedValues)
{
    TF_DetailGrid5 s;
    s.MainTable = query.get();
    s.Altera();
    query->field(QStringLiteral("nome")).setValue(QStringLiteral("Boi Pesado"));
    query->field(QStringLiteral("peso")).setValue(5000.0);
    // The weight of 5000 breaks the table's CHECK, so the update fails on the server. The new name
    // in the same record must not be stored either, yet both typed values have to remain for the
    // user to correct.
    EXPECT_THROW(s.Grava(), db::DatabaseError);
    EXPECT_EQ(query->state(), db::RecordState::Edit);
    EXPECT_EQ(query->field(QStringLiteral("nome")).asString(), QStringLiteral("Boi Pesado"));
    EXPECT_DOUBLE_EQ(query->field(QStringLiteral("peso")).asFloat(), 5000.0);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(nameInDb(1), QStringLiteral("Boi"));

    // Corrected, the same record saves.
    query->field(QStringLiteral("peso")).setValue(500.0);
    s.Grava();
    EXPECT_EQ(nameInDb(1), QStringLiteral("Boi Pesado"));
}

TEST_F(DetailGridDb, AFailingCommitHookUndoesTheAppliedChanges)
{
    TF_DetailGrid5 s;
    s.MainTable = query.get();
    // Throws when the update has already reached the table, so only a rollback can bring back
    // "Boi". The record must also return to Edit, as after a refused update.
    s.OnCommit = [](bool) { throw db::Error(QStringLiteral("Lote encerrado.")); };
    s.Altera();
    query->field(QStringLiteral("nome")).setValue(QStringLiteral("Outro"));
    EXPECT_THROW(s.Grava(), db::Error);
    EXPECT_EQ(nameInDb(1), QStringLiteral("Boi"));
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(query->state(), db::RecordState::Edit);
}

// The save never ends a transaction it did not begin: the caller's stays open, with the save in it,
// and the caller decides.
TEST_F(DetailGridDb, SaveInsideTheCallersTransactionLeavesItToTheCaller)
{
    db->startTransaction();
    TF_DetailGrid5 s;
    s.MainTable = query.get();
    s.Altera();
    query->field(QStringLiteral("nome")).setValue(QStringLiteral("Boi 2"));
    s.Grava();
    // Asserted rather than expected, because the rollback below means something only if the
    // caller's transaction is still open.
    ASSERT_TRUE(db->inTransaction());
    EXPECT_EQ(nameInDb(1), QStringLiteral("Boi 2"));
    // Undoing the caller's transaction takes the save with it, which proves that Grava() committed
    // nothing on its own.
    db->rollback();
    EXPECT_EQ(nameInDb(1), QStringLiteral("Boi"));
}

struct CloseCase
{
    const char* name;
    const char* newName; // nullptr: nothing typed
    std::vector<Button> answers;
    bool questionAsked;
    bool stillOpen;
    const char* inDb;
};

TEST_F(DetailGridDb, ClosingAsksOnlyWhenTheRecordChanged)
{
    // The cases share one table and depend on their order. The third stores "Touro", so the
    // fourth, which discards "Garrote", expects to find "Touro" and not "Boi".
    const CloseCase cases[] = {
        {"unchanged", nullptr, {}, false, false, "Boi"},
        {"changed, Cancel keeps the screen", "Touro", {Button::Cancel}, true, true, "Boi"},
        {"changed, Yes saves", "Touro", {Button::Yes}, true, false, "Touro"},
        {"changed, No discards", "Garrote", {Button::No}, true, false, "Touro"},
    };
    for (const CloseCase& c : cases) {
        ScriptedDialogs dialogs;
        TF_DetailGrid5 s;
        s.MainTable = query.get();
        // The query outlives each screen, so it is put back on row 1, the row that nameInDb(1)
        // reads.
        query->first();
        s.Altera();
        if (c.newName)
            query->field(QStringLiteral("nome")).setValue(QString::fromLatin1(c.newName));
        for (Button b : c.answers)
            dialogs.answer(b);
        showActive(s);
        s.B_Sair->click();
        EXPECT_EQ(dialogs.texts().size(), c.questionAsked ? 1 : 0) << c.name;
        if (c.questionAsked) {
            const dialogs::Request& r = dialogs.requests().first();
            EXPECT_EQ(r.text, QStringLiteral("Dados alterados. Deseja gravar o registro?")) << c.name;
            EXPECT_EQ(r.buttons, dialogs::Buttons(Button::Yes) | Button::No | Button::Cancel) << c.name;
        }
        EXPECT_EQ(s.isVisible(), c.stillOpen) << c.name;
        EXPECT_EQ(nameInDb(1), QString::fromLatin1(c.inDb)) << c.name;
        EXPECT_EQ(dialogs.unexpected(), 0) << c.name;
        // After Cancel the query still holds the typed name. It is dropped here so that the next
        // case starts from an unchanged record.
        if (c.stillOpen)
            query->cancelUpdates();
    }
}

// The typed text reaches the record only through the exit event of nome. A save that skipped the
// event would store the old name.
class FieldScreen : public TF_DetailGrid5
{
public:
    FieldScreen()
    {
        nome = new QLineEdit(this);
        other = new QLineEdit(this);
        mainLayout()->addWidget(nome);
        mainLayout()->addWidget(other);
        FirstTabField = nome;
        station::ExitEvent::install(nome, [this] {
            ++exits;
            // The screen is built before a test sets MainTable, so the event has to cope with a
            // null table.
            if (MainTable)
                MainTable->field(QStringLiteral("nome")).setValue(nome->text());
        });
    }
    QLineEdit* nome;
    QLineEdit* other;
    int exits = 0;
};

TEST_F(DetailGridDb, TheFieldsExitCheckRunsOnceBeforeTheSave)
{
    ScriptedDialogs dialogs;
    FieldScreen s;
    s.MainTable = query.get();
    s.Altera();
    showActive(s);
    EXPECT_TRUE(s.nome->hasFocus()) << "FirstTabField takes the focus on show";
    s.nome->setText(QStringLiteral("Novilho"));
    // Neither setText() nor click() moves the focus, so the edit is still pending here and the
    // screen has to run its exit event. A count of 1 shows that closing afterwards does not run it
    // a second time.
    s.B_Grava->click();
    EXPECT_EQ(s.exits, 1);
    EXPECT_EQ(nameInDb(1), QStringLiteral("Novilho")) << "the value the exit event wrote is saved";
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(s.result(), QDialog::Accepted);
    EXPECT_EQ(dialogs.requests().size(), 0);

    // The event is attached again afterwards.
    showActive(s);
    // Focus goes to nome and then away from it, which must raise the count from 1 to 2.
    s.nome->setFocus();
    s.other->setFocus();
    EXPECT_EQ(s.exits, 2);
}

TEST_F(DetailGridDb, NovoSavesAndStartsANewRecord)
{
    FieldScreen s;
    s.MainTable = query.get();
    s.Altera();
    showActive(s);
    s.nome->setText(QStringLiteral("Bezerro"));
    s.B_Novo->click();
    // A failure inside the click would end up in this list and not as an exception, so it is
    // checked first and its text printed.
    EXPECT_TRUE(reported.isEmpty()) << reported.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(nameInDb(1), QStringLiteral("Bezerro"));
    // Saving is followed by a new record in the same query, so the screen stays in use without
    // being opened again.
    EXPECT_EQ(query->state(), db::RecordState::Insert);
    EXPECT_TRUE(s.nome->hasFocus()) << "the show event ran again";
}

TEST_F(DetailGridDb, AlteraRegistroOpensForChangeAndCancelsAfterwards)
{
    ScriptedDialogs dialogs;
    TF_DetailGrid5 s;
    bool editing = false;
    // The callback takes the place of the modal loop: it runs when the screen would be shown, and
    // its return value becomes the dialog's result.
    dialogs.answerScreen([&](QDialog& d) {
        // Read before show(), so it proves that the record was put into Edit before the screen
        // appeared.
        editing = query->state() == db::RecordState::Edit;
        d.show();
        EXPECT_TRUE(s.B_Grava->isEnabled());
        query->field(QStringLiteral("nome")).setValue(QStringLiteral("Mudado"));
        return int(QDialog::Rejected); // closed by the host without the close question
    });
    s.AlteraRegistro(*query);
    EXPECT_TRUE(editing);
    EXPECT_FALSE(s.NO_Update);
    // Nothing was saved, so AlteraRegistro() drops the change on return: the query is back in
    // Browse and "Mudado" has given way to "Boi".
    EXPECT_EQ(query->state(), db::RecordState::Browse);
    EXPECT_EQ(query->field(QStringLiteral("nome")).asString(), QStringLiteral("Boi"));
}

TEST_F(DetailGridDb, AUserWhoMayNotUpdateGetsAReadOnlyScreen)
{
    // The row applies to the current database user. Its values 0, 1, 1 must come back as NO_Insert
    // false, NO_Update true and NO_Delete true.
    sql(QStringLiteral("INSERT INTO vegra.restricao_usuario (usuario, no_insert, no_update, no_delete) "
                       "VALUES (session_user, 0, 1, 1)"));
    ScriptedDialogs dialogs;
    TF_DetailGrid5 s;
    dialogs.answerScreen([&](QDialog& d) {
        d.show();
        EXPECT_FALSE(s.B_Grava->isEnabled());
        EXPECT_FALSE(s.B_Novo->isEnabled());
        EXPECT_FALSE(s.Grava1->isEnabled());
        EXPECT_TRUE(s.B_Sair->isEnabled());
        // The field is changed directly in the query, past the disabled controls, so that closing
        // finds a changed record and could ask about it.
        query->field(QStringLiteral("nome")).setValue(QStringLiteral("Mudado"));
        s.B_Sair->click(); // no question: the user may not save
        return d.result();
    });
    s.AlteraRegistro(*query);
    EXPECT_TRUE(s.NO_Update);
    EXPECT_TRUE(s.NO_Delete);
    EXPECT_FALSE(s.NO_Insert);
    EXPECT_EQ(dialogs.texts().size(), 0);
    EXPECT_EQ(query->state(), db::RecordState::Browse);
    EXPECT_EQ(nameInDb(1), QStringLiteral("Boi"));

    // A later opening for a user who may update parks nothing again, the switched-off controls stay.
    sql(QStringLiteral("DELETE FROM vegra.restricao_usuario"));
    // The same screen object is opened a second time. NO_Update is read anew and becomes false,
    // but the controls disabled by the first opening are not enabled again.
    dialogs.answerScreen([&](QDialog& d) {
        d.show();
        EXPECT_FALSE(s.showEventParked());
        EXPECT_FALSE(s.B_Grava->isEnabled());
        return int(QDialog::Rejected);
    });
    s.AlteraRegistro(*query);
    EXPECT_FALSE(s.NO_Update);
}

TEST_F(DetailGridDb, AFailingRestrictionsQueryAbandonsTheOpening)
{
    // Without this function the query for the user's restrictions fails on the server. The error
    // must leave AlteraRegistro() before the screen is shown, with the record not left in Edit.
    sql(QStringLiteral("DROP FUNCTION pkg_vegra.get_no_update()"));
    ScriptedDialogs dialogs;
    TF_DetailGrid5 s;
    EXPECT_THROW(s.AlteraRegistro(*query), db::DatabaseError);
    EXPECT_TRUE(dialogs.requests().isEmpty()) << "the screen is not shown";
    EXPECT_EQ(query->state(), db::RecordState::Browse);
}

TEST_F(DetailGridDb, TitleClickSortsAndGivesTheCursorBack)
{
    TF_DetailGrid5 s;
    // The order is removed from the SQL so that any ORDER BY found later comes from the title
    // clicks.
    query->setSql(QStringLiteral("SELECT id, nome, peso FROM animal"));
    // Ascending by weight, Vaca with 380 comes before Boi with 450.5. The click on nome then puts
    // Boi first, which shows that the new order replaces the old one.
    s.CliqueTitulo(*query, QStringLiteral("peso"));
    EXPECT_EQ(query->field(QStringLiteral("nome")).asString(), QStringLiteral("Vaca"));
    s.CliqueTitulo(*query, QStringLiteral("nome"));
    EXPECT_EQ(query->field(QStringLiteral("nome")).asString(), QStringLiteral("Boi"));
    EXPECT_EQ(query->sql().filter(QStringLiteral("ORDER BY")).size(), 2); // the marker and one ORDER BY
    // An unknown column is refused by the server. The cursor check that follows therefore covers
    // the failing path as well as the two successful clicks.
    EXPECT_THROW(s.CliqueTitulo(*query, QStringLiteral("sem_coluna")), db::DatabaseError);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
