/*
 * Checks db::Query as an editable set of records: fields, navigation, events and writing back.
 * carcacas() gives a query over a four-row table together with its insert, update and delete
 * statements. With cached updates, post() keeps a change in the query, applyUpdates() writes it
 * and commitUpdates() stops treating it as pending; without them, post() and remove() write at
 * once. stored() reads the table and ids() the query's own rows, so a test can tell what is on the
 * server from what is only in memory.
 */
#include "data/query.h"
#include "support/test_db.h"

#include <string>
#include <vector>

using db::Query;
using db::RecordState;
using db::UpdateKind;

namespace {

class QueryTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The unique name and the null weight are used by later tests, to force an order of writes
        // and to check how null reads.
        sql("CREATE TABLE carcaca (id int PRIMARY KEY, nome text UNIQUE, peso numeric(10,1));"
            "INSERT INTO carcaca VALUES (1, 'Carcaça 1', 120.5), (2, 'Carcaça 2', 250.1),"
            " (3, 'Carcaça 3', NULL), (4, 'Carcaça 4', 99.9)");
    }

    // A query over the table with the statements that write it back.
    std::unique_ptr<Query> carcacas(bool cached = true)
    {
        auto q = std::make_unique<Query>(db.get(), QStringLiteral("Q_Carcaca"));
        q->setSql(QStringList{QStringLiteral("SELECT id, nome AS \"Nome\", peso"), QStringLiteral("FROM carcaca"),
                              QStringLiteral("ORDER BY id")});
        q->setCachedUpdates(cached);
        // A parameter takes the field of that name, in any case. The OLD_ prefix takes the value
        // from before the change, so a row whose id was edited is still found.
        q->setUpdateSql({QStringLiteral("INSERT INTO carcaca (id, nome, peso) VALUES (:ID, :\"Nome\", :PESO)"),
                         QStringLiteral("UPDATE carcaca SET id = :id, nome = :nome, peso = :peso WHERE id = :OLD_ID"),
                         QStringLiteral("DELETE FROM carcaca WHERE id = :OLD_ID")});
        return q;
    }

    QString stored()
    {
        // concat treats null as empty, so row 3 appears as "3=". The || operator would make the
        // whole piece null and string_agg would drop the row.
        return scalar("SELECT string_agg(concat(id, '=', peso), ' ' ORDER BY id) FROM carcaca").toString();
    }

    static std::vector<long long> ids(Query& q)
    {
        std::vector<long long> out;
        for (int r = 0; r < q.recordCount(); ++r)
            out.push_back(q.valueAt(r, 0).toLongLong());
        return out;
    }
};

// A screen that adds a record after each stored one keeps only its last rows, and only once they
// are all stored and nothing is being edited.
TEST_F(QueryTest, OlderRowsAreLetGoOnlyWhenStoredAndBrowsing)
{
    auto q = carcacas();
    q->open();
    q->last();
    int resets = 0;
    QObject::connect(q.get(), &Query::rowsReset, [&] { ++resets; });
    // The first number is how many rows to keep, the second how many more are tolerated: 4 rows
    // are not above 2 + 2.
    EXPECT_FALSE(q->esqueceLinhasAntigas(2, 2)); // four rows: within the slack
    q->append();
    q->field(QStringLiteral("id")).setValue(5);
    EXPECT_FALSE(q->esqueceLinhasAntigas(1, 1)); // a record being inserted
    q->post();
    EXPECT_FALSE(q->esqueceLinhasAntigas(1, 1)); // its write still pending
    q->applyUpdates();
    q->commitUpdates();
    resets = 0;
    // Five rows are above 2 + 1, so the set is cut to the last two and not to three.
    EXPECT_TRUE(q->esqueceLinhasAntigas(2, 1));
    EXPECT_EQ(ids(*q), (std::vector<long long>{4, 5}));
    EXPECT_EQ(q->field(QStringLiteral("id")).asInteger(), 5); // still on the same record
    EXPECT_EQ(resets, 1);
    // Letting rows go is not deleting them: the table still has all five.
    EXPECT_EQ(stored(), QStringLiteral("1=120.5 2=250.1 3= 4=99.9 5="));
}

TEST_F(QueryTest, FieldsByNameAndType)
{
    auto q = carcacas();
    q->open();
    ASSERT_EQ(q->columns().size(), 3u);
    // The title keeps the case of the quoted alias, while the look-ups below ignore case.
    EXPECT_EQ(q->columns()[1].name, QStringLiteral("Nome"));
    EXPECT_EQ(q->columns()[2].typeOid, 1700u);
    EXPECT_EQ(q->field("NOME").asString(), QStringLiteral("Carcaça 1"));
    EXPECT_EQ(q->field("Id").asInteger(), 1);
    EXPECT_EQ(q->field("peso").asFloat(), 120.5);
    EXPECT_EQ(q->field("peso").asInteger(), 121); // rounds
    EXPECT_THROW(q->field("nada"), db::Error);
    EXPECT_FALSE(q->hasField("nada"));
    q->moveTo(2);
    EXPECT_TRUE(q->field("peso").isNull());
    // Null reads as zero or empty text, so isNull() is the way to tell it from a real zero.
    EXPECT_EQ(q->field("peso").asFloat(), 0.0);
    EXPECT_EQ(q->field("peso").asString(), QString());
}

TEST_F(QueryTest, NavigationKeepsBofEofSemantics)
{
    auto q = carcacas();
    q->open();
    EXPECT_TRUE(q->bof());
    EXPECT_FALSE(q->eof());
    EXPECT_EQ(q->recordCount(), 4);
    EXPECT_EQ(q->recNo(), 0);

    std::vector<long long> seen;
    // next() on the last row sets eof without moving, so this loop visits each row once and ends.
    while (!q->eof()) {
        seen.push_back(q->field("id").asInteger());
        q->next();
    }
    EXPECT_EQ(seen, (std::vector<long long>{1, 2, 3, 4}));
    EXPECT_EQ(q->recNo(), 3); // next on the last row sets eof and stays

    // The cursor was still on the last row, so stepping back gives id 3 and not 4.
    q->prior();
    EXPECT_FALSE(q->eof());
    EXPECT_EQ(q->field("id").asInteger(), 3);
    q->first();
    EXPECT_TRUE(q->bof());
    q->prior();
    EXPECT_TRUE(q->bof());
    EXPECT_EQ(q->field("id").asInteger(), 1);
    q->last();
    // last() sets eof at once, although the cursor is on a valid row. A loop like the one above,
    // started here, would not run.
    EXPECT_TRUE(q->eof());
    EXPECT_EQ(q->field("id").asInteger(), 4);
    q->moveTo(1);
    EXPECT_FALSE(q->eof());
    EXPECT_FALSE(q->bof());
    EXPECT_EQ(q->field("id").asInteger(), 2);

    q->setSql(QStringLiteral("SELECT id FROM carcaca WHERE id > :id"));
    EXPECT_FALSE(q->isOpen()); // changing the statement closes the query
    q->setParam("ID", 10);
    q->open();
    EXPECT_TRUE(q->isEmpty());
    EXPECT_TRUE(q->eof());
    EXPECT_TRUE(q->bof());
    // With no rows both ends are true, there is no position, and a field can still be read and is
    // null.
    EXPECT_EQ(q->recNo(), -1);
    EXPECT_TRUE(q->field("id").isNull());
    q->next();
    EXPECT_TRUE(q->eof());
}

TEST_F(QueryTest, ParametersByNameSurviveAStatementChange)
{
    Query q(db.get());
    q.setSql(QStringLiteral("SELECT nome FROM carcaca WHERE id = :Id OR peso = :PESO"));
    // Names are kept in capitals, in the order they first appear.
    EXPECT_EQ(q.paramNames(), (QStringList{"ID", "PESO"}));
    q.setParam("id", 3);
    q.setParam("peso", 250.1);
    q.open();
    // Row 3 comes from the id and row 2 from the weight 250.1, which has to reach the server as an
    // exact decimal.
    EXPECT_EQ(q.recordCount(), 2);
    q.setSql(QStringLiteral("SELECT nome FROM carcaca WHERE id = :ID"));
    q.open();
    // The value 3 was kept by name, though the new statement spells the parameter differently.
    EXPECT_EQ(q.field("nome").asString(), QStringLiteral("Carcaça 3"));
    q.clearParams();
    // Clearing makes the condition id = NULL, which is true for no row.
    q.open();
    EXPECT_TRUE(q.isEmpty()); // unset parameters are null
}

TEST_F(QueryTest, LocateFindsByValueAndStaysWhenMissing)
{
    auto q = carcacas();
    q->open();
    // The last argument ignores case, accented letters included. The next search leaves it out,
    // fails, and the cursor stays on row 2.
    EXPECT_TRUE(q->locate("nome", QStringLiteral("CARCAÇA 3"), true));
    EXPECT_EQ(q->recNo(), 2);
    EXPECT_FALSE(q->locate("nome", QStringLiteral("CARCAÇA 1")));
    EXPECT_EQ(q->recNo(), 2);
    // With several fields each one has to match the same row.
    EXPECT_TRUE(q->locate({"ID", "peso"}, {2, 250.1}));
    EXPECT_EQ(q->recNo(), 1);
    // Null can be searched for and finds row 3, which has no weight.
    EXPECT_TRUE(q->locate("peso", QVariant()));
    EXPECT_EQ(q->recNo(), 2);
    // Text matches a numeric field when it reads as the same number.
    EXPECT_TRUE(q->locate("id", QStringLiteral("4")));
    EXPECT_EQ(q->recNo(), 3);
    EXPECT_THROW(q->locate("nada", 1), db::Error);
}

TEST_F(QueryTest, RecordEventsRunInOrder)
{
    auto q = carcacas();
    std::vector<std::string> events;
    bool refusePost = false;
    q->afterOpen = [&](Query&) { events.push_back("afterOpen"); };
    q->afterScroll = [&](Query& s) { events.push_back("afterScroll " + std::to_string(s.recNo())); };
    // Runs on the new row before the scroll event, so a handler can fill in defaults there.
    q->afterInsert = [&](Query& s) {
        events.push_back("afterInsert");
        s.field("id").setValue(9);
    };
    // Throwing here stops the post, and the record stays in edit.
    q->beforePost = [&](Query& s) {
        events.push_back("beforePost " + s.field("id").asString().toStdString());
        if (refusePost)
            throw db::Error(QStringLiteral("recusado"));
    };
    q->afterPost = [&](Query& s) {
        events.push_back(std::string("afterPost ") + (s.state() == RecordState::Browse ? "browse" : "editing"));
    };
    q->afterEdit = [&](Query&) { events.push_back("afterEdit"); };
    q->afterCancel = [&](Query&) { events.push_back("afterCancel"); };

    q->open();
    q->next();
    q->edit();
    q->field("peso").setValue(251.0);
    q->next(); // scrolling while editing posts first
    q->append();
    // Cancelling drops the new row at index 4 and lands on index 3, now the last, not on the row
    // from which append() was called.
    q->cancel();
    q->edit();
    refusePost = true;
    EXPECT_THROW(q->post(), db::Error);
    EXPECT_EQ(q->state(), RecordState::Edit);
    refusePost = false;
    q->post();
    q->next(); // on the last row: no move, no event
    q->next();

    // "beforePost 4" stands twice because the refused post got that far and no further; only the
    // second try reaches afterPost. The two calls to next() at the end add nothing.
    const std::vector<std::string> expected = {"afterOpen",     "afterScroll 0",    "afterScroll 1",   "afterEdit",
                                               "beforePost 2",  "afterPost browse", "afterScroll 2",   "afterInsert",
                                               "afterScroll 4", "afterCancel",      "afterScroll 3",   "afterEdit",
                                               "beforePost 4",  "beforePost 4",     "afterPost browse"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(q->recordCount(), 4);
}

TEST_F(QueryTest, EditAndCancelRestoreTheRow)
{
    auto q = carcacas();
    q->open();
    EXPECT_THROW(q->field("peso").setValue(1.0), db::Error); // not editing
    q->edit();
    q->field("peso").setValue(300.0);
    EXPECT_EQ(q->field("peso").asFloat(), 300.0);
    // The old value stays available during the edit, which is what OLD_ parameters need.
    EXPECT_EQ(q->field("peso").oldValue(), QVariant(120.5));
    q->cancel();
    EXPECT_EQ(q->state(), RecordState::Browse);
    EXPECT_EQ(q->field("peso").asFloat(), 120.5);
    EXPECT_FALSE(q->updatesPending());
}

TEST_F(QueryTest, CachedUpdatesApplyInChangeOrderAndCommit)
{
    auto q = carcacas();
    q->open();
    // Delete a row and insert one with its unique name: works only if the delete runs first.
    q->moveTo(2);
    q->remove();
    q->append();
    q->field("id").setValue(30);
    q->field("nome").setValue(QStringLiteral("Carcaça 3"));
    q->field("peso").setValue(250.1);
    q->post();
    q->first();
    q->edit();
    q->field("id").setValue(100); // the key changes: the modify finds the row by its old id
    q->field("peso").setValue(130.2);
    q->post();
    EXPECT_TRUE(q->updatesPending());
    EXPECT_EQ(stored(), QStringLiteral("1=120.5 2=250.1 3= 4=99.9")); // nothing written yet

    q->applyUpdates();
    // With no transaction open, applyUpdates() uses one of its own and has already ended it.
    EXPECT_EQ(db->transactionStatus(), db::TransactionStatus::Idle);
    EXPECT_EQ(stored(), QStringLiteral("2=250.1 4=99.9 30=250.1 100=130.2"));
    EXPECT_EQ(scalar("SELECT count(*) FROM carcaca WHERE peso = 250.1"), QVariant(2LL));
    // Written is not yet confirmed: the changes stay pending until commitUpdates(), which leaves a
    // caller time to commit a transaction around them.
    EXPECT_TRUE(q->updatesPending());
    q->commitUpdates();
    EXPECT_FALSE(q->updatesPending());
    // The applied key is now the old value. With the previous one, the next update would look for
    // id 1 and find nothing.
    EXPECT_EQ(q->field("id").oldValue(), QVariant(100LL));

    // After the commit the next change is keyed by the applied values.
    q->edit();
    q->field("peso").setValue(131.0);
    q->post();
    q->applyUpdates();
    q->commitUpdates();
    EXPECT_EQ(scalar("SELECT peso FROM carcaca WHERE id = 100"), QVariant(131.0));
}

TEST_F(QueryTest, FailedApplyWritesNothingAndKeepsTheUpdates)
{
    auto q = carcacas();
    q->open();
    std::vector<std::pair<QString, UpdateKind>> errors;
    q->onUpdateError = [&](Query& s, const db::DatabaseError& e, UpdateKind kind) {
        // Our own transaction is already over when the operator is told.
        EXPECT_EQ(s.database()->transactionStatus(), db::TransactionStatus::Idle);
        errors.emplace_back(e.sqlState(), kind);
    };
    q->edit();
    q->field("peso").setValue(111.1);
    q->post();
    q->append();
    q->field("id").setValue(20);
    q->field("nome").setValue(QStringLiteral("Carcaça 2")); // unique violation on the second row
    q->post();

    // The handler is told first, and the exception still reaches the caller.
    EXPECT_THROW(q->applyUpdates(), db::DatabaseError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].first, QStringLiteral("23505"));
    EXPECT_EQ(errors[0].second, UpdateKind::Insert);
    // The first row's update had succeeded but is undone with the failed insert, as both ran in
    // one transaction.
    EXPECT_EQ(stored(), QStringLiteral("1=120.5 2=250.1 3= 4=99.9"));
    EXPECT_EQ(db->transactionStatus(), db::TransactionStatus::Idle);
    EXPECT_TRUE(q->updatesPending());

    // The cursor is still on the new record. Editing it again does not turn it into an update,
    // since it was never stored.
    q->edit();
    q->field("nome").setValue(QStringLiteral("Carcaça 20"));
    q->applyUpdates(); // posts the edit first
    q->commitUpdates();
    EXPECT_EQ(stored(), QStringLiteral("1=111.1 2=250.1 3= 4=99.9 20="));
}

TEST_F(QueryTest, ApplyInsideTheCallersTransactionLeavesItToTheCaller)
{
    auto q = carcacas();
    q->open();
    q->edit();
    q->field("peso").setValue(1.5);
    q->post();
    db->startTransaction();
    q->applyUpdates();
    EXPECT_EQ(db->transactionStatus(), db::TransactionStatus::InTransaction);
    // The caller's rollback undoes the write. The change is still pending, so it can be applied
    // again.
    db->rollback();
    EXPECT_EQ(stored(), QStringLiteral("1=120.5 2=250.1 3= 4=99.9"));
    EXPECT_TRUE(q->updatesPending());
}

TEST_F(QueryTest, ModifyOfAVanishedRowFailsThroughUpdateError)
{
    auto q = carcacas();
    q->open();
    int handled = 0;
    // An UPDATE that matches no row is a success for the server, so this error is raised on the
    // client side, and through the same handler as a server error.
    q->onUpdateError = [&](Query&, const db::DatabaseError& e, UpdateKind kind) {
        ++handled;
        EXPECT_EQ(e.sqlState(), QStringLiteral("P0002"));
        EXPECT_EQ(kind, UpdateKind::Modify);
    };
    q->edit();
    q->field("peso").setValue(200.0);
    q->post();
    sql("DELETE FROM carcaca WHERE id = 1"); // another station removed it
    try {
        q->applyUpdates();
        FAIL() << "apply passed";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("P0002"));
        EXPECT_EQ(
            e.primary(),
            QStringLiteral("Nenhum registro foi alterado: o registro foi alterado ou excluído por outro usuário."));
    }
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(q->updatesPending());
}

TEST_F(QueryTest, CancelUpdatesRevertsEveryChange)
{
    auto q = carcacas();
    q->open();
    q->edit();
    q->field("peso").setValue(1.0);
    q->post();
    q->moveTo(1);
    q->remove();
    q->last();
    q->remove();
    q->append();
    q->field("id").setValue(50);
    q->post();
    // Row 1 is edited, rows 2 and 4 are removed and 50 is added, so one call has three kinds of
    // change to undo, and the removed rows must return to their old places.
    EXPECT_EQ(ids(*q), (std::vector<long long>{1, 3, 50}));
    q->cancelUpdates();
    EXPECT_EQ(ids(*q), (std::vector<long long>{1, 2, 3, 4}));
    EXPECT_FALSE(q->updatesPending());
    q->first();
    EXPECT_EQ(q->field("peso").asFloat(), 120.5);
    q->applyUpdates(); // nothing to write
    EXPECT_EQ(stored(), QStringLiteral("1=120.5 2=250.1 3= 4=99.9"));
}

TEST_F(QueryTest, UpdateParameterWithoutFieldIsAnError)
{
    auto q = carcacas();
    // The insert and delete texts can stay empty because this test only edits. PESO_NOVO matches
    // no field of the query.
    q->setUpdateSql({{}, QStringLiteral("UPDATE carcaca SET peso = :PESO_NOVO WHERE id = :OLD_ID"), {}});
    q->open();
    q->edit();
    q->field("peso").setValue(1.0);
    q->post();
    try {
        q->applyUpdates();
        FAIL() << "apply passed";
    } catch (const db::DatabaseError&) {
        FAIL() << "a database error";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("PESO_NOVO")));
    }
    // The unknown name is reported as a plain error that names it, and no transaction is left open
    // behind it.
    EXPECT_EQ(db->transactionStatus(), db::TransactionStatus::Idle);
}

TEST_F(QueryTest, WithoutCachedUpdatesPostAndRemoveWriteAtOnce)
{
    auto q = carcacas(false);
    q->open();
    q->edit();
    q->field("peso").setValue(121.7);
    q->post();
    EXPECT_EQ(scalar("SELECT peso FROM carcaca WHERE id = 1"), QVariant(121.7));
    EXPECT_FALSE(q->updatesPending());
    q->append();
    q->field("id").setValue(7);
    q->post();
    EXPECT_EQ(scalar("SELECT count(*) FROM carcaca WHERE id = 7"), QVariant(1LL));
    q->first();
    q->remove();
    EXPECT_EQ(scalar("SELECT count(*) FROM carcaca WHERE id = 1"), QVariant(0LL));
    // After a removal the cursor stands on the row that took the removed one's place.
    EXPECT_EQ(q->field("id").asInteger(), 2);

    // A write that fails leaves the row in edit with what was typed.
    sql("DELETE FROM carcaca WHERE id = 2");
    q->edit();
    q->field("peso").setValue(5.5);
    // The row is already gone, so the update touches nothing and post() fails. The typed weight
    // stays for the user to try again.
    EXPECT_THROW(q->post(), db::DatabaseError);
    EXPECT_EQ(q->state(), RecordState::Edit);
    EXPECT_EQ(q->field("peso").asFloat(), 5.5);
}

TEST_F(QueryTest, AccentedFieldNamesBindInUpdateStatements)
{
    Query q(db.get());
    // The alias has a space, an accent and a digit, so the parameters must be quoted, and matching
    // OLD_NÚMERO to it needs case folding that knows accented letters.
    q.setSql(QStringLiteral("SELECT id AS \"Número Carcaça1\", peso AS \"Peso\" FROM carcaca ORDER BY id"));
    q.setCachedUpdates(true);
    q.setUpdateSql({{},
                    QStringLiteral("UPDATE carcaca SET id = :\"número carcaça1\", peso = :Peso"
                                   " WHERE id = :\"OLD_NÚMERO CARCAÇA1\""),
                    {}});
    q.open();
    q.edit();
    q.field(QStringLiteral("NÚMERO CARCAÇA1")).setValue(11);
    q.field("peso").setValue(250.1);
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(stored(), QStringLiteral("2=250.1 3= 4=99.9 11=250.1"));
}

TEST_F(QueryTest, RefreshStaysOnTheRowAndCloseDataSetsClosesAll)
{
    auto q = carcacas();
    Query other(db.get());
    other.setSql(QStringLiteral("SELECT 1"));
    q->open();
    other.open();
    q->moveTo(2);
    sql("INSERT INTO carcaca VALUES (5, 'Carcaça 5', 1)");
    q->refresh();
    EXPECT_EQ(q->recordCount(), 5);
    // The added row has the highest id and sorts last, so position 2 is still the same record.
    EXPECT_EQ(q->recNo(), 2);

    // The database knows the queries built on it and closes both, without being given either.
    db->closeDataSets();
    EXPECT_FALSE(q->isOpen());
    EXPECT_FALSE(other.isOpen());
    q->open();
    db->close();
    EXPECT_FALSE(q->isOpen());
    // A connection closed on purpose is not made again by opening a query, unlike one lost between
    // transactions.
    EXPECT_THROW(q->open(), db::DatabaseError);
}

} // namespace
