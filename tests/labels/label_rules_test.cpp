/*
 * Checks the rules that turn layouts, values and names into ZPL text, SQL, printer bytes and spool
 * paths, with neither a printer nor a database. The tests call the functions directly, often over
 * a table of inputs and expected results, and share no objects. One test changes the process
 * environment and puts it back before it looks at the result.
 */
#include "data/errors.h"
#include "labels/etiqueta_zpl.h"
#include "labels/imprime_etq_class.h"
#include "labels/layout_campos.h"
#include "labels/parametros_etiqueta.h"
#include "labels/printer_port.h"
#include "labels/spool.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

TEST(PreencheModeloZpl, ReplacesEveryOccurrenceOnlyWhenTheExactCaseIsThere)
{
    // The two lists run in parallel: PESO takes 250,5 and LOTE takes L7.
    const QStringList nomes{QStringLiteral("PESO"), QStringLiteral("LOTE")};
    const QStringList valores{QStringLiteral("250,5"), QStringLiteral("L7")};
    struct Caso
    {
        const char* modelo;
        const char* esperado;
    } casos[] = {
        {"^FD<<PESO>>^FS^FD<<PESO>>^FS", "^FD250,5^FS^FD250,5^FS"},
        // Detection is case-sensitive, replacement is not.
        {"^FD<<peso>>^FS", "^FD<<peso>>^FS"},
        {"<<PESO>> <<peso>>", "250,5 250,5"},
        {"<<SEM_COLUNA>> <<LOTE>>", "<<SEM_COLUNA>> L7"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(preencheModeloZpl(QString::fromUtf8(c.modelo), nomes, valores), QString::fromUtf8(c.esperado))
            << c.modelo;
}

TEST(PreencheModeloZpl, UnicodePlaceholderDecodesUtf16LeHex)
{
    // Hex digits are read four at a time, low byte first: 4100 is 0x0041, the letter A.
    EXPECT_EQ(preencheModeloZpl(QStringLiteral("^FD<<UNICODE NOME>>^FS"), {QStringLiteral("NOME")},
                                {QStringLiteral("410042004300")}),
              QStringLiteral("^FDABC^FS"));
}

// A farm's or producer's name holding ^ or ~ reaches the printer as text: hex-escaped under the
// field's ^FH, never as a command. Other values are untouched.
TEST(PreencheModeloZpl, CommandCharactersInValuesArePrintedAsText)
{
    const QStringList nomes{QStringLiteral("NOME"), QStringLiteral("LOTE")};
    struct Caso
    {
        const char* modelo;
        const char* nome;
        const char* esperado;
    } casos[] = {
        {"^FO10,10^FD<<NOME>>^FS", "FAZ^XZ~JA_1", "^FO10,10^FH^FDFAZ_5EXZ_7EJA_5F1^FS"},
        {"^FO10,10^FH^FD<<NOME>>^FS", "A^B", "^FO10,10^FH^FDA_5EB^FS"},
        {"^FO10,10^FH\\^FD<<NOME>>^FS", "A^B_C", "^FO10,10^FH\\^FDA\\5EB_C^FS"},
        {"^FD<<NOME>>^FS^FD<<NOME>>^FS", "~", "^FH^FD_7E^FS^FH^FD_7E^FS"},
        {"^FDLote <<LOTE>> <<NOME>>^FS", "X^Y", "^FH^FDLote L7 X_5EY^FS"},
        // Outside a field's data the command characters are left out.
        {"^XA<<NOME>>^XZ", "^PW9", "^XAPW9^XZ"},
        {"^FD<<NOME>>^FS", "FAZENDA_BOA", "^FDFAZENDA_BOA^FS"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(preencheModeloZpl(QString::fromUtf8(c.modelo), nomes,
                                    {QString::fromUtf8(c.nome), QStringLiteral("L7")})
                      .toStdString(),
                  std::string(c.esperado))
            << c.modelo;
    // The decoded form of a UNICODE placeholder too (5E00 is "^").
    EXPECT_EQ(preencheModeloZpl(QStringLiteral("^FD<<UNICODE NOME>>^FS"), {QStringLiteral("NOME")},
                                {QStringLiteral("41005E00")})
                  .toStdString(),
              std::string("^FH^FDA_5E^FS"));
}

TEST(NomePlaceholder, LowerCaseNamesAreTheLayoutsUpperCaseOnes)
{
    // Only a name wholly in lower case is raised; one capital, as in Peso, keeps it as written.
    EXPECT_EQ(nomePlaceholder(QStringLiteral("peso")), QStringLiteral("PESO"));
    EXPECT_EQ(nomePlaceholder(QStringLiteral("Peso")), QStringLiteral("Peso"));
}

TEST(ParametrosDeclarados, FindsNamesAsWrittenSkippingLiteralsCommentsAndCasts)
{
    // Names that differ only in case are one parameter, kept in the first spelling: :peso and
    // :PESO give peso. A -- comment ends at the line break, so :SIM on the next line counts.
    struct Caso
    {
        const char* sql;
        QStringList esperado;
    } casos[] = {
        {"SELECT * FROM t WHERE id = :Id_Carcaca_Pesagem AND b = :BANDA", {"Id_Carcaca_Pesagem", "BANDA"}},
        {"SELECT ':NAO' AS a, x::text FROM t -- :NEM\n WHERE y = :SIM /* :TAMPOUCO */", {"SIM"}},
        {"SELECT :peso, :PESO", {"peso"}},
        {"SELECT 1", {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(parametrosDeclarados(QString::fromUtf8(c.sql)), c.esperado) << c.sql;
}

TEST(TParametrosEtiquetaList, LooksUpByNameIgnoringCase)
{
    TParametrosEtiquetaList lista;
    // Add returns the position of the new item, counted from 0, so with two items Get(2) is one
    // past the end and throws.
    EXPECT_EQ(lista.Add(new TParametrosEtiqueta{QStringLiteral("PESO"), 1.5, tdFloat}), 0);
    EXPECT_EQ(lista.Add(new TParametrosEtiqueta{QStringLiteral("Banda"), 2, tdInteiro}), 1);
    ASSERT_NE(lista.GetParam(QStringLiteral("banda")), nullptr);
    EXPECT_EQ(lista.GetParam(QStringLiteral("banda"))->valor.toInt(), 2);
    // An unknown name gives a null pointer, not an exception, so a caller has to test the result
    // before using it.
    EXPECT_EQ(lista.GetParam(QStringLiteral("CRACHA")), nullptr);
    EXPECT_THROW(lista.Get(2), std::out_of_range);
}

TEST(ListaPecas, PrinterPiecesFromItsThreeFlags)
{
    // The flags give codes 1, 2 and 3 in the order traseiro, ponta, dianteiro. Values 2 and 5
    // count as set, and a null counts as not set.
    struct Caso
    {
        QVariant traseiro, ponta, dianteiro;
        const char* esperado;
    } casos[] = {
        {1, 0, 1, "1,3"}, {0, 0, 0, ""}, {1, 1, 1, "1,2,3"}, {0, 2, 0, "2"}, {QVariant(), QVariant(), 5, "3"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(listaPecas(c.traseiro, c.ponta, c.dianteiro), QString::fromUtf8(c.esperado));
}

TEST(SqlDasPecas, OnlyPieceCodesBecomeSqlText)
{
    // The semicolon has to go because the query becomes a subquery. The line break before the
    // parenthesis keeps a query ending in a -- comment from swallowing it.
    EXPECT_EQ(sqlDasPecas(QStringLiteral("SELECT 1 AS origem;"), QStringLiteral("1,3")),
              QStringLiteral("SELECT T.* FROM (SELECT 1 AS origem\n) T WHERE ORIGEM IN (1,3)"));
    // The codes enter the SQL as text, not as bound parameters, so anything beyond a plain list
    // must be refused here.
    EXPECT_THROW(sqlDasPecas(QStringLiteral("SELECT 1 AS origem"), QStringLiteral("1) OR (1=1")), db::Error);
}

TEST(LinhasDaLinha, ColumnsOfOneRecordMakeOneTrimmedLine)
{
    // X1 and X1_1 are joined before trimming: " A  " and "B " make " A  B ", then "A  B". X10
    // starts a line of its own although its name begins with X1.
    EXPECT_EQ(linhasDaLinha({"X1", "X1_1", "X2", "X10", "X10_1"}, {" A  ", "B ", "^XZ", "c", "d  "}),
              (QStringList{"A  B", "^XZ", "cd"}));
    // Repeats get _1, then _2, the suffix form that linhasDaLinha joins into one line.
    EXPECT_EQ(aliasesUnicos({"X1", "X1", "X2", "X1", "X1UNICODE"}),
              (QStringList{"X1", "X1_1", "X2", "X1_2", "X1UNICODE"}));
}

TEST(ParaCp1252, TextLabelsInThePrintersCodePage)
{
    // In this code page ç is E7, ã is E3 and € is 80; the check mark has no code and becomes "?".
    // The literal is split because \x80 would otherwise take the 5 as a further hex digit.
    EXPECT_EQ(station::paraCp1252(QStringLiteral("Ação €5 ✓")), QByteArray("A\xE7\xE3o \x80"
                                                                           "5 ?"));
}

// Without a runtime folder the spool goes under the user's own cache folder, not the shared
// temporary one where another user could take the name first.
TEST(PastaSpool, WithoutARuntimeFolderItIsUnderTheUsersHome)
{
    QTemporaryDir casa;
    ASSERT_TRUE(casa.isValid());
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray home = qgetenv("HOME");
    // These variables belong to the whole process, so they are changed just around the one call;
    // tests that run later would otherwise see a deleted home folder.
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("HOME", casa.path().toUtf8());
    const QString pasta = station::pastaSpool();
    qputenv("HOME", home);
    if (!xdg.isEmpty())
        qputenv("XDG_RUNTIME_DIR", xdg);
    EXPECT_EQ(pasta, casa.filePath(QStringLiteral(".cache/VEGRA-%1").arg(geteuid())));
    EXPECT_EQ(QFileInfo(pasta).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
}

TEST(NomeArquivoSeguro, BoxNumbersCannotLeaveTheSpoolFolder)
{
    EXPECT_EQ(station::nomeArquivoSeguro(QStringLiteral("ISENTO")), QStringLiteral("ISENTO"));
    // Each dot, slash and space becomes one underscore, so ../../ turns into six and no separator
    // is left.
    EXPECT_EQ(station::nomeArquivoSeguro(QStringLiteral("../../etc/x y")), QStringLiteral("______etc_x_y"));
}

} // namespace
