// A drop-down bound to a list query: the selection is the list's current row, both ways; several
// drop-downs on one list show the same row; a reopened list keeps the selected key when a row still
// has it.
#include "data/query.h"
#include "screens/base/lookup_combo.h"
#include "support/test_db.h"

#include <QComboBox>

namespace {

// Fixture with two combo boxes bound to one open query. The ordering by descricao puts BEZERRO (id
// 4) at row 0, BOI (id 1) at row 1 and VACA (id 2) at row 2, and the tests rely on these positions
// as well as on the missing id 3.
class LookupComboDb : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        sql(QStringLiteral("CREATE TABLE especie (id integer PRIMARY KEY, descricao text NOT NULL, ativo int)"));
        sql(QStringLiteral("INSERT INTO especie VALUES (1, 'BOI', 1), (2, 'VACA', 1), (4, 'BEZERRO', 1)"));
        lista = std::make_unique<db::Query>(db.get());
        lista->setSql(QStringLiteral("SELECT id, descricao FROM especie WHERE ativo = 1 ORDER BY descricao"));
        lista->open();
        // Both lookups get raw pointers to their combo box and to the same query object, so a move
        // made through one can be seen through the other.
        a = std::make_unique<station::LookupCombo>(&comboA, lista.get(), QStringLiteral("id"),
                                                   QStringLiteral("descricao"), nullptr);
        b = std::make_unique<station::LookupCombo>(&comboB, lista.get(), QStringLiteral("id"),
                                                   QStringLiteral("descricao"), nullptr);
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the lookups go before the query they point to, and the query
        // goes before the base class tears the database down.
        b.reset();
        a.reset();
        lista.reset();
        DbTest::TearDown();
    }

    QComboBox comboA, comboB;
    std::unique_ptr<db::Query> lista;
    std::unique_ptr<station::LookupCombo> a, b;
};

TEST_F(LookupComboDb, ShowsTheListAndStartsWithoutASelection)
{
    ASSERT_EQ(comboA.count(), 3);
    EXPECT_EQ(comboA.itemText(0), QStringLiteral("BEZERRO"));
    EXPECT_FALSE(a->temSelecao());
    EXPECT_TRUE(a->chave().isNull());
    EXPECT_TRUE(a->valor(QStringLiteral("descricao")).isNull());
}

TEST_F(LookupComboDb, PickingAnItemMovesTheListAndEveryDropDownOnIt)
{
    // Counts the signal to show that one pick is announced once, although the list and the second
    // combo box move along with it.
    int vistas = 0;
    QObject::connect(a.get(), &station::LookupCombo::selecionado, [&vistas] { ++vistas; });
    comboA.setCurrentIndex(2); // VACA
    EXPECT_EQ(lista->recNo(), 2);
    EXPECT_EQ(a->chave().toInt(), 2);
    EXPECT_EQ(b->chave().toInt(), 2);
    EXPECT_EQ(comboB.currentText(), QStringLiteral("VACA"));
    EXPECT_EQ(vistas, 1);
    // Moving the list by code selects the row in both.
    lista->moveTo(1);
    EXPECT_EQ(a->valor(QStringLiteral("descricao")).toString(), QStringLiteral("BOI"));
    EXPECT_EQ(comboB.currentIndex(), 1);
}

struct Chave
{
    const char* nome;
    // A QVariant, so the same column can be searched with an integer, a real, a text or a null
    // key.
    QVariant chave;
    bool achou;
    int esperada; // 0: no selection
};

class LookupComboChave : public LookupComboDb, public ::testing::WithParamInterface<Chave>
{
};

TEST_P(LookupComboChave, SetKeySelectsTheRowWithThatKeyOrNothing)
{
    // Begins with BEZERRO selected, so a key that is not found has to clear the selection; leaving
    // the old row in place would fail the cases with esperada 0.
    comboA.setCurrentIndex(0);
    EXPECT_EQ(a->setChave(GetParam().chave), GetParam().achou);
    if (GetParam().esperada == 0)
        EXPECT_FALSE(a->temSelecao());
    else
        EXPECT_EQ(a->chave().toInt(), GetParam().esperada);
}

INSTANTIATE_TEST_SUITE_P(Casos, LookupComboChave,
                         ::testing::Values(Chave{"Inteiro", 4, true, 4}, Chave{"Real", 2.0, true, 2},
                                           Chave{"Texto", QStringLiteral("1"), true, 1}, Chave{"Ausente", 3, false, 0},
                                           Chave{"Nulo", QVariant(), false, 0}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(LookupComboDb, AReopenedListKeepsTheKeyWhenARowStillHasIt)
{
    // NOVILHA will sort between BOI and VACA and push VACA from index 2 to 3. A selection kept by
    // position instead of by key would then show NOVILHA.
    a->setChave(2);
    sql(QStringLiteral("INSERT INTO especie VALUES (3, 'NOVILHA', 1)"));
    lista->close();
    lista->open();
    EXPECT_EQ(comboA.count(), 4);
    EXPECT_EQ(a->chave().toInt(), 2);
    EXPECT_EQ(comboA.currentText(), QStringLiteral("VACA"));
    EXPECT_EQ(lista->field(QStringLiteral("id")).asInteger(), 2);

    // The row is gone: nothing is selected, never another row in its place.
    sql(QStringLiteral("UPDATE especie SET ativo = 0 WHERE id = 2"));
    lista->close();
    lista->open();
    EXPECT_FALSE(a->temSelecao());
    EXPECT_TRUE(a->chave().isNull());
}

} // namespace
