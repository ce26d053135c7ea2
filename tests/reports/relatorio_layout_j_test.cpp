// The layout-J romaneio: the grid from the database, its page breaks, and its bytes.
#include "reports/fita_fixture.h"
#include "reports/relatorio_layout_j.h"
#include "support/decimal_text.h"

#include <QFile>

using namespace reports;

namespace {

class LayoutJTest : public FitaTest
{
protected:
    // A slaughter registry row naming the carcass, on the lot's company.
    void registra(long long idCarcaca, int sequencia, const QString& data = QStringLiteral("2026-03-09"))
    {
        // The company comes from the lot's purchase order through the join, so a registry row
        // cannot disagree with its lot. Lot 2 is fixed in the WHERE clause: if it did not exist,
        // the SELECT would yield no row and nothing would be inserted.
        scalar(QStringLiteral(R"(
INSERT INTO vegra_pec.registro_abate (codigo_empresa, id_lote_abate, data_abate, sequencia_abate, id_carcaca_pesagem)
SELECT O.codigo_empresa, L.id_lote_abate, $1::date, $2, $3
  FROM vegra_pec.lote_abate L JOIN vegra_pec.ordem_compra_gado O USING (id_ordem_compra_gado)
 WHERE L.id_lote_abate = 2 RETURNING id_registro_abate)"),
               {data, sequencia, idCarcaca});
    }
};

// Finds a text by the exact cell where it starts; a column in the middle of a text finds nothing.
// Pages count from 0, lines and columns from 1, so the first carcass of the first page is at (0,
// 10, 1). The result points into g.textos, so the grid must outlive it unchanged.
const TextoGrade* em(const GradeJ& g, int pagina, int linha, int coluna)
{
    for (const TextoGrade& t : g.textos)
        if (t.pagina == pagina && t.linha == linha && t.coluna == coluna)
            return &t;
    return nullptr;
}

TEST_F(LayoutJTest, TheDiscountedWeightsOfTheWorkedExampleComeOutExactly)
{
    const long long id = insereCarcaca(1, 120.5, 118.0, QStringLiteral("BOI"), QStringLiteral("S"));
    // The update has to follow the insert, because it touches only rows that already exist. The 2
    // is a percentage: 120.5 x 0.98 = 118.09, 118.0 x 0.98 = 115.64 and 238.5 x 0.98 = 233.73, the
    // three bold figures below.
    sql(QStringLiteral("UPDATE vegra_pec.carcaca_pesagem SET percentual_desconto_peso = 2 WHERE id_lote_abate = 2"));
    registra(id, 15);

    const DadosLayoutJ d = leDadosLayoutJ(kLote);
    ASSERT_EQ(d.carcacas.size(), 1u);
    const GradeJ g = montaLayoutJ(d);
    // Start columns on the first carcass line. The last figure is the discounted total in arrobas
    // of 15 kg: 233.73 / 15 = 15.582, printed as 15.58.
    const struct
    {
        int coluna;
        const char* texto;
        EstiloJ estilo;
    } esperado[] = {
        {1, "015", EstiloJ::Normal},      {15, "120.50", EstiloJ::Normal},  {22, "118.00", EstiloJ::Normal},
        {29, "238.50", EstiloJ::Normal},  {36, "118.09", EstiloJ::Negrito}, {43, "115.64", EstiloJ::Negrito},
        {50, "233.73", EstiloJ::Negrito}, {57, "15.58", EstiloJ::Normal},
    };
    for (const auto& e : esperado) {
        const TextoGrade* t = em(g, 0, 10, e.coluna);
        ASSERT_NE(t, nullptr) << e.coluna;
        EXPECT_EQ(t->texto.toStdString(), e.texto) << e.coluna;
        EXPECT_EQ(t->estilo, e.estilo) << e.coluna;
    }
    // The summary of the one group: 2 % of 238.50 is 4.77.
    ASSERT_EQ(d.resumo.size(), 1u);
    EXPECT_EQ(d.resumo[0].quebraPeso, dec("4.77"));
    EXPECT_EQ(d.resumo[0].pesoLiquido, dec("233.73"));
    EXPECT_EQ(d.resumo[0].mediaKgArroba, dec("15.58"));
    EXPECT_EQ(d.totais.qtdeCabecas, 1);
    EXPECT_EQ(d.totais.pesoLiquido, dec("233.73"));
    EXPECT_EQ(d.totais.quebraPeso, dec("4.77"));
}

TEST_F(LayoutJTest, EachCarcassIsListedOnceWhateverTheRegistryHolds)
{
    const long long a = insereCarcaca(1, 120.5, 118.0);
    const long long b = insereCarcaca(3, 110.0, 111.0);
    const long long semRegistro = insereCarcaca(5, 100.0, 101.0);
    registra(a, 7);
    // An older registry row of another day names the same carcass.
    registra(a, 90, QStringLiteral("2026-03-02"));
    registra(b, 3);

    const DadosLayoutJ d = leDadosLayoutJ(kLote);
    // A plain join with both registry rows of the first carcass would give four entries. The
    // sequence kept is 7, from 2026-03-09, although the row with 90 was inserted after it, so the
    // order of insertion does not decide.
    ASSERT_EQ(d.carcacas.size(), 3u);
    EXPECT_EQ(d.carcacas[0].sequencia, 3);
    EXPECT_EQ(d.carcacas[1].sequencia, 7);
    // Without a registry row: sequence 000, after the numbered ones.
    EXPECT_FALSE(d.carcacas[2].sequencia.has_value());
    EXPECT_EQ(d.carcacas[2].pesoTotal, dec("201.0"));
    EXPECT_EQ(montaLayoutJ(d).linha(0, 12).left(3), QStringLiteral("000"));
    Q_UNUSED(semRegistro);
}

TEST_F(LayoutJTest, ALotWithoutCarcassesPrintsTheFrameAndAZeroTotal)
{
    const GradeJ g = montaLayoutJ(leDadosLayoutJ(kLote));
    EXPECT_EQ(g.paginas, 1);
    EXPECT_TRUE(g.linha(0, 8).startsWith(QStringLiteral("SEQ DESCRICAO")));
    EXPECT_EQ(g.linha(0, 10), QString(90, QLatin1Char('-')));
    EXPECT_EQ(g.linha(0, 15).trimmed(),
              QStringLiteral("TOTAL:            0000 0000.00     000.00  0000.00       000.00"));
}

DadosLayoutJ pequeno()
{
    // Built by hand, so the tests of the grid alone need no database. The braces fill the fields
    // by position, so a change in the member order of these structs must be followed here.
    DadosLayoutJ d;
    d.cabecalho = {QStringLiteral("FRIGORÍFICO MODELO"),
                   QStringLiteral("102"),
                   QDate(2026, 3, 9),
                   QDate(2026, 3, 10),
                   QStringLiteral("JOÃO DA SILVA"),
                   QStringLiteral("operador"),
                   QString(),
                   QStringLiteral("FAZENDA BOA VISTA"),
                   QStringLiteral("CAMPO GRANDE"),
                   QStringLiteral("77")};
    d.carcacas.push_back({1, QStringLiteral("BOI"), dec("120.5"), dec("118.0"), dec("238.5"), dec("118.09"),
                          dec("115.64"), dec("233.73"), dec("15.58"), QStringLiteral("Sequestro"),
                          QStringLiteral("Leve")});
    // A carcass of a tonne overflows its column and shifts nothing else.
    d.carcacas.push_back({std::nullopt, QStringLiteral("VACA"), dec("1000.0"), dec("10.5"), dec("1010.5"),
                          dec("1000.0"), dec("10.5"), dec("1010.5"), dec("67.37"), QStringLiteral("Normal"),
                          QStringLiteral("Pesado")});
    d.resumo.push_back({QStringLiteral("BOI"), QStringLiteral("Sequestro"), QStringLiteral("Leve"), 1, dec("238.5"),
                        dec("4.77"), dec("233.73"), dec("233.73"), dec("15.58")});
    d.resumo.push_back({QStringLiteral("VACA"), QStringLiteral("Normal"), QStringLiteral("Pesado"), 1, dec("1010.5"),
                        dec("0"), dec("1010.5"), dec("1010.5"), dec("67.37")});
    // The totals add up the two groups: 238.5 + 1010.5 = 1249.0 gross and 233.73 + 1010.5 =
    // 1244.23 net. The mean per head is 1244.23 / 2 = 622.115, rounded to 622.12.
    d.totais = {2, dec("1249.0"), dec("4.77"), dec("1244.23"), dec("622.12")};
    return d;
}

TEST(LayoutJGrade, ThePlainTextIsTheGridByteForByte)
{
    // Lines end in CR LF without trailing blanks, and the page closes with a form feed. In the
    // VACA row 1000.00 fills all seven cells from column 15 to 21, so 010.50 follows without a
    // blank yet still starts at column 22.
    const QByteArray esperado =
        " FRIGORIFICO MODELO\r\n"
        "                        ROMANEIO DE ABATE\r\n"
        "LOTE......: 00102  DATA:  09/03/2026             IMPRESSO EM: 10/03/2026\r\n"
        "PECUARISTA: JOAO DA SILVA                        USUARIO....: operador\r\n"
        "FAZENDA...: FAZENDA BOA VISTA                    CIDADE.....: CAMPO GRANDE\r\n"
        "COMPRADOR.:                                      CONTRATO...: 77\r\n"
        "------------------------------------------------------------------------------------------\r\n"
        "SEQ DESCRICAO BANDA1 BANDA2 PESO   BANDA1 BANDA2 PESO   @/CAB DESTINO   CLASSIFICACAO\r\n"
        "------------------------------------------------------------------------------------------\r\n"
        "001 BOI       120.50 118.00 238.50 118.09 115.64 233.73 15.58 Sequestro Leve\r\n"
        "000 VACA      1000.00010.50 1010.501000.00010.50 1010.5067.37 Normal    Pesado\r\n"
        "------------------------------------------------------------------------------------------\r\n"
        "\r\n"
        "                                   RESUMO DO ROMANEIO\r\n"
        "ESPECIE DESTINO   CLASSIFICACAO     CBCS PESO BRUTO  QUEBRA  PESO LIQUIDO  MED. KG MED. @\r\n"
        "BOI     Sequestro Leve              0001 0238.50     004.77  0233.73       233.73  15.58\r\n"
        "VACA    Normal    Pesado            0001 1010.50     000.00  1010.50       1010.50 67.37\r\n"
        "------------------------------------------------------------------------------------------\r\n"
        "                  TOTAL:            0002 1249.00     004.77  1244.23       622.12\r\n"
        "\f";
    EXPECT_EQ(textoPlano(montaLayoutJ(pequeno())).toStdString(), esperado.toStdString());
}

TEST(LayoutJGrade, ThePrinterGetsBoldAndExpandedByTheirCodes)
{
    const QByteArray b = textoImpressora(montaLayoutJ(pequeno()));
    EXPECT_TRUE(b.startsWith("\x1b@"));
    EXPECT_TRUE(b.contains(" \x1bW1"
                           "FRIGORIFICO MODELO\x1bW0\r\n"));
    // The literals are split after \x1b because a hex escape swallows every hex digit that
    // follows, and E and F are hex digits. Bold goes off before each separating blank.
    EXPECT_TRUE(b.contains("238.50 \x1b"
                           "E118.09\x1b"
                           "F \x1b"
                           "E115.64\x1b"
                           "F \x1b"
                           "E233.73\x1b"
                           "F 15.58"))
        << b.constData();
    EXPECT_TRUE(b.endsWith("\r\n\f"));
}

TEST(LayoutJGrade, SixtyCarcassesFillPageOneAndPageTwoStartsWithTheHeader)
{
    // Only the carcass list is replaced below; the small report's summary and totals stay, and
    // they still fit under the last carcasses on the second page.
    DadosLayoutJ d = pequeno();
    d.carcacas.clear();
    for (int i = 1; i <= 60; ++i)
        d.carcacas.push_back({i, QStringLiteral("BOI"), dec("100.0"), dec("100.0"), dec("200.0"), dec("100.0"),
                              dec("100.0"), dec("200.0"), dec("13.33"), QStringLiteral("Normal"),
                              QStringLiteral("Leve")});
    const GradeJ g = montaLayoutJ(d);
    EXPECT_EQ(g.paginas, 2);
    EXPECT_TRUE(g.linha(0, 10).startsWith(QStringLiteral("001 ")));
    EXPECT_TRUE(g.linha(0, 63).startsWith(QStringLiteral("054 ")));
    EXPECT_EQ(g.linha(0, 64), QString());
    for (int l = 1; l <= 7; ++l)
        EXPECT_EQ(g.linha(1, l), g.linha(0, l)) << l;
    // The carcass headings belong to page 1 only.
    EXPECT_TRUE(g.linha(1, 8).startsWith(QStringLiteral("055 ")));
    EXPECT_TRUE(g.linha(1, 13).startsWith(QStringLiteral("060 ")));
}

} // namespace
