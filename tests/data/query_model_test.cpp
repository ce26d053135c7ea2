/*
 * Checks that db::QueryModel shows an open db::Query as a Qt table and follows it when it is
 * edited, closed or given another statement. The fixture fills a small table, opens the query and
 * makes Brazilian Portuguese the default locale, on which the decimal comma in the cells depends.
 * Each test builds its own model over that query. The model is a local variable, so it is gone
 * before TearDown releases the query.
 */
#include "data/query_model.h"
#include "support/test_db.h"

#include <QApplication>
#include <QColor>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

namespace {

class QueryModelTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        sql("CREATE TABLE lote (id int, \"Descrição\" text, peso numeric(10,1));"
            "INSERT INTO lote VALUES (1, 'Lote A', 250.1), (2, NULL, 1234.5), (3, 'Lote C', NULL)");
        query = std::make_unique<db::Query>(db.get());
        query->setSql(QStringLiteral("SELECT id, \"Descrição\", peso FROM lote ORDER BY id"));
        query->open();
        // The default locale belongs to the whole process, so the old one is kept and put back for
        // the tests that follow.
        previousLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    void TearDown() override
    {
        QLocale::setDefault(previousLocale);
        // The query was built on a pointer to db, so it is released before the base tears down.
        query.reset();
        DbTest::TearDown();
    }

    static QString text(const db::QueryModel& m, int row, int column)
    {
        return m.data(m.index(row, column), Qt::DisplayRole).toString();
    }

    std::unique_ptr<db::Query> query;
    QLocale previousLocale;
};

TEST_F(QueryModelTest, EveryFieldIsAColumnByDefault)
{
    db::QueryModel model(query.get());
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Descrição"));
    EXPECT_EQ(text(model, 0, 0), QStringLiteral("1"));
    EXPECT_EQ(text(model, 0, 2), QStringLiteral("250,1"));
    EXPECT_EQ(text(model, 1, 2), QStringLiteral("1234,5")); // no thousand separator
    // A null shows as an empty cell, not as a zero or a word.
    EXPECT_EQ(text(model, 1, 1), QString());
    EXPECT_EQ(text(model, 2, 2), QString());
    EXPECT_EQ(model.fieldOfColumn(2), QStringLiteral("peso"));

    // The same model stays in use: it has no rows while the query is closed and takes the new
    // statement's columns on opening.
    query->close();
    EXPECT_EQ(model.rowCount(), 0);
    query->setSql(QStringLiteral("SELECT id FROM lote"));
    query->open();
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.rowCount(), 3);
}

TEST_F(QueryModelTest, ChosenColumnsTitlesAndStyles)
{
    db::QueryModel model(query.get());
    model.setColumns(
        {{QStringLiteral("PESO"), QStringLiteral("Peso (kg)")}, {QStringLiteral("descrição"), QStringLiteral("Lote")}});
    // The field arrives spelled as in setColumns, hence the capitals. valueAt counts in the
    // query's own columns, so the weight is 2 there although it is shown first.
    model.cellStyle = [this](int row, const QString& field, int role) -> QVariant {
        if (role == Qt::ForegroundRole && field == QStringLiteral("PESO") && query->valueAt(row, 2).toDouble() > 1000)
            return QColor(Qt::red);
        return {};
    };
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Peso (kg)"));
    EXPECT_EQ(text(model, 0, 1), QStringLiteral("Lote A"));
    // Row 1 weighs 1234.5, above the limit of 1000. Row 0 weighs 250.1, and its empty answer
    // leaves the view's own colour.
    EXPECT_EQ(model.data(model.index(1, 0), Qt::ForegroundRole), QVariant(QColor(Qt::red)));
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::ForegroundRole).isValid());

    // The chosen columns stay when the query is opened again.
    query->open();
    EXPECT_EQ(model.columnCount(), 2);
}

TEST_F(QueryModelTest, FollowsEditsOfTheQuery)
{
    db::QueryModel model(query.get());
    int changed = 0;
    // A change to one field is announced once, for the whole row.
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&](const QModelIndex& from, const QModelIndex& to) {
        ++changed;
        EXPECT_EQ(from, model.index(0, 0));
        EXPECT_EQ(to, model.index(0, 2));
    });
    query->edit();
    query->field("peso").setValue(300.0);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(text(model, 0, 2), QStringLiteral("300"));
    // The new row counts before it is posted, and cancel takes it away.
    query->append();
    EXPECT_EQ(model.rowCount(), 4);
    query->cancel();
    EXPECT_EQ(model.rowCount(), 3);
}

TEST_F(QueryModelTest, HeaderClickGivesColumnAndField)
{
    db::QueryModel model(query.get());
    QTableView view;
    view.setModel(&model);
    model.connectHeader(view.horizontalHeader());
    std::vector<std::pair<int, QString>> clicked;
    QObject::connect(&model, &db::QueryModel::titleClicked,
                     [&](int column, const QString& field) { clicked.emplace_back(column, field); });
    view.resize(600, 200);
    view.show();

    QHeaderView* header = view.horizontalHeader();
    // The middle of the section, since a press near its edge would start a resize instead of a
    // click.
    const QPoint at(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2);
    const QPointF global = header->viewport()->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &press);
    QApplication::sendEvent(header->viewport(), &release);

    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0].first, 1);
    EXPECT_EQ(clicked[0].second, QStringLiteral("Descrição"));
}

} // namespace
