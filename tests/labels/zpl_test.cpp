/*
 * Checks ZPL label printing against a real PostgreSQL database, with a file standing in for the
 * printer port so the exact bytes can be compared. A test stores a layout (SQL plus ZPL
 * templates), prints it, then looks at the bytes received, the use-date stamps recorded, or the
 * error raised. Most tests go through the fixture's imprime, which builds the parameter list from
 * the layout's own SQL before printing. The last test drives TImprimeEtqClass instead, where
 * failures reach the user as dialogs.
 */
#include "data/database.h"
#include "data/errors.h"
#include "data/globals.h"
#include "labels/etiqueta_zpl.h"
#include "labels/imprime_etq_class.h"
#include "labels/labels_fixture.h"
#include "labels/parametros_etiqueta.h"

#include <QFile>

namespace {

// Adds a stamp log to LabelsTest. A trigger writes one row to carimbos for each update of
// data_ultima_utilizacao, so tests can count stamps, which the date column alone could not show.
class ZplTest : public LabelsTest
{
protected:
    void SetUp() override
    {
        // The base setup has to come first, because the trigger below attaches to
        // vegra_ven.layout_exp, which must already exist. UPDATE OF fires whenever the column is
        // assigned, even with an unchanged value, so repeated stamps on the same day still count.
        LabelsTest::SetUp();
        // Every use-date stamp, in order.
        sql(QStringLiteral("CREATE TABLE carimbos (n serial, id integer);"
                           "CREATE FUNCTION conta_carimbo() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "INSERT INTO public.carimbos (id) VALUES (NEW.id_layout_exp); RETURN NEW; END $$;"
                           "CREATE TRIGGER carimbo AFTER UPDATE OF data_ultima_utilizacao ON vegra_ven.layout_exp "
                           "FOR EACH ROW EXECUTE FUNCTION conta_carimbo()"));
    }
    int carimbos() { return scalar(QStringLiteral("SELECT count(*) FROM carimbos")).toInt(); }

    // Prints layout id as resolucao, where "1" selects the 203 dpi template. The parameter list
    // stays owned by the local pointer and is only lent to the print call.
    bool imprime(double id, const TEtiqueta& e, const QString& resolucao = QStringLiteral("1"))
    {
        const QString sqlLayout =
            scalar(QStringLiteral("SELECT sql FROM vegra_ven.layout_exp WHERE id_layout_exp = $1"), {id}).toString();
        const auto parametros = MontaParametrosEtiqueta(e, sqlLayout);
        return ImprimeEtiquetaZPL(parametros.get(), porta(QStringLiteral("zebra.prn")), QString(), resolucao, id);
    }
};

TEST_F(ZplTest, PlaceholderTwiceAndUnicodePlaceholderByteExact)
{
    // The WHERE clause yields a row only if the lower-case parameter is really bound to 7, so a
    // lost binding would print nothing. 250.50 must come out as 250,5, with a decimal comma and no
    // trailing zero, in both places. The UNICODE prefix makes the hex text decode as two-byte
    // units, low byte first: 4100 4200 4300 gives ABC.
    insereLayoutZpl(10,
                    QStringLiteral("SELECT 250.50 AS peso, '410042004300' AS nome, :NUMERO_CAIXA AS caixa "
                                   "WHERE :id_carcaca_pesagem = 7"),
                    QStringLiteral("^XA^FD<<PESO>>^FS^FD<<PESO>>^FS^FD<<UNICODE NOME>>^FS^FD<<CAIXA>>^FS^XZ"));
    TEtiqueta e;
    e.idCarcacaPesagem = 7;
    e.numeroCaixa = QStringLiteral("ISENTO");
    EXPECT_TRUE(imprime(10, e));
    EXPECT_EQ(recebido(QStringLiteral("zebra.prn")),
              QByteArray("^XA^FD250,5^FS^FD250,5^FS^FDABC^FS^FDISENTO^FS^XZ\r\n"));
    EXPECT_EQ(carimbos(), 1);
}

TEST_F(ZplTest, ThreeRowsThreeLabelsEachStamped)
{
    // One label is sent per result row, in query order, each ending in CRLF. The stamp is also per
    // row, so three rows leave three stamps on the same layout.
    insereLayoutZpl(11, QStringLiteral("SELECT g AS n, current_date AS dia FROM generate_series(1, 3) g ORDER BY g"),
                    QStringLiteral("^XA^FD<<N>> <<DIA>>^FS^XZ"));
    EXPECT_TRUE(imprime(11, TEtiqueta{}));
    const QByteArray dia = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toUtf8();
    EXPECT_EQ(recebido(QStringLiteral("zebra.prn")),
              "^XA^FD1 " + dia + "^FS^XZ\r\n^XA^FD2 " + dia + "^FS^XZ\r\n^XA^FD3 " + dia + "^FS^XZ\r\n");
    EXPECT_EQ(carimbos(), 3);
}

// Dates print dd/mm/yyyy; a time follows only when the value has one.
TEST_F(ZplTest, ADateTimeShowsItsTimeOnlyWhenItHasOne)
{
    insereLayoutZpl(12,
                    QStringLiteral("SELECT DATE '2026-12-18' AS d, TIMESTAMP '2026-12-18 00:00:00' AS meia_noite, "
                                   "TIMESTAMP '2026-12-18 06:05:09' AS manha"),
                    QStringLiteral("^XA^FD<<D>>|<<MEIA_NOITE>>|<<MANHA>>^FS^XZ"));
    EXPECT_TRUE(imprime(12, TEtiqueta{}));
    EXPECT_EQ(recebido(QStringLiteral("zebra.prn")), QByteArray("^XA^FD18/12/2026|18/12/2026|18/12/2026 06:05:09^FS^XZ\r\n"));
}

TEST_F(ZplTest, ParameterNotForeseenFailsBeforeAnythingIsSent)
{
    // The mixed-case name must return in the message exactly as the layout spells it.
    insereLayoutZpl(12, QStringLiteral("SELECT 1 AS a WHERE :Lote_Desconhecido = 1 OR :BANDA = 0"),
                    QStringLiteral("^XA<<A>>^XZ"));
    try {
        imprime(12, TEtiqueta{});
        // FAIL returns from the test, so the checks after the catch run only once the error has
        // been caught.
        FAIL() << "printed";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Parâmetro (Lote_Desconhecido) informado no SQL do Layout de Etiqueta (12) "
                                 "não previsto na Rotina de Impressão"));
    }
    EXPECT_FALSE(QFile::exists(porta(QStringLiteral("zebra.prn"))));
    EXPECT_EQ(carimbos(), 0);
}

TEST_F(ZplTest, ResolutionChoosesTheTemplate)
{
    // The three templates are the 203, 300 and 600 dpi texts, selected by "1", "2" and "3".
    insereLayoutZpl(13, QStringLiteral("SELECT 1 AS a"), QStringLiteral("T203"), QStringLiteral("T300"),
                    QStringLiteral("T600"));
    // An empty argument falls back to the station's setting, and a station without a row gets 203
    // dpi. A row holding a blank or unknown value such as "4" is different: nothing is sent. In
    // the last case argument "3" wins over station "1", giving T600.
    struct Caso
    {
        const char* estacao; // nullptr: the station has no row
        const char* argumento;
        const char* enviado;
    } casos[] = {
        {nullptr, "", "T203\r\n"}, {"1", "", "T203\r\n"}, {"2", "", "T300\r\n"},
        {"3", "", "T600\r\n"},     {"4", "", ""},         {" ", "", ""},
        {"1", "3", "T600\r\n"},
    };
    for (const Caso& c : casos) {
        // Both tables are cleared so that each case starts without a station row and its single
        // stamp can be counted alone.
        sql(QStringLiteral("DELETE FROM vegra_pcp.parametro_balanca; DELETE FROM carimbos"));
        if (c.estacao)
            db->exec(QStringLiteral("INSERT INTO vegra_pcp.parametro_balanca (codigo_empresa, estacao, "
                                    "resolucao_impressora_zebra) VALUES (1, $1, $2)"),
                     {NomeEstacao(), QString::fromUtf8(c.estacao).trimmed()});
        // Output left by the previous case would otherwise be read as this one's, which matters
        // where nothing should be sent.
        QFile::remove(porta(QStringLiteral("zebra.prn")));
        EXPECT_TRUE(imprime(13, TEtiqueta{}, QString::fromUtf8(c.argumento)));
        EXPECT_EQ(recebido(QStringLiteral("zebra.prn")), QByteArray(c.enviado))
            << "station " << (c.estacao ? c.estacao : "(none)") << " argument " << c.argumento;
        EXPECT_EQ(carimbos(), 1) << "stamped even when nothing is sent";
    }
}

TEST_F(ZplTest, LayoutMessages)
{
    // Text made only of spaces counts as empty, both for the SQL (14) and for a template (15).
    // Layout 16 leaves out the 600 dpi template altogether, and 99 is never inserted.
    insereLayoutZpl(14, QStringLiteral("  "), QStringLiteral("T203"));
    insereLayoutZpl(15, QStringLiteral("SELECT 1 AS a"), QStringLiteral("T203"), QStringLiteral(" "));
    insereLayoutZpl(16, QStringLiteral("SELECT 1 AS a"), QStringLiteral("T203"));
    struct Caso
    {
        double id;
        const char* resolucao;
        const char* mensagem;
    } casos[] = {
        {99, "1", "Layout Etiqueta (99) não localizado. Por favor verifique."},
        {14, "1", "O campo Comando SQL do Layout Etiqueta (14) está vazio. Por favor verifique."},
        {15, "2", "O campo Código ZPL 300 dpi do Layout Etiqueta (15) está vazio. Por favor verifique."},
        {16, "3", "O campo Código ZPL 600 dpi do Layout Etiqueta (16) está vazio. Por favor verifique."},
    };
    for (const Caso& c : casos) {
        try {
            // Calling the print routine directly with an empty list bypasses imprime, so the
            // message cannot come from building the parameters.
            TParametrosEtiquetaList vazia;
            ImprimeEtiquetaZPL(&vazia, porta(QStringLiteral("zebra.prn")), {}, QString::fromUtf8(c.resolucao), c.id);
            // ADD_FAILURE records the problem and lets the loop go on to the remaining cases.
            ADD_FAILURE() << "no error for " << c.id;
        } catch (const db::Error& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
        }
    }
}

TEST_F(ZplTest, LayoutSqlRunsReadOnly)
{
    // Layout 17 tries to write through a function called inside a SELECT, and layout 18 through a
    // second statement after the semicolon. Both must raise a database error and leave the data
    // untouched.
    insereLayoutZpl(17, QStringLiteral("SELECT pkg_layout_exp.setar_data_utilizacao(17) AS a"),
                    QStringLiteral("<<A>>"));
    insereLayoutZpl(18, QStringLiteral("SELECT 1 AS a; DELETE FROM vegra_fis.empresa"), QStringLiteral("<<A>>"));
    EXPECT_THROW(imprime(17, TEtiqueta{}), db::DatabaseError);
    EXPECT_THROW(imprime(18, TEtiqueta{}), db::DatabaseError);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM vegra_fis.empresa")).toInt(), 1);
    EXPECT_EQ(carimbos(), 0);
    // The failed runs must not leave a transaction open on the connection.
    EXPECT_EQ(db->transactionStatus(), db::TransactionStatus::Idle);
}

TEST_F(ZplTest, CallersTransactionStaysOpenAndWritable)
{
    insereLayoutZpl(19, QStringLiteral("SELECT 1 AS a"), QStringLiteral("^XA<<A>>^XZ"));
    // Division by zero makes the server reject the query at run time, which in PostgreSQL normally
    // puts the whole surrounding transaction into a failed state.
    insereLayoutZpl(20, QStringLiteral("SELECT 1/0 AS a"), QStringLiteral("^XA<<A>>^XZ"));
    db->startTransaction();
    sql(QStringLiteral("INSERT INTO vegra_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Outra')"));
    EXPECT_TRUE(imprime(19, TEtiqueta{}));
    EXPECT_THROW(imprime(20, TEtiqueta{}), db::DatabaseError);
    // The status must be InTransaction rather than failed, so the error has to be undone without
    // ending the caller's work. ASSERT stops here because the insert and commit below make no
    // sense otherwise.
    ASSERT_EQ(db->transactionStatus(), db::TransactionStatus::InTransaction);
    // This write also proves that the read-only restriction on layout SQL does not outlast the
    // print call. The final count of 3 is the one existing company plus codes 2 and 3.
    sql(QStringLiteral("INSERT INTO vegra_fis.empresa (codigo_empresa, razao_social) VALUES (3, 'Mais uma')"));
    db->commit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM vegra_fis.empresa")).toInt(), 3);
    EXPECT_EQ(recebido(QStringLiteral("zebra.prn")), QByteArray("^XA1^XZ\r\n"));
}

TEST_F(ZplTest, PrinterObjectShowsZplErrorsAndStopsSilentlyWithoutLayout)
{
    insereLayoutZpl(21, QStringLiteral("SELECT 1 AS a WHERE :NAO_PREVISTO = 1"), QStringLiteral("^XA<<A>>^XZ"));
    TImprimeEtqClass impressora(QStringLiteral("Data_Base"));
    TEtiqueta e;
    // Here the layout and port travel inside the label itself. An error during printing becomes a
    // dialog and a false result, while layout 0 shows its own dialog and then throws SilentAbort.
    // The list comparison below checks the texts, their order and that no other dialog appeared.
    e.idLayoutImpressao = 21;
    e.portaImpressora = porta(QStringLiteral("zebra.prn"));
    EXPECT_FALSE(impressora.imprimirEtiqueta(e));
    e.idLayoutImpressao = 0;
    EXPECT_THROW(impressora.imprimirEtiqueta(e), db::SilentAbort);
    EXPECT_EQ(
        dialogos.texts(),
        (QStringList{QStringLiteral("Erro ao Imprimir Etiqueta Parâmetro (NAO_PREVISTO) informado no SQL do Layout "
                                    "de Etiqueta (21) não previsto na Rotina de Impressão"),
                     QStringLiteral("Verifique a existência do Layout Informado(0)!")}));
    EXPECT_FALSE(QFile::exists(porta(QStringLiteral("zebra.prn"))));
}

} // namespace
