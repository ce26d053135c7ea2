/*
 * Prints labels from layouts held in database tables and compares the exact bytes that reach the
 * port, which is mapped to a file. Each test inserts a layout with its query, then a record, then
 * the record's fields, in that order because each step needs the key of the one before.
 * TImprimeEtqClass then runs the query, writes a spool file and sends it. The tests check what
 * came out of the port and the warnings shown, and some also check what is left in the spool
 * folder and the layout's last-use stamp.
 */
#include "data/errors.h"
#include "labels/imprime_etq_class.h"
#include "labels/labels_fixture.h"

#include <QDir>
#include <QFile>

namespace {

class CamposTest : public LabelsTest
{
protected:
    // The box number "ISENTO" also ends up in the spool file's name, etiqueta_ISENTO, which the
    // collision test relies on.
    TEtiqueta pedido(double layout)
    {
        TEtiqueta e;
        e.idLayoutImpressao = layout;
        e.numeroCaixa = QStringLiteral("ISENTO");
        e.portaImpressora = porta(QStringLiteral("etq.prn"));
        return e;
    }
    // QDir sorts by name, so the list can be compared with a fixed one; a folder that does not
    // exist gives an empty list.
    QStringList spool() const { return QDir(spoolDir()).entryList(QDir::Files); }
};

TEST_F(CamposTest, FixedRecordWidthsAndAFreeConstantByteExact)
{
    // The WHERE clause lets rows through just when NUMERO_CAIXA is bound to the order's value, so
    // any output also proves the binding. ORDER BY puts Boi (1.5) before Vaca (1234.25).
    insereLayoutCampos(30, QStringLiteral("SELECT * FROM (VALUES ('Boi', 1.5, date '2024-03-07'), "
                                          "('Vaca', 1234.25, date '2024-03-08')) v (nome, peso, dia) "
                                          "WHERE :NUMERO_CAIXA = 'ISENTO' ORDER BY peso"));
    const int r1 = insereRegistro(30, 1, 1);
    // Width 10 pads the name with blanks: "Boi" gets 7 and "Vaca" gets 6. NOME finds the column
    // nome, so case does not matter.
    insereCampo(r1, 1, QStringLiteral("V"), QStringLiteral("NOME"), {}, 10);
    // The number format turns 1.5 into 1,50 and 1234.25 into 1.234,25; the result is not padded to
    // 11.
    insereCampo(r1, 2, QStringLiteral("V"), QStringLiteral("PESO"), QStringLiteral("FM9G990D00"), 11);
    const int r2 = insereRegistro(30, 2, 0);
    insereCampo(r2, 1, QStringLiteral("V"), QStringLiteral("dia"), QStringLiteral("DD/MM/YY"));
    insereCampo(r2, 2, QStringLiteral("C"), QStringLiteral("^XZ"));
    TImprimeEtqClass impressora(QStringLiteral("Data_Base"));
    EXPECT_TRUE(impressora.imprimirEtiqueta(pedido(30)));
    // Both records are written for one row before the next row begins, with nothing between them,
    // and a single line end closes the whole label.
    EXPECT_EQ(recebido(QStringLiteral("etq.prn")),
              QByteArray("Boi       1,5007/03/24^XZVaca      1.234,2508/03/24^XZ\r\n"));
    EXPECT_EQ(dialogos.texts(), QStringList());
    EXPECT_EQ(spool(), QStringList()) << "the spool file is removed after sending";
    EXPECT_EQ(scalar(QStringLiteral("SELECT data_ultima_utilizacao IS NOT NULL FROM vegra_ven.layout_exp")).toBool(),
              true);
}

TEST_F(CamposTest, UnicodeFieldSendsTheWholeLabelAsUtf8)
{
    // The hex text is UTF-16 with the low byte first: 4100 is A and E700 is ç, which leaves as the
    // two UTF-8 bytes C3 A7.
    insereLayoutCampos(31, QStringLiteral("SELECT '4100E700' AS nome_hex, 7 AS n"));
    const int r1 = insereRegistro(31, 1, 0);
    insereCampo(r1, 1, QStringLiteral("C"), QStringLiteral("^XA^FD"));
    insereCampo(r1, 2, QStringLiteral("U"), QStringLiteral("NOME_HEX"));
    insereCampo(r1, 3, QStringLiteral("V"), QStringLiteral("N"), QStringLiteral("FM0"));
    insereCampo(r1, 4, QStringLiteral("C"), QStringLiteral("^FS^XZ"));
    TImprimeEtqClass impressora(QStringLiteral("Data_Base"));
    EXPECT_TRUE(impressora.imprimirEtiqueta(pedido(31)));
    // The literal is split because a 7 right after \xA7 would be read as one more digit of the hex
    // escape.
    EXPECT_EQ(recebido(QStringLiteral("etq.prn")), QByteArray("^XA^FDA\xC3\xA7"
                                                              "7^FS^XZ\r\n"));
    EXPECT_EQ(spool(), QStringList());
}

TEST_F(CamposTest, NoRowWarnsWithTheParametersAndSendsNothing)
{
    // With 15 bound to the first parameter, the condition 15 = 0 is false and the query gives no
    // row.
    insereLayoutCampos(32, QStringLiteral("SELECT 1 AS a WHERE :ID_CARCACA_PESAGEM = 0 AND :banda = 2"));
    insereCampo(insereRegistro(32, 1, 0), 1, QStringLiteral("V"), QStringLiteral("A"), QStringLiteral("0"));
    TEtiqueta e = pedido(32);
    e.idCarcacaPesagem = 15;
    e.banda = 1;
    TImprimeEtqClass impressora(QStringLiteral("Data_Base"));
    impressora.imprimirEtiqueta(e);
    // The warning names the parameters as the query spells them, one in capitals and one in small
    // letters, with the values bound to them.
    EXPECT_EQ(dialogos.texts(),
              QStringList{QStringLiteral("Etiqueta não impressa, faça a pesagem novamente.Layout (32) ! Parametros: "
                                         "ID_CARCACA_PESAGEM = 15\rbanda = 1\rTotal parametros: 2")});
    EXPECT_FALSE(QFile::exists(porta(QStringLiteral("etq.prn"))));
}

TEST_F(CamposTest, InactiveLayoutWarnsTwiceAndStillStamps)
{
    // The last argument, 0, stores the layout as inactive.
    insereLayoutCampos(33, QStringLiteral("SELECT 1 AS a"), 0);
    insereCampo(insereRegistro(33, 1, 0), 1, QStringLiteral("C"), QStringLiteral("X"));
    TImprimeEtqClass impressora(QStringLiteral("Data_Base"));
    EXPECT_FALSE(impressora.imprimirEtiqueta(pedido(33)));
    EXPECT_EQ(
        dialogos.texts(),
        (QStringList{QStringLiteral("O Layout Informado(33) encontra-se inativo! Por favor, verifique!"),
                     QStringLiteral("Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r33 - Etiqueta de "
                                    "campos!\r\rOperação abortada")}));
    EXPECT_FALSE(QFile::exists(porta(QStringLiteral("etq.prn"))));
    // The last-use stamp is written even though nothing was printed, so it records an attempt and
    // not a success.
    EXPECT_EQ(scalar(QStringLiteral("SELECT data_ultima_utilizacao IS NOT NULL FROM vegra_ven.layout_exp")).toBool(),
              true);
}

// Spool names by a fixed clock: the plain name, then the timestamped one; when both are left over
// from the same second the label is given up and the leftovers are not touched.
TEST_F(CamposTest, SpoolNameCollisionsWithAFixedClock)
{
    insereLayoutCampos(34, QStringLiteral("SELECT 'L' AS a"));
    insereCampo(insereRegistro(34, 1, 0), 1, QStringLiteral("V"), QStringLiteral("A"));
    TImprimeEtqClass impressora(QStringLiteral("Data_Base"));
    // With the clock held at 7 March 2024, 14:05:09, the second name to be tried is known
    // beforehand: the suffix is 070324_14_05_09.
    impressora.relogio = [] { return QDateTime(QDate(2024, 3, 7), QTime(14, 5, 9)); };
    const QString simples = QStringLiteral("etiqueta_ISENTO");
    const QString comHora = QStringLiteral("etiqueta_ISENTO070324_14_05_09");
    // Each case gives the files already in the spool folder and the bytes expected at the port;
    // with both names taken nothing is sent.
    struct Caso
    {
        QStringList sobras;
        const char* enviado;
    } casos[] = {
        {{}, "L\r\n"},
        {{simples}, "L\r\n"},
        {{simples, comHora}, ""},
    };
    for (const Caso& c : casos) {
        // The folder is rebuilt for each case with access for its owner alone, since one open to
        // others is refused before any name is tried.
        QDir(spoolDir()).removeRecursively();
        QDir().mkpath(spoolDir());
        QFile::setPermissions(spoolDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const QString& s : c.sobras) {
            QFile f(spoolDir() + QLatin1Char('/') + s);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The leftover's text differs from the label's, so sending the wrong file would show
            // in the port's bytes.
            f.write("de outra etiqueta\n");
        }
        // The port file and the dialogs outlive a round, so both are cleared, or an earlier label
        // could pass for this one.
        QFile::remove(porta(QStringLiteral("etq.prn")));
        dialogos.clear();
        impressora.imprimirEtiqueta(pedido(34));
        EXPECT_EQ(recebido(QStringLiteral("etq.prn")), QByteArray(c.enviado)) << c.sobras.join(',').toStdString();
        EXPECT_EQ(spool(), c.sobras) << "leftovers stay, our own file goes";
        if (c.sobras.size() == 2)
            EXPECT_EQ(dialogos.texts(),
                      QStringList{QStringLiteral("Erro ao Imprimir Etiqueta. Verifique Lay-Out de "
                                                 "Impressão !\r34 - Etiqueta de campos!\r\rOperação abortada")});
        else
            EXPECT_EQ(dialogos.texts(), QStringList());
    }
}

TEST_F(CamposTest, SpoolFolderOpenToOthersIsRefused)
{
    insereLayoutCampos(35, QStringLiteral("SELECT 'L' AS a"));
    insereCampo(insereRegistro(35, 1, 0), 1, QStringLiteral("V"), QStringLiteral("A"));
    QDir().mkpath(spoolDir());
    // Write permission for others is what differs from the folder in the collision test; the label
    // must be refused with a warning and not be sent.
    QFile::setPermissions(spoolDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::WriteOther |
                                          QFile::ExeOther | QFile::ReadOther);
    TImprimeEtqClass impressora(QStringLiteral("Data_Base"));
    impressora.imprimirEtiqueta(pedido(35));
    // This one has to be fatal, because the next line reads the first text.
    ASSERT_EQ(dialogos.texts().size(), 1);
    EXPECT_TRUE(dialogos.texts()[0].contains(QStringLiteral("não é segura")));
    EXPECT_FALSE(QFile::exists(porta(QStringLiteral("etq.prn"))));
}

} // namespace
