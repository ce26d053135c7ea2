// The database functions the station relies on, called as the station calls them.
#include "data/errors.h"
#include "support/test_db.h"

#include <QThread>

namespace {

// Calls the server's functions directly over the test connection. For error texts the path has two
// steps: errorOf captures the raw message of a failing statement, and wording sends that text back
// to the server to be turned into what a user reads.
class PackagesTest : public DbTest
{
protected:
    // The technical text of the error a statement raises, as the station reports it.
    QString errorOf(const QString& statement)
    {
        try {
            sql(statement);
        } catch (const db::DatabaseError& e) {
            return e.message();
        }
        // ADD_FAILURE marks the test as failed and carries on; gtest's FAIL cannot be used in a
        // function that returns a value. The empty text returned next then fails the caller's
        // comparison as well.
        ADD_FAILURE() << "no error from " << statement.toStdString();
        return {};
    }
    // The raw text is bound as a parameter, so quotes and line breaks in a server message need no
    // escaping.
    QString wording(const QString& raw) { return scalar("SELECT pkg_erro.mensagem_erro($1::text)", {raw}).toString(); }
};

TEST_F(PackagesTest, MensagemErroWordsTheCommonServerErrors)
{
    // filho 10 refers to pai 1. That one link serves both directions: inserting a child of the
    // absent pai 2 fails, and so does deleting pai 1 while the child exists.
    sql("CREATE TABLE pai (id integer PRIMARY KEY);"
        "CREATE TABLE filho (id integer PRIMARY KEY, id_pai integer NOT NULL REFERENCES pai);"
        "INSERT INTO pai VALUES (1); INSERT INTO filho VALUES (10, 1)");
    // Constraint errors are reworded with the column, value or table in upper case. A message
    // raised by the database's own code is passed on without its prefix, and an error without a
    // wording of its own, such as the division, keeps the server's text.
    const struct
    {
        QString statement;
        const char* expected;
    } cases[] = {
        {"INSERT INTO pai VALUES (1)", "Registro duplicado: já existe um registro com ID = 1."},
        {"INSERT INTO filho VALUES (11, 2)", "Registro relacionado não encontrado: ID_PAI = 2 não existe em PAI."},
        {"DELETE FROM pai",
         "O registro não pode ser excluído nem alterado: existem registros que dependem dele (FILHO)."},
        {"INSERT INTO filho (id) VALUES (12)", "Campo obrigatório não informado: ID_PAI."},
        {"DO $$ BEGIN RAISE EXCEPTION 'Lote % já encerrado', 7; END $$", "Lote 7 já encerrado"},
        {"SELECT 1/0", "division by zero"},
    };
    for (const auto& c : cases) {
        const QString raw = errorOf(c.statement);
        // The raw text must still carry the severity prefix, which shows that the rewording
        // happens in mensagem_erro and not earlier in the client.
        EXPECT_TRUE(raw.startsWith("ERROR:  ")) << raw.toStdString();
        EXPECT_EQ(wording(raw), QString::fromUtf8(c.expected)) << raw.toStdString();
    }
}

TEST_F(PackagesTest, MensagemErroForLocksTimeOutsAndLostConnections)
{
    // One expected text for three forms of a lost connection: an administrator's shutdown, code
    // 08006, and the client library's own message, which has no code at all.
    const char* kPerdida = "A conexão com o banco de dados foi perdida e a operação não foi concluída. "
                           "Repita-a: a estação volta a se conectar assim que o servidor responder.";
    // Both 55P03 errors give the same wording although their messages differ, and 57014 gets one
    // of its own. A message without prefix and code comes back unchanged, an unknown code loses
    // its prefix and DETAIL line, and an empty text stays empty.
    const struct
    {
        const char* raw;
        const char* expected;
    } cases[] = {
        {"ERROR:  55P03: canceling statement due to lock timeout",
         "O registro está em uso por outro usuário. Aguarde um instante e tente novamente."},
        {"ERROR:  55P03: could not obtain lock on row in relation \"lote_abate\"",
         "O registro está em uso por outro usuário. Aguarde um instante e tente novamente."},
        {"ERROR:  57014: canceling statement due to statement timeout",
         "O tempo de espera pelo banco de dados se esgotou. Tente novamente."},
        {"FATAL:  57P01: terminating connection due to administrator command", kPerdida},
        {"ERROR:  08006: server closed the connection unexpectedly", kPerdida},
        {"server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally", kPerdida},
        {"Sequence vegra_pec.sq_x não existe!", "Sequence vegra_pec.sq_x não existe!"},
        {"ERROR:  XX000: algo\nDETAIL:  detalhe técnico", "algo"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wording(QString::fromUtf8(c.raw)), QString::fromUtf8(c.expected)) << c.raw;
    // A real lock time-out, through a second connection holding the row.
    sql("CREATE TABLE lote (id integer PRIMARY KEY); INSERT INTO lote VALUES (1)");
    // The row lock taken by FOR UPDATE lasts as long as the transaction, so other must stay open
    // and uncommitted until the UPDATE below has failed.
    db::Database other;
    other.open(testDb->connectionString());
    other.startTransaction();
    other.exec("SELECT id FROM lote WHERE id = 1 FOR UPDATE");
    // Without a time-out the UPDATE would wait for a lock held by this same thread, and the test
    // would never end. After 50 ms the server gives up, and the live message must produce the same
    // wording as the written samples above.
    sql("SET lock_timeout = '50ms'");
    EXPECT_EQ(wording(errorOf("UPDATE lote SET id = 2")),
              QStringLiteral("O registro está em uso por outro usuário. Aguarde um instante e tente novamente."));
    other.rollback();
}

TEST_F(PackagesTest, CompanyOfTheConnection)
{
    // A new connection starts with a null company, not with 0 or with a value left by an earlier
    // session.
    EXPECT_TRUE(scalar("SELECT pkg_vegra.get_empresa()").isNull());
    sql("SELECT pkg_vegra.set_empresa(12)");
    EXPECT_EQ(scalar("SELECT pkg_vegra.get_empresa()").toInt(), 12);
    // Another connection has its own.
    db::Database other;
    other.open(testDb->connectionString());
    EXPECT_TRUE(other.exec("SELECT pkg_vegra.get_empresa()").value(0, 0).isNull());
}

TEST_F(PackagesTest, RestrictionsAndCompanyRightsOfTheLoggedInUser)
{
    // A plant user: a login that is a member of the station's role.
    const QString user = QStringLiteral("u_") + testDb->name();
    // Membership of vegra_user gives the new login the station's rights. Roles are shared by the
    // whole server, so the name includes that of the test database and the guard below drops it.
    sql(QStringLiteral("CREATE ROLE %1 IN ROLE vegra_user").arg(user));
    struct DropRole
    {
        db::Database& db;
        QString role;
        // The order matters: the original login is restored first, since the plant user could not
        // drop its own role, then the rows are deleted and the role is dropped. It runs when the
        // test body ends, also after an exception.
        ~DropRole()
        {
            db.exec("RESET SESSION AUTHORIZATION");
            db.execScript(QStringLiteral("DELETE FROM vegra.restricao_usuario; DELETE FROM vegra.usuario_empresa;"
                                         " DROP ROLE %1")
                              .arg(role));
        }
    } dropRole{*db, user};
    sql(QStringLiteral("INSERT INTO vegra.restricao_usuario (usuario, no_insert, no_update, no_delete)"
                       " VALUES ('%1', 1, 0, 1)")
            .arg(user));
    sql(QStringLiteral("INSERT INTO vegra.usuario_empresa (usuario, codigo_empresa) VALUES ('%1', 2)").arg(user));
    // Packs five answers into one string, in this order: no insert, no update, no delete, right to
    // company 1, right to company 2. In the first three a 1 forbids; in the last two it permits.
    const auto flags = [this] {
        return scalar("SELECT concat(pkg_vegra.get_no_insert(), pkg_vegra.get_no_update(), pkg_vegra.get_no_delete(),"
                      " vegra.permissao_empresa(1), vegra.permissao_empresa(2.0))")
            .toString();
    };
    EXPECT_EQ(flags(), QStringLiteral("00011")); // the superuser: no restriction, every company
    sql(QStringLiteral("SET SESSION AUTHORIZATION %1").arg(user));
    // The stored restrictions 1, 0, 1 come first, then 0 for company 1 and 1 for company 2, the
    // one company granted.
    EXPECT_EQ(flags(), QStringLiteral("10101"));
    sql("RESET SESSION AUTHORIZATION");
    // A row whose company is null grants all companies, so the digit for company 1 turns from 0 to
    // 1 and the result becomes 10111. The row is added under the original login, not as the plant
    // user.
    sql(QStringLiteral("INSERT INTO vegra.usuario_empresa (usuario, codigo_empresa) VALUES ('%1', NULL)").arg(user));
    sql(QStringLiteral("SET SESSION AUTHORIZATION %1").arg(user));
    EXPECT_EQ(flags(), QStringLiteral("10111"));
}

// A label layout's SQL runs on every station that prints it: a station's role may stamp its use,
// never rewrite it.
TEST_F(PackagesTest, AStationMayStampALayoutsUseButNeverRewriteIt)
{
    sql("INSERT INTO vegra_ven.layout_exp (id_layout_exp, descricao, sql) VALUES (7, 'Carcaça', 'SELECT 1 AS a')");
    // After SET ROLE the server checks privileges against vegra_user, even though the login itself
    // is a superuser.
    sql("SET ROLE vegra_user");
    EXPECT_THROW(db->exec("UPDATE vegra_ven.layout_exp SET sql = 'SELECT 2 AS a' WHERE id_layout_exp = 7"),
                 db::DatabaseError);
    EXPECT_THROW(db->exec("DELETE FROM vegra_ven.layout_exp_campo"), db::DatabaseError);
    // The use is stamped through the function, which succeeds under the same role that was just
    // refused a change of the sql column.
    db->exec("SELECT pkg_layout_exp.setar_data_utilizacao(7)");
    // The original rights are restored before the layout is read back, so the checks below do not
    // depend on what the station's role may read.
    sql("RESET ROLE");
    EXPECT_EQ(scalar("SELECT sql FROM vegra_ven.layout_exp WHERE id_layout_exp = 7").toString(),
              QStringLiteral("SELECT 1 AS a"));
    EXPECT_FALSE(scalar("SELECT data_ultima_utilizacao FROM vegra_ven.layout_exp WHERE id_layout_exp = 7").isNull());
}

// A station's role writes the logs of what was printed and exchanged but never rewrites them, and
// reads a service's password only through the function that hands out that service's credentials.
TEST_F(PackagesTest, AStationWritesLogsOnceAndReadsPasswordsOnlyThroughTheFunction)
{
    // The service is stored before the role changes, because a station may not insert into this
    // table itself, as the list below confirms.
    sql("INSERT INTO vegra_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) "
        "VALUES (31, 'ECOTRACE', 'http://127.0.0.1:1', 'ana', 'segredo-31')");
    sql("SET ROLE vegra_user");
    db->exec("INSERT INTO vegra_mat.integracao_log (identificador, situacao) VALUES ('x', 'Executada')");
    // Each statement must fail for lack of rights. SELECT * is refused because it includes senha,
    // while reading nome by itself is allowed further down, so the read right is given per column
    // and not for the whole table.
    const char* proibidos[] = {
        "UPDATE vegra_mat.integracao_log SET situacao = 'Falha'",
        "DELETE FROM vegra_mat.integracao_log",
        "UPDATE vegra_pec.reimpressao_etiqueta_abate SET usuario = 'outro'",
        "DELETE FROM vegra_pec.reimpressao_etiqueta_abate",
        "UPDATE vegra_pcp.arquivos_grf_impressao SET estacao_trabalho = 'outra'",
        "DELETE FROM vegra_pcp.arquivos_grf_impressao",
        "SELECT senha FROM vegra_mat.integracao_api",
        "SELECT * FROM vegra_mat.integracao_api",
        "UPDATE vegra_mat.integracao_api SET url = 'http://outro'",
        "INSERT INTO vegra_mat.integracao_api (nome) VALUES ('OUTRO')",
    };
    for (const char* comando : proibidos)
        EXPECT_THROW(db->exec(QString::fromLatin1(comando)), db::DatabaseError) << comando;
    EXPECT_EQ(scalar("SELECT nome FROM vegra_mat.integracao_api WHERE id_integracao_api = 31").toString(),
              QStringLiteral("ECOTRACE"));
    // A service is found by its name with id 0, or by its id with a blank name, as the next check
    // does. The function can return the password although the role may not select that column.
    EXPECT_EQ(scalar("SELECT concat_ws('|', usuario, senha, url) FROM vegra_mat.credencial_api('ECOTRACE', 0)")
                  .toString(),
              QStringLiteral("ana|segredo-31|http://127.0.0.1:1"));
    EXPECT_EQ(scalar("SELECT senha FROM vegra_mat.credencial_api('', 31)").toString(), QStringLiteral("segredo-31"));
    sql("RESET ROLE");
    // The one log row written by the station is still there after the refused UPDATE and DELETE.
    EXPECT_EQ(scalar("SELECT count(*) FROM vegra_mat.integracao_log").toInt(), 1);
}

TEST_F(PackagesTest, SoNumeroAndNationalSettings)
{
    EXPECT_EQ(scalar("SELECT vegra.so_numero('12.345.678/0001-90')").toString(), QStringLiteral("12345678000190"));
    EXPECT_EQ(scalar("SELECT vegra.so_numero('sem')").toString(), QString());
    // After this call a date written with slashes is read day first, so 05/03/2024 is 5 March.
    // Read month first it would come back as 2024-05-03. Output keeps the year-month-day form.
    sql("SELECT vegra.set_nls_parameters()");
    EXPECT_EQ(scalar("SELECT '05/03/2024'::date::text").toString(), QStringLiteral("2024-03-05"));
}

TEST_F(PackagesTest, InconsistenciesAreStoredThenClearedPerConnection)
{
    db::Database other;
    other.open(testDb->connectionString());
    // A pending row from another connection, which must neither be stored nor be cleared by the
    // calls made below.
    other.exec("INSERT INTO vegra_fis.inconsistencia_contabil_pendente (empresa, chave) VALUES (9, 'outra')");
    sql("INSERT INTO vegra_fis.inconsistencia_contabil_pendente (empresa, data, chave, especie, documento,"
        " descricao_erro) VALUES (1, '2024-03-05', 'NF 1', 'NF', '123', 'Conta sem contrapartida')");
    sql("SELECT pkg_inconsistencia_contabil.grava_inconsistencia()");
    // A second call over the same pending row still gives "NF 1", where adding would give "NF 1,NF
    // 1". The other connection's 'outra' is missing from the list because just the caller's rows
    // are stored.
    sql("SELECT pkg_inconsistencia_contabil.grava_inconsistencia()"); // replaces, does not add
    EXPECT_EQ(scalar("SELECT string_agg(chave, ',') FROM vegra_fis.inconsistencia_contabilizacao").toString(),
              QStringLiteral("NF 1"));
    sql("SELECT pkg_inconsistencia_contabil.zera_inconsistencia(); DELETE FROM "
        "vegra_fis.inconsistencia_contabilizacao");
    EXPECT_EQ(scalar("SELECT count(*) FROM vegra_fis.inconsistencia_contabilizacao").toInt(), 0);
    // This table shows the rows of all connections, so 'outra' is visible here. Finding it alone
    // proves that zera_inconsistencia removed the caller's pending row and left the other
    // session's.
    EXPECT_EQ(scalar("SELECT string_agg(chave, ',') FROM vegra_fis.inconsistencia_contabil_pendente").toString(),
              QStringLiteral("outra"));
}

TEST_F(PackagesTest, EndedConnectionsLeaveNoRowsBehind)
{
    {
        // The block closes this connection at its end, leaving behind a row whose session no
        // longer exists.
        db::Database other;
        other.open(testDb->connectionString());
        other.exec("INSERT INTO vegra.vegra_session (name, c_value, n_value) VALUES ('*BDE*X', '1', 1)");
    }
    sql("INSERT INTO vegra.vegra_session (name, c_value, n_value) VALUES ('*BDE*Y', '2', 1)");
    // The ended backend may take a moment to leave the server's list of connections.
    for (int i = 0;
         i < 50 && scalar("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()").toInt() > 1; ++i)
        QThread::msleep(20);
    // The loop above waits up to 50 times 20 ms, about one second, until this test's own
    // connection is the last one listed. The clean-up then removes the row of the ended session
    // and keeps *BDE*Y, whose connection is still open.
    sql("SELECT vegra.limpa_sessoes_encerradas()");
    // Read from vegra_session_dados because vegra_session shows a connection its own rows, and so
    // would hide a leftover *BDE*X.
    EXPECT_EQ(scalar("SELECT string_agg(name, ',') FROM vegra.vegra_session_dados").toString(),
              QStringLiteral("*BDE*Y"));
}

} // namespace
