/*
 * Checks how the pieces of one carcass are shared between two printers and when the registry rows
 * are marked as printed. SetUp stores four registry rows and a layout whose query gives one row
 * per piece; the test then fills Configuracoes with a port and a piece list for each printer and
 * calls imprimirEtiquetas. The result is read from the two port files and from the imprimiu
 * column.
 */
#include "labels/imprime_etq_class.h"
#include "labels/labels_fixture.h"

#include <QFile>

namespace {

class ClassificacaoFinalTest : public LabelsTest
{
protected:
    // Rows 1 and 2 share the day and the badge up to the dash, and are marked together. Row 3 is
    // of the next day and row 4 has another badge, so both must stay unmarked.
    void SetUp() override
    {
        LabelsTest::SetUp();
        // Registry rows without their lots: only the badge, day and company matter here.
        sql(QStringLiteral("SET session_replication_role = replica;"
                           "INSERT INTO vegra_pec.registro_abate (codigo_empresa, id_lote_abate, data_abate, "
                           "sequencia_abate, cracha) VALUES "
                           "(1, 1, '2024-03-07', 1, 'AB12-001'), (1, 1, '2024-03-07', 2, 'AB12-XYZ'), "
                           "(1, 1, '2024-03-08', 3, 'AB12-001'), (1, 1, '2024-03-07', 4, 'CD34-001');"
                           "SET session_replication_role = DEFAULT"));
        // The pieces are P1, P2 and P3, numbered by origem. The condition needs a badge that is
        // not empty and a banda of 0, so a parameter left unbound would give no label.
        insereLayoutCampos(40, QStringLiteral("SELECT o AS origem, 'P' || o AS peca FROM generate_series(1, 3) o "
                                              "WHERE length(:CRACHA) > 0 AND :BANDA = 0 ORDER BY o"));
        const int r = insereRegistro(40, 1, 0);
        insereCampo(r, 1, QStringLiteral("V"), QStringLiteral("PECA"));
        insereCampo(r, 2, QStringLiteral("C"), QStringLiteral("|"));
    }
    QList<int> marcados()
    {
        QList<int> out;
        db::Result r =
            db->exec(QStringLiteral("SELECT sequencia_abate FROM vegra_pec.registro_abate WHERE imprimiu = 1 "
                                    "ORDER BY sequencia_abate"));
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.value(i, 0).toInt();
        return out;
    }
};

// Rows are marked when printer one really prints. An empty list for it (second case) or a filter
// naming the other port (fourth) leaves them unmarked. In the third case printer two has no port,
// so P2 is dropped without a warning while P1 and P3 still print and mark.
TEST_F(ClassificacaoFinalTest, PiecesOnTwoPrintersInOrderAndPrinterOneMarksTheRegistry)
{
    struct Caso
    {
        const char* porta2; // nullptr: emptied by the operator
        const char* pecas1;
        const char* pecas2;
        const char* filtro; // the port filter: "p2.prn" or none
        const char* p1;
        const char* p2;
        QList<int> marcados;
    } casos[] = {
        {"p2.prn", "1,2", "3", nullptr, "P1|P2|\r\n", "P3|\r\n", {1, 2}},
        {"p2.prn", "", "3", nullptr, "", "P3|\r\n", {}},
        {nullptr, "1,3", "2", nullptr, "P1|P3|\r\n", "", {1, 2}},
        {"p2.prn", "1", "2,3", "p2.prn", "", "P2|P3|\r\n", {}},
    };
    for (const Caso& c : casos) {
        // Marks and port files are left by the case before and would be taken for this one's
        // result.
        sql(QStringLiteral("UPDATE vegra_pec.registro_abate SET imprimiu = 0"));
        QFile::remove(porta(QStringLiteral("p1.prn")));
        QFile::remove(porta(QStringLiteral("p2.prn")));
        TImprimeEtqClass impressora(QStringLiteral("Data_Base"));
        impressora.IDLayout = 40;
        impressora.DataAbate = QDate(2024, 3, 7);
        impressora.Configuracoes[0] = {porta(QStringLiteral("p1.prn")), QString::fromUtf8(c.pecas1)};
        impressora.Configuracoes[1] = {c.porta2 ? porta(QString::fromUtf8(c.porta2)) : QString(),
                                       QString::fromUtf8(c.pecas2)};
        // The badge is passed with blanks around it and must still find its rows.
        impressora.imprimirEtiquetas(QStringLiteral(" AB12-001 "), false, 0,
                                     c.filtro ? porta(QString::fromUtf8(c.filtro)) : QString(), 0);
        const std::string caso = std::string(c.pecas1) + " / " + c.pecas2;
        EXPECT_EQ(recebido(QStringLiteral("p1.prn")), QByteArray(c.p1)) << caso;
        EXPECT_EQ(recebido(QStringLiteral("p2.prn")), QByteArray(c.p2)) << caso;
        EXPECT_EQ(marcados(), c.marcados) << caso;
        EXPECT_EQ(dialogos.texts(), QStringList()) << caso;
    }
}

} // namespace
