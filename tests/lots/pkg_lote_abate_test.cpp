// Closing and re-opening a lot's weighing, and the lot's texts, through the package functions.
#include "data/errors.h"
#include "lot_fixture.h"
#include "lots/lot_queries.h"

namespace {

// Checks the package functions that close and re-open a lot's weighing, and those that build a
// lot's texts. encerrar() and liberar() go through run(), which executes the station's own
// statements. encerramento() then reads lot 10's state straight from the table, and falha() turns
// a refusal into text that can be compared. The tests depend on which transaction a call runs in,
// because the functions leave the commit to the caller.
class PkgLoteAbateTest : public LotFixture
{
protected:
    void SetUp() override
    {
        LotFixture::SetUp();
        // Pen 12 is given twice, for different species, so the lot texts have a repeat to merge.
        // The employee carries the session's own login and the permission; without that row every
        // re-opening would be refused.
        sql("SELECT teste_lote(10, 1, 1, ARRAY['12', '3', '12'], ARRAY[6, 4, 2], ARRAY[1, 2, 3]);"
            "SELECT teste_pesar(10, 5);"
            "INSERT INTO vegra_rh.funcionario (nome, username, permite_liberar_pes_carcaca) "
            "VALUES ('Operador', session_user, 1)");
    }

    // Both statements take the same two parameters, so one helper serves them. With no connection
    // given it uses the fixture's; a test that plays a second station passes its own.
    void run(const QStringList& statement, int lote, int empresa, db::Database* on = nullptr)
    {
        db::Query q(on ? on : db.get());
        q.setSql(statement);
        q.setParam("p_id_lote_abate", double(lote));
        q.setParam("p_codigo_empresa", double(empresa));
        q.exec();
    }
    void encerrar(int lote = 10, int empresa = 1) { run(lots::EncerrarPesagem(), lote, empresa); }
    void liberar(int lote = 10, int empresa = 1) { run(lots::Q_LiberaPesagem(), lote, empresa); }

    // The server's message of the failure, empty when the call worked.
    template <typename F>
    QString falha(F&& call)
    {
        // Only database errors become text; any other exception goes on and fails the test.
        // Callers look for a message in the result, so a call that wrongly succeeds gives an empty
        // string and is noticed.
        try {
            call();
        } catch (const db::DatabaseError& e) {
            return e.message();
        }
        return {};
    }

    // "fechado|<user>" or "aberto".
    std::string encerramento()
    {
        // State and user are joined into one text so that a single comparison covers both. The
        // coalesce is needed because joining a null with || gives null, which would hide that the
        // lot is closed.
        return scalar("SELECT CASE WHEN data_encerramento IS NULL THEN 'aberto' "
                      "ELSE 'fechado|' || coalesce(usuario_encerramento, '') END "
                      "FROM vegra_pec.lote_abate WHERE id_lote_abate = 10")
            .toString()
            .toStdString();
    }
    std::string fechadoPor() { return "fechado|" + scalar("SELECT session_user::text").toString().toStdString(); }
};

TEST_F(PkgLoteAbateTest, ClosingStampsDateAndUserAndReopeningClearsThem)
{
    const QString usuario = scalar("SELECT session_user::text").toString();
    encerrar();
    EXPECT_EQ(encerramento(), fechadoPor());
    // In PostgreSQL localtimestamp is the start of the current transaction. The closing ran in an
    // earlier one, so its stamp cannot lie after the upper limit.
    EXPECT_TRUE(scalar("SELECT data_encerramento BETWEEN localtimestamp - interval '1 minute' AND localtimestamp "
                       "FROM vegra_pec.lote_abate WHERE id_lote_abate = 10")
                    .toBool());
    auto q = lista(1, today(), 0);
    vaiPara(*q, 10);
    EXPECT_EQ(q->field("USUARIO_ENCERRAMENTO").asString(), usuario);

    liberar();
    EXPECT_EQ(encerramento(), "aberto");
}

TEST_F(PkgLoteAbateTest, NeitherCallCommitsSoAFailedTransactionUndoesIt)
{
    // The closing must run inside this transaction. Had the function committed by itself, the lot
    // would still be closed after the rollback.
    db->startTransaction();
    encerrar();
    EXPECT_EQ(encerramento(), fechadoPor());
    // The failing statement aborts the transaction; PostgreSQL then refuses further commands on
    // this connection until the rollback.
    EXPECT_FALSE(falha([&] { sql("SELECT 1 / 0"); }).isEmpty());
    db->rollback();
    EXPECT_EQ(encerramento(), "aberto");

    // Run outside a transaction, so this closing is kept at once and the rollback below can only
    // take back the re-opening.
    encerrar();
    db->startTransaction();
    liberar();
    EXPECT_EQ(encerramento(), "aberto");
    db->rollback();
    EXPECT_EQ(encerramento(), fechadoPor()) << "the re-opening went with the rollback";
}

// Each case breaks one rule, expects its message and checks that the lot kept its closing date and
// user. A new rule in the function needs a case here and a matching reset at the end of the loop.
TEST_F(PkgLoteAbateTest, ReopeningIsRefusedByTheLotsRulesAndChangesNothing)
{
    const struct
    {
        const char* setup;
        const char* mensagem;
    } cases[] = {
        {"UPDATE vegra_rh.funcionario SET permite_liberar_pes_carcaca = 0",
         "Usuário não tem permissão para liberação de pesagem!"},
        {"DELETE FROM vegra_rh.funcionario", "Usuário não tem permissão para liberação de pesagem!"},
        {"UPDATE vegra_pec.lote_abate SET data_liberacao_fat = localtimestamp",
         "Atenção!\nEste Lote já foi liberado para o Faturamento, portanto não pode ser alterado.\n"
         "Para alterá-lo, é preciso Desfazer a Liberação da Ordem de Compra para o Faturamento."},
        {"UPDATE vegra_pec.lote_abate SET id_lote_abate_integra = 77",
         "Atenção! Não é possível reabrir o Lote pois o mesmo foi originado da API de Integração."},
        {"INSERT INTO vegra_pec.acerto (id_acerto, codigo_empresa, encerrado) VALUES (1, 1, 1);"
         "INSERT INTO vegra_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (1, 10)",
         "Atenção! Não é possível reabrir o Lote pois ele está incluído em um Acerto encerrado."},
    };
    // The lot is closed once for all cases: a refused re-opening leaves it closed, so the next
    // case starts from the same state.
    encerrar();
    const std::string fechado = encerramento();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setup);
        sql(c.setup);
        const QString erro = falha([&] { liberar(); });
        // Compared with contains(), so any text the server or driver adds around the message does
        // not matter.
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
        EXPECT_EQ(encerramento(), fechado);
        // Undoes every possible setup, whichever one ran, so that cases do not add up. The
        // settlement's lots are deleted before the settlement they point to, and the employee is
        // inserted again because one case removes him.
        sql("DELETE FROM vegra_pec.acerto_lote; DELETE FROM vegra_pec.acerto;"
            "UPDATE vegra_pec.lote_abate SET data_liberacao_fat = NULL, id_lote_abate_integra = NULL;"
            "DELETE FROM vegra_rh.funcionario;"
            "INSERT INTO vegra_rh.funcionario (nome, username, permite_liberar_pes_carcaca) "
            "VALUES ('Operador', session_user, 1)");
    }
    liberar(); // with every rule cleared it re-opens
    EXPECT_EQ(encerramento(), "aberto");
}

// Covers re-opening an open lot, closing a closed one, and lots that the given company does not
// have. Lot 10 exists, but company 2 must be told it was not found. After all four refusals the
// first closing still stands.
TEST_F(PkgLoteAbateTest, CallsOnTheWrongLotStateOrCompanyFail)
{
    EXPECT_TRUE(falha([&] { liberar(); }).contains("A pesagem do Lote L10 não está encerrada."));
    encerrar();
    EXPECT_TRUE(falha([&] { encerrar(); }).contains("A pesagem do Lote L10 já está encerrada."));
    EXPECT_TRUE(falha([&] { encerrar(10, 2); }).contains("Lote 10 não encontrado na empresa 2."));
    EXPECT_TRUE(falha([&] { liberar(99, 1); }).contains("Lote 99 não encontrado na empresa 1."));
    EXPECT_EQ(encerramento(), fechadoPor());
}

TEST_F(PkgLoteAbateTest, ASecondStationWaitsForTheLotInsteadOfRacingPastTheRules)
{
    encerrar();
    db->startTransaction();
    liberar(); // holds the lot's row until the transaction ends

    db::Database outra;
    outra.open(testDb->connectionString());
    // Without a time limit this call would wait forever, because the transaction holding the row
    // is ended further down by this same thread.
    outra.exec("SET lock_timeout = '200ms'");
    QString erro;
    try {
        run(lots::EncerrarPesagem(), 10, 1, &outra);
    } catch (const db::DatabaseError& e) {
        erro = e.message();
    }
    // 55P03 is PostgreSQL's code for a lock that could not be obtained in time. It shows that the
    // second call waited for the row instead of judging the lot by its state before the
    // re-opening.
    EXPECT_TRUE(erro.contains("55P03")) << erro.toStdString();
    db->commit();
    run(lots::EncerrarPesagem(), 10, 1, &outra); // the lock is gone: the other station closes it
    EXPECT_EQ(encerramento(), fechadoPor());
}

TEST_F(PkgLoteAbateTest, LotTextsForListsAndReports)
{
    // Lot 20 comes from farm 2 with 3 VACA in pen 5; the added receipt brings 4 BOI from farm 1 in
    // pen 6. The lot then has two farms, two cities and two species to put into its texts.
    sql("SELECT teste_lote(20, 1, 2, ARRAY['5'], ARRAY[3], ARRAY[2], current_date, 1, 2);"
        // A receipt of lot 20's order from the other farm, in the same lot.
        "INSERT INTO vegra_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario,"
        " id_propriedade_rural) VALUES (2999, 1020, 1, 1);"
        "INSERT INTO vegra_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado,"
        " quantidade) VALUES (2099, 2999, 1, 4);"
        "INSERT INTO vegra_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, numero_curral, quantidade)"
        " VALUES (20, 2099, '6', 4)");
    // Repeated values appear once: lot 10's pens 12, 3 and 12 give "3, 12". An unknown lot, or an
    // order asked with another order's lot, gives null rather than an empty text. For the species,
    // a null lot is accepted and a third argument narrows the result to one species.
    const struct
    {
        const char* expr;
        QVariant expected;
    } cases[] = {
        {"pkg_lote_abate.currais(10)", "3, 12"},
        {"pkg_lote_abate.currais(20)", "5, 6"},
        {"pkg_lote_abate.currais(99)", QVariant()},
        {"pkg_lote_abate.propriedade_rural_lote(10)", "Fazenda MS"},
        {"pkg_lote_abate.propriedade_rural_lote(20)", "Fazenda MS, Fazenda MT"},
        {"pkg_lote_abate.propriedade_rural_lote_cidade(10)", "Fazenda MS - Campo Grande"},
        {"pkg_lote_abate.propriedade_rural_lote_cidade(20)", "Fazenda MS - Campo Grande, Fazenda MT - Cuiabá"},
        {"pkg_lote_abate.cidade_lote(20)", "Campo Grande, Cuiabá"},
        {"pkg_especie_gado.especie_gado(1010, 10)", "BEZERRO, BOI, VACA"},
        {"pkg_especie_gado.especie_gado(1020, 20)", "BOI, VACA"},
        {"pkg_especie_gado.especie_gado(1020, 20, 2)", "VACA"},
        {"pkg_especie_gado.especie_gado(1020, NULL, 1)", "BOI"},
        {"pkg_especie_gado.especie_gado(1020, 10)", QVariant()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1").arg(c.expr)), c.expected) << c.expr;
}

} // namespace
