/*
 * Checks the global helper functions against fixed input and output pairs and against a live
 * PostgreSQL database. Plain TEST cases cover text handling, names and SQL building and open no
 * connection. GlobalsTest cases first publish their connection through setData_Base; they then
 * seed rows with sql, call the helper and read the result back with scalar on that same
 * connection, so session state such as the current company is shared by both sides.
 * OtherConnection plays a second session where rows must stay separate, and errorOf turns a raised
 * db::Error into text that can be compared.
 */
#include "data/data_base.h"
#include "data/globals.h"
#include "data/query.h"
#include "support/test_db.h"

#include <QBuffer>
#include <QImage>
#include <libpq-fe.h>

namespace {

// The global routines run on Data_Base: here, the test's own connection.
class GlobalsTest : public DbTest
{
protected:
    void SetUp() override
    {
        // The base goes first because db belongs to it, and the pointer taken from db is what the
        // global routines will use.
        DbTest::SetUp();
        setData_Base(db.get());
    }
    void TearDown() override
    {
        // The global is cleared before the base tears down, so it does not keep pointing at a
        // connection the base may be about to release.
        setData_Base(nullptr);
        DbTest::TearDown();
    }
};

// A second connection to the same database, as another station would have.
class OtherConnection
{
public:
    // Speaks libpq directly, bypassing db::Database. A failed connect does not throw here: it
    // shows at the first value() call, where PQexec yields no usable result and the status check
    // fails.
    explicit OtherConnection(const TestDatabase& database)
        : conn_(PQconnectdb(database.connectionString().toUtf8().constData()))
    {}
    ~OtherConnection() { PQfinish(conn_); }
    // Returns the first column of the first row as text. A command without rows gives a null
    // QString, and an SQL NULL gives an empty one, since PQgetvalue returns an empty string for
    // it. The check is an EXPECT because gtest's ASSERT macros need a function that returns void.
    QString value(const char* sql)
    {
        PGresult* r = PQexec(conn_, sql);
        EXPECT_TRUE(PQresultStatus(r) == PGRES_TUPLES_OK || PQresultStatus(r) == PGRES_COMMAND_OK)
            << PQresultErrorMessage(r);
        // The text is copied into a QString before PQclear, because PQgetvalue points into memory
        // owned by the result.
        const QString v = PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
        PQclear(r);
        return v;
    }

private:
    PGconn* conn_;
};

// Runs body and returns the message of the db::Error it raises. If nothing is raised the fixed
// text "(no error)" comes back, so a comparison fails with a readable value. Other exception types
// pass through to gtest.
QString errorOf(const std::function<void()>& body)
{
    try {
        body();
    } catch (const db::Error& e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

TEST(NomeEstacao, ChoosesTheTerminalOrTheComputer)
{
    // A client name is taken when, without its outer spaces, it has at least four characters and
    // holds no '?', no ÿ and no invalid UTF-8: "abc" and "  ab  " fall back to the computer,
    // "abcd" does not. "Console" and "MS Sans Serif" also fall back. Trimming serves the test
    // alone, so "  linha1  " keeps its spaces in the result. The literals are split after the hex
    // escapes because the digit 1 would otherwise be read as part of the escape.
    const struct
    {
        QByteArray clientName;
        const char* expected;
    } cases[] = {
        {"Console", "BALANCA-PC"},
        {"MS Sans Serif", "BALANCA-PC"},
        {"abc", "BALANCA-PC"},
        {"", "BALANCA-PC"},
        {"   ", "BALANCA-PC"},
        {"  ab  ", "BALANCA-PC"},
        {"term?1", "BALANCA-PC"},
        {"term\xc3\xbf"
         "1",
         "BALANCA-PC"}, // ÿ
        {"term\xff"
         "1",
         "BALANCA-PC"}, // not even valid text
        {"linha1", "LINHA1"},
        {"  linha1  ", "  LINHA1  "},
        {"abcd", "ABCD"},
        {"estação", "ESTAÇÃO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clientName.toStdString());
        EXPECT_EQ(NomeEstacaoDe(c.clientName, QStringLiteral("balanca-pc")), QString::fromUtf8(c.expected));
    }
}

TEST(NomeEstacao, ReadsClientNameFromTheEnvironment)
{
    const QByteArray saved = qgetenv("ClientName");
    // An unset variable and an empty one both read as an empty QByteArray, so the set state is
    // kept separately to restore the environment exactly. If it was unset, the qunsetenv below
    // already leaves it that way.
    const bool wasSet = qEnvironmentVariableIsSet("ClientName");
    qputenv("ClientName", "pesa02");
    EXPECT_EQ(NomeEstacao(), QStringLiteral("PESA02"));
    qunsetenv("ClientName");
    EXPECT_EQ(NomeEstacao(), NomeComputador().toUpper());
    // The computer name has to come back short and without a domain: a full host name with dots
    // would fail the next check.
    EXPECT_LE(NomeComputador().size(), 15);
    EXPECT_FALSE(NomeComputador().contains(QLatin1Char('.')));
    if (wasSet)
        qputenv("ClientName", saved);
}

TEST(SubstituiTexto, ReplacesEveryOccurrenceLeftToRight)
{
    // The text is scanned once and replaced text is not scanned again: "aaaa" with "aa" to "a"
    // gives "aa", not "a", and "aaa" with "aa" to "b" gives "ba" because the leftmost match wins.
    // Matching is case-sensitive, and an empty search text leaves the input unchanged.
    const struct
    {
        const char *text, *from, *to, *expected;
    } cases[] = {
        {"boi;vaca;novilha", ";", ", ", "boi, vaca, novilha"},
        {"boi;vaca", "|", ", ", "boi;vaca"},
        {"aaa", "aa", "b", "ba"},
        {"aaaa", "aa", "a", "aa"},
        {"Boi boi", "boi", "x", "Boi x"},
        {"abc", "", "x", "abc"},
        {"", "a", "b", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SubstituiTexto(QString::fromUtf8(c.text), QString::fromUtf8(c.from), QString::fromUtf8(c.to)),
                  QString::fromUtf8(c.expected))
            << c.text;
}

TEST(HexParaTexto, ReadsUtf16LittleEndian)
{
    // Two hex digits make a byte and two bytes a character, low byte first: "ac20" is the bytes AC
    // 20, read as 0x20AC, the euro sign. In "4100420" the last digit has no partner and is
    // dropped, then byte 42 has no partner either, which leaves "A". Upper and lower case digits
    // are equal.
    const struct
    {
        const char* hex;
        QString expected;
    } cases[] = {
        {"41004200", QStringLiteral("AB")},
        {"e700e300", QStringLiteral("çã")},
        {"E700E300", QStringLiteral("çã")},
        {"410042", QStringLiteral("A")},       // an odd byte is dropped
        {"4100420", QStringLiteral("A")},      // so is an odd digit
        {"4100zz004200", QStringLiteral("A")}, // conversion stops at the first invalid pair
        {"", QString()},
        {"ac20", QStringLiteral("€")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexParaTexto(QString::fromLatin1(c.hex)), c.expected) << c.hex;
}

TEST(BuscaValorSql, OneWhereLineAndTheConditionOnlyWhenGiven)
{
    // Names are lowered before they are quoted, since PostgreSQL matches quoted identifiers by
    // exact case. Schema and table are quoted separately, otherwise the dot would become part of
    // one name. The key value stays out of the text as :1.
    EXPECT_EQ(BuscaValorSql("VEGRA_PCP.LINHA_PRODUCAO", "CODIGO_EMPRESA", "ID_LINHA_PRODUCAO"),
              QStringList{QStringLiteral(
                  "SELECT \"codigo_empresa\" FROM \"vegra_pcp\".\"linha_producao\" WHERE \"id_linha_producao\" = :1")});
    // A condition of blanks counts as none, so no second line with an empty AND () is produced.
    EXPECT_EQ(BuscaValorSql("t", "c", "k", "   ").size(), 1);
    // In upper(...) just the inner name is quoted. The parentheses round the condition keep an OR
    // inside it from escaping the key test, because AND binds tighter than OR.
    EXPECT_EQ(BuscaValorSql("t", "c", "upper(ESTACAO)", "ativo = 1"),
              (QStringList{QStringLiteral("SELECT \"c\" FROM \"t\" WHERE upper(\"estacao\") = :1"),
                           QStringLiteral("AND (ativo = 1)")}));
}

TEST(BuscaValorSql, RefusesAnythingButPlainNames)
{
    // Identifiers cannot be bound as parameters, so they go into the statement as text and must
    // pass a strict form: at most one dot in the table, no quotes, no leading digit, not empty,
    // and upper() round a single plain name. The refusal comes while the text is built, as this
    // test has no connection.
    const struct
    {
        const char *table, *column, *key;
    } cases[] = {
        {"t; DROP TABLE x", "c", "k"},
        {"t", "c FROM pg_authid --", "k"},
        {"t", "c", "k OR 1=1"},
        {"a.b.c", "c", "k"},
        {"t", "\"c\"", "k"},
        {"t", "c", "upper(k) || 'x'"},
        {"t", "c", "upper(k; x)"},
        {"t", "1c", "k"},
        {"", "c", "k"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(errorOf([&] { BuscaValorSql(c.table, c.column, c.key); }).startsWith("Nome inválido"))
            << c.table << " " << c.column << " " << c.key;
}

TEST_F(GlobalsTest, ServerClockUserAndCompany)
{
    const QDateTime server = DataHoraServidor();
    // The server and the machine running the tests may differ by less than a minute, in either
    // direction.
    EXPECT_LT(qAbs(server.secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_EQ(UsuarioBanco(), scalar("SELECT session_user::text").toString());

    // A connection without a company has a null on the server, which is reported here as 0.
    EXPECT_EQ(EmpresaAtual(), 0); // none set yet
    sql("SELECT pkg_vegra.set_empresa(7)");
    EXPECT_EQ(EmpresaAtual(), 7);
}

TEST_F(GlobalsTest, NomeEmpresa)
{
    sql("INSERT INTO vegra_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico São João Ltda')");
    // Zero and negative codes stand for all companies and give a fixed text. A positive code
    // without a row gives an empty name instead, so the two cases can be told apart.
    EXPECT_EQ(NomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(NomeEmpresa(-3), QStringLiteral("<Todas>"));
    EXPECT_EQ(NomeEmpresa(1), QStringLiteral("FRIGORÍFICO SÃO JOÃO LTDA"));
    EXPECT_EQ(NomeEmpresa(1.0), QStringLiteral("FRIGORÍFICO SÃO JOÃO LTDA"));
    EXPECT_EQ(NomeEmpresa(2), QString());
}

TEST_F(GlobalsTest, LogotipoEmpresaNeverRaises)
{
    // A real PNG of 8 by 4 pixels is built in memory, so that the size read back proves the stored
    // bytes were decoded as an image.
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    sql("INSERT INTO vegra_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'A'), (2, 'B')");
    db->exec("UPDATE vegra_fis.empresa SET logotipo = $1 WHERE codigo_empresa = 1", {png});

    EXPECT_TRUE(LogotipoEmpresa().isNull()); // no company set
    sql("SELECT pkg_vegra.set_empresa(1)");
    EXPECT_EQ(LogotipoEmpresa().size(), QSize(8, 4));
    sql("SELECT pkg_vegra.set_empresa(2)");
    EXPECT_TRUE(LogotipoEmpresa().isNull()); // null logo

    // A failure inside the caller's transaction leaves that transaction usable.
    db->startTransaction();
    sql("INSERT INTO vegra_fis.empresa (codigo_empresa, razao_social) VALUES (3, 'C')");
    // PostgreSQL runs this rename inside the transaction, so the rollback below undoes it together
    // with the inserted company. Until then, reading logotipo fails on the server.
    sql("ALTER TABLE vegra_fis.empresa RENAME COLUMN logotipo TO logo");
    EXPECT_TRUE(LogotipoEmpresa().isNull());
    // A failed statement normally puts the whole PostgreSQL transaction into a failed state.
    // Finding it still in progress shows that the failure was contained within the function.
    EXPECT_EQ(db->transactionStatus(), db::TransactionStatus::InTransaction);
    db->rollback();
}

TEST_F(GlobalsTest, ValorConfiguracao)
{
    // A missing row and a null column both give a null QVariant, so a caller cannot tell them
    // apart.
    EXPECT_TRUE(ValorConfiguracao("GERAR_ESTOQUE_ABATE").isNull()); // no row
    sql("INSERT INTO vegra.config_vegra (gerar_estoque_abate, utiliza_rastreabilidade) VALUES ('P', 1)");
    EXPECT_EQ(ValorConfiguracao("GERAR_ESTOQUE_ABATE").toString(), QStringLiteral("P"));
    EXPECT_EQ(ValorConfiguracao("utiliza_rastreabilidade").toInt(), 1);
    EXPECT_TRUE(ValorConfiguracao("arquivo_balanca").isNull());
    // The setting name is used as a column name, so it passes the same name check as in
    // BuscaValorSql. The count that follows confirms the row is still there.
    EXPECT_TRUE(errorOf([] { ValorConfiguracao("1; DELETE FROM vegra.config_vegra"); }).startsWith("Nome inválido"));
    EXPECT_EQ(scalar("SELECT count(*) FROM vegra.config_vegra").toInt(), 1);
}

TEST_F(GlobalsTest, BuscaValor)
{
    // 'Balanca01' is stored in mixed case on purpose: the upper(ESTACAO) lookup with "BALANCA01"
    // finds it, where a plain comparison would not.
    sql("CREATE TABLE vegra.estacao_teste (id integer, estacao text, empresa integer, ativo integer);"
        "INSERT INTO vegra.estacao_teste VALUES (1, 'Balanca01', 10, 1), (2, 'BALANCA02', 20, 0),"
        " (3, 'o''brien', 30, 1)");
    EXPECT_EQ(BuscaValor("VEGRA.ESTACAO_TESTE", "EMPRESA", "ID", 1).toInt(), 10);
    EXPECT_EQ(BuscaValor("VEGRA.ESTACAO_TESTE", "EMPRESA", "ID", 2.0).toInt(), 20);
    EXPECT_TRUE(BuscaValor("VEGRA.ESTACAO_TESTE", "EMPRESA", "ID", 9).isNull());
    EXPECT_EQ(BuscaValor("VEGRA.ESTACAO_TESTE", "EMPRESA", "upper(ESTACAO)", "BALANCA01").toInt(), 10);
    // The key is bound: a quote in it is a character of the value.
    EXPECT_EQ(BuscaValor("VEGRA.ESTACAO_TESTE", "EMPRESA", "ESTACAO", "o'brien").toInt(), 30);
    // Were the key pasted into the text, this value would make the condition true for all three
    // rows. Bound, it is a station name that no row has.
    EXPECT_TRUE(BuscaValor("VEGRA.ESTACAO_TESTE", "EMPRESA", "ESTACAO", "x' OR '1'='1").isNull());
    // An extra condition, with a value of its own.
    EXPECT_TRUE(BuscaValor("VEGRA.ESTACAO_TESTE", "EMPRESA", "ID", 2, "ativo = 1").isNull());
    // Row 2 has ativo 0, so the fixed condition above excludes it and gives null, while :ativo
    // bound to 0 lets it through. The named value works alongside the key's own :1.
    EXPECT_EQ(BuscaValor("VEGRA.ESTACAO_TESTE", "EMPRESA", "ID", 2, "ativo = :ativo", {{"ativo", 0}}).toInt(), 20);
}

TEST_F(GlobalsTest, ProximoSequencial)
{
    sql("CREATE SEQUENCE vegra_pec.sq_teste");
    // Outer spaces and letter case do not matter in the sequence name, so both spellings draw from
    // one sequence and the numbers run on from 1 to 2.
    EXPECT_EQ(ProximoSequencial(" VEGRA_PEC.SQ_TESTE "), 1.0);
    EXPECT_EQ(ProximoSequencial("vegra_pec.sq_teste"), 2.0);
    EXPECT_EQ(errorOf([] { ProximoSequencial(" vegra_pec.sq_falta "); }),
              QStringLiteral("Sequence vegra_pec.sq_falta não existe!"));
    // The name is handled as data. The sequence named in the text still exists afterwards, since
    // the call inside the transaction below draws 3 from it.
    EXPECT_EQ(errorOf([] { ProximoSequencial("x'); DROP SEQUENCE vegra_pec.sq_teste; --"); }),
              QStringLiteral("Sequence x'); DROP SEQUENCE vegra_pec.sq_teste; -- não existe!"));

    // Inside an open transaction the failure does not abort it.
    db->startTransaction();
    sql("INSERT INTO vegra.config_vegra (gerar_estoque_abate) VALUES ('E')");
    EXPECT_EQ(errorOf([] { ProximoSequencial("vegra_pec.sq_falta"); }),
              QStringLiteral("Sequence vegra_pec.sq_falta não existe!"));
    EXPECT_EQ(db->transactionStatus(), db::TransactionStatus::InTransaction);
    EXPECT_EQ(ProximoSequencial("vegra_pec.sq_teste"), 3.0);
    // The commit, and the row read after it, show that work done before the failed lookup is kept.
    db->commit();
    EXPECT_EQ(scalar("SELECT gerar_estoque_abate FROM vegra.config_vegra").toString(), QStringLiteral("E"));
}

TEST_F(GlobalsTest, UsuarioPossuiPapelOfTheLoggedInUser)
{
    // PostgreSQL roles belong to the whole server, not to one database, so the test database's
    // name is added to keep them distinct from those of other test databases.
    const QString suffix = testDb->name();
    const QString user = QStringLiteral("u_") + suffix;
    const QString role = QStringLiteral("papel_") + suffix;
    const QString other = QStringLiteral("outro_") + suffix;
    sql(QStringLiteral("CREATE ROLE %1; CREATE ROLE %2; CREATE ROLE %3; GRANT %2 TO %1").arg(user, role, other));
    struct DropRoles
    {
        db::Database& db;
        QString names;
        // Runs when the test body ends, also after an exception, and before TearDown. The identity
        // is reset first: the session must be back to its original login, as a role in use by the
        // current session cannot be dropped.
        ~DropRoles()
        {
            db.execScript("RESET ROLE; RESET SESSION AUTHORIZATION");
            db.exec(QStringLiteral("DROP ROLE ") + names);
        }
    } dropRoles{*db, QStringList{user, role, other}.join(", ")};
    sql(QStringLiteral("SET SESSION AUTHORIZATION %1").arg(user));
    // user was granted role but not other. The role name is matched in either case, and an unknown
    // name or one holding SQL gives false without raising.
    EXPECT_TRUE(UsuarioPossuiPapel(role.toUpper()));
    EXPECT_TRUE(UsuarioPossuiPapel(role));
    EXPECT_FALSE(UsuarioPossuiPapel(other));
    EXPECT_FALSE(UsuarioPossuiPapel(QStringLiteral("papel_que_nao_existe")));
    EXPECT_FALSE(UsuarioPossuiPapel(QStringLiteral("x' OR true --")));
    // Taking another role does not change who is logged in.
    sql(QStringLiteral("SET ROLE %1").arg(role));
    // The result follows session_user, which SET ROLE leaves alone. With current_user it would be
    // the papel_ role.
    EXPECT_EQ(UsuarioBanco(), user);
}

TEST_F(GlobalsTest, GravaClausulaInChoosesTheColumnByType)
{
    // Numbers go to numero, dates to data and text to caracter. The float 0.1f must be stored as
    // 0.1, not as the longer value it has when widened to double, and a date without a time is
    // stored at midnight.
    const struct
    {
        QVariant value;
        const char* column;
        const char* stored;
    } cases[] = {
        {QVariant::fromValue<short>(-12), "numero", "-12"},
        {QVariant(2147483647), "numero", "2147483647"},
        {QVariant::fromValue<uchar>(200), "numero", "200"},
        {QVariant(0.1f), "numero", "0.1"},
        {QVariant(250.1), "numero", "250.1"},
        {QVariant(QDate(2024, 2, 29)), "data", "2024-02-29 00:00:00"},
        {QVariant(QDateTime(QDate(2024, 3, 1), QTime(13, 45, 10))), "data", "2024-03-01 13:45:10"},
        {QVariant(QStringLiteral("São Paulo")), "caracter", "São Paulo"},
    };
    int key = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        // Each case gets a fresh key, so the two queries below find exactly the row just written.
        GravaClausulaIn(++key, c.value);
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1::text FROM vegra.clausula_in WHERE chave = $1").arg(c.column), {key})
                      .toString(),
                  QString::fromUtf8(c.stored));
        // Exactly one of the three value columns may be filled; the other two stay null.
        EXPECT_EQ(scalar("SELECT num_nonnulls(numero, data, caracter) FROM vegra.clausula_in WHERE chave = $1", {key})
                      .toInt(),
                  1);
    }
    for (const QVariant& invalid :
         {QVariant(qlonglong(1) << 40), QVariant(true), QVariant(), QVariant(QByteArray("x")), QVariant(QTime(1, 2))})
        EXPECT_EQ(errorOf([&] { GravaClausulaIn(99, invalid); }), QStringLiteral("Tipo de dado inválido!"))
            << invalid.typeName();
    // The type is refused before anything is written, so the rejected values leave no row under
    // key 99.
    EXPECT_EQ(scalar("SELECT count(*) FROM vegra.clausula_in WHERE chave = 99").toInt(), 0);
}

TEST_F(GlobalsTest, ClausulaInRowsArePrivateToTheConnection)
{
    OtherConnection other(*testDb);
    // The other session uses the same key 33, so that a missing separation would show up both in
    // the list read below and in the delete.
    other.value("INSERT INTO vegra.clausula_in (chave, numero) VALUES (33, 7)");
    GravaClausulaIn(33, 1);
    GravaClausulaIn(33, 2);
    GravaClausulaIn(34, 3);
    EXPECT_EQ(scalar("SELECT string_agg(numero::text, ',' ORDER BY numero) FROM vegra.clausula_in WHERE chave = 33")
                  .toString(),
              QStringLiteral("1,2"));
    // Rows under one key add up, 1 and 2 here, and are removed together. Key 34 survives, which is
    // the single row counted next.
    ApagaClausulaIn(33);
    EXPECT_EQ(scalar("SELECT count(*) FROM vegra.clausula_in").toInt(), 1);
    EXPECT_EQ(other.value("SELECT string_agg(numero::text, ',') FROM vegra.clausula_in"), QStringLiteral("7"));
}

TEST_F(GlobalsTest, LeParametrosSessaoReadsInOrderAndConsumesOnlyItsOwnRows)
{
    OtherConnection other(*testDb);
    other.value("INSERT INTO vegra.vegra_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 1)");
    // Rows are inserted out of order to show that n_value sets the order. The marker *BDE* is
    // removed wherever it occurs, so '*BDE*A*BDE*B' becomes AB, and a null value leaves nothing
    // after the equals sign. OUTRA has no marker, so it is neither returned nor consumed.
    sql("INSERT INTO vegra.vegra_session (name, c_value, n_value) VALUES"
        " ('*BDE*LANGUAGE', '3', 2), ('*BDE*USER NAME', 'X', 1), ('*BDE*A*BDE*B', 'v', 3),"
        " ('OUTRA', 'fica', 0), ('*BDE*VAZIO', NULL, 4)");
    EXPECT_EQ(LeParametrosSessao(), QStringLiteral("USER NAME=X\nLANGUAGE=3\nAB=v\nVAZIO="));
    EXPECT_EQ(scalar("SELECT string_agg(name, ',') FROM vegra.vegra_session").toString(), QStringLiteral("OUTRA"));
    EXPECT_EQ(LeParametrosSessao(), QString());
    // The other station's row is still there for it.
    EXPECT_EQ(other.value("SELECT c_value FROM vegra.vegra_session"), QStringLiteral("2"));
    // vegra_session shows a connection its own rows, while vegra_session_dados holds those of all
    // connections: OUTRA from here and LANGUAGE from the other one make 2.
    EXPECT_EQ(scalar("SELECT count(*) FROM vegra.vegra_session_dados").toInt(), 2);
}

TEST_F(GlobalsTest, DataSetAlterado)
{
    // The answer depends on content, not on the edit state: no data set, a closed one, an empty
    // one or one merely being browsed all count as unchanged.
    EXPECT_FALSE(DataSetAlterado(nullptr));
    sql("CREATE TABLE t (id integer, nome text, foto bytea); INSERT INTO t VALUES (1, 'a', '\\x01')");
    db::Query q(db.get());
    q.setSql("SELECT id, nome, foto FROM t WHERE id = :id");
    EXPECT_FALSE(DataSetAlterado(&q)); // closed
    q.setParam("id", 9);
    q.open();
    EXPECT_FALSE(DataSetAlterado(&q)); // empty
    q.close();
    q.setParam("id", 1);
    q.open();
    EXPECT_FALSE(DataSetAlterado(&q)); // browsing
    q.edit();
    // Assigning the value already stored is not a change, although the record is in edit mode and
    // the field was written.
    q.field("nome").setValue(QStringLiteral("a"));
    EXPECT_FALSE(DataSetAlterado(&q)); // same text
    q.field("nome").setValue(QStringLiteral("b"));
    EXPECT_TRUE(DataSetAlterado(&q));
    q.cancel();
    q.edit();
    q.field("foto").setValue(QByteArray("\x02"));
    EXPECT_TRUE(DataSetAlterado(&q)); // a large object that changed
    q.cancel();
    // A new record counts as changed from the first value set in it, not from the append itself.
    q.append();
    EXPECT_FALSE(DataSetAlterado(&q)); // nothing typed yet
    q.field("id").setValue(2);
    EXPECT_TRUE(DataSetAlterado(&q));
    q.cancel();
}

TEST_F(GlobalsTest, SubstituiTextoSQLWorksLineByLine)
{
    db::Query q(db.get());
    q.setSql(QStringList{"SELECT 1 AS x", "/*FILTRO*/", "WHERE 1 = 1"});
    SubstituiTextoSQL(q, "/*FILTRO*/", "-- nada");
    // The marker is replaced within its own line and the list keeps three entries. The line
    // comment "-- nada" therefore ends at its line and does not swallow the WHERE.
    EXPECT_EQ(q.sql(), (QStringList{"SELECT 1 AS x", "-- nada", "WHERE 1 = 1"}));
    q.open();
    EXPECT_EQ(q.field("x").asInteger(), 1);
}

TEST_F(GlobalsTest, SetaDataUtilizacaoLayout)
{
    sql("INSERT INTO vegra_ven.layout_exp (id_layout_exp, descricao) VALUES (5, 'Carcaça'), (6, 'Outra')");
    // The first argument names the connection to use. Layout 5 alone receives a date, and an
    // unknown connection name raises an error that repeats that name.
    SetaDataUtilizacaoLayout("Data_Base", 5.0);
    EXPECT_FALSE(scalar("SELECT data_ultima_utilizacao FROM vegra_ven.layout_exp WHERE id_layout_exp = 5").isNull());
    EXPECT_TRUE(scalar("SELECT data_ultima_utilizacao FROM vegra_ven.layout_exp WHERE id_layout_exp = 6").isNull());
    EXPECT_EQ(errorOf([] { SetaDataUtilizacaoLayout("OutraBase", 5); }),
              QStringLiteral("Conexão OutraBase não encontrada."));
}

TEST_F(GlobalsTest, IntegrationFlags)
{
    db::Query q(db.get());
    q.setSql("SELECT v.* FROM (VALUES (1, 2), (0, 1), (NULL::integer, NULL::integer))"
             " AS v(utiliza_integ_api_korbanel, modo_operacao_integracao)");
    q.open();
    // Both functions read the current row of the open query, so each next() changes their answer.
    // A null flag counts as false and a null mode as 0.
    EXPECT_TRUE(UtilizaIntegracaoApi(q));
    EXPECT_EQ(ModoOperacaoIntegracao(q), 2);
    q.next();
    EXPECT_FALSE(UtilizaIntegracaoApi(q));
    q.next();
    EXPECT_FALSE(UtilizaIntegracaoApi(q));
    EXPECT_EQ(ModoOperacaoIntegracao(q), 0);
}

} // namespace
