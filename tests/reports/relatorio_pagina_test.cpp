// The layout-A page report: laid out from the database, checked as positioned items, drawn as PDF.
#include "data/errors.h"
#include "reports/alinhamento.h"
#include "reports/fita_fixture.h"
#include "reports/formato_decimal.h"
#include "reports/pagina.h"
#include "reports/relatorio_pagina.h"
#include "reports/romaneio_paginas.h"
#include "support/decimal_text.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

using namespace reports;

// Lists of texts shown joined, so that a failure reads.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{' << l.join(QStringLiteral(" | ")).toStdString() << '}';
}
// PrintTo has to sit in Qt's namespace, because googletest finds it by argument-dependent lookup
// on QStringList.
QT_END_NAMESPACE

namespace {

TEST(FormatoDecimal, WeightsPrintFromTheirExactValue)
{
    // casas is the number of decimals and inteiros the least number of integer digits, padded with
    // zeros: 4.77 with 3 gives 004.77. Rounding comes before the thousands are grouped, so 999.995
    // carries over to 1,000.00.
    const struct
    {
        const char* valor;
        int casas, inteiros;
        bool milhar;
        const char* texto;
    } casos[] = {
        {"238.5", 2, 3, false, "238.50"},    {"118.09", 2, 3, false, "118.09"},
        {"15.582", 2, 2, false, "15.58"},    {"0.125", 2, 1, false, "0.13"}, // halves away from zero
        {"-0.125", 2, 1, false, "-0.13"},    {"4.77", 2, 3, false, "004.77"},
        {"1000", 2, 3, false, "1000.00"},    {"1234567.5", 2, 1, true, "1,234,567.50"},
        {"999.995", 2, 1, true, "1,000.00"}, {"0", 2, 1, true, "0.00"},
        {"12", 0, 5, false, "00012"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(formataDecimal(dec(c.valor), c.casas, c.inteiros, c.milhar).toStdString(), c.texto) << c.valor;
    // Empty text reads as a default Decimal, not as an error, while exponent notation is refused:
    // 1e3 throws instead of giving 1000.
    EXPECT_EQ(decimalDeTexto(""), station::Decimal());
    EXPECT_EQ(decimalDeTexto("238.50"), dec("238.5"));
    EXPECT_THROW(decimalDeTexto("1e3"), db::Error);
}

class LayoutATest : public FitaTest
{
protected:
    // Reads the lot again on each call, so a test can change the database and call it a second
    // time, as the logo test does.
    DadosLayoutA dados() { return leDadosLayoutA(cabecalho(), QStringLiteral("BALANCA01")); }
};

// The text items of a page whose left edge is at x (within 0.05 mm), top to bottom.
QStringList coluna(const DocumentoPaginas& d, int pagina, double x)
{
    // Only the left edge of an item's box is compared, whatever the alignment of the text inside
    // it. The pointers lead into d.itens, which is not changed here.
    std::vector<const ItemPagina*> itens;
    for (const ItemPagina& i : d.itens)
        if (i.pagina == pagina && i.tipo == ItemPagina::Tipo::Texto && qAbs(i.mm.left() - x) < 0.05)
            itens.push_back(&i);
    std::stable_sort(itens.begin(), itens.end(),
                     [](const ItemPagina* a, const ItemPagina* b) { return a->mm.top() < b->mm.top(); });
    QStringList out;
    for (const ItemPagina* i : itens)
        out << i->texto;
    return out;
}

// Returns the first item whose whole text equals t, on any page when pagina is negative. The
// pointer leads into d, so the document must outlive it and stay unchanged.
const ItemPagina* texto(const DocumentoPaginas& d, const QString& t, int pagina = -1)
{
    for (const ItemPagina& i : d.itens)
        if (i.tipo == ItemPagina::Tipo::Texto && i.texto == t && (pagina < 0 || i.pagina == pagina))
            return &i;
    return nullptr;
}

TEST_F(LayoutATest, TheWorkedCarcassAndTwoSpeciesWithTheirOwnBlocks)
{
    // The species alternate, so the blocks cannot rely on carcasses of one species being adjacent.
    // BOI has 238.5 + 261.0 = 499.5 over 2, a mean of 249.75, and VACA has 201.5. The lot has
    // 701.0 over 3, which prints as 233.67.
    insereCarcaca(1, 120.5, 118.0, QStringLiteral("BOI"), QStringLiteral("S"));
    insereCarcaca(3, 100.0, 101.5, QStringLiteral("VACA"), QStringLiteral("N"));
    insereCarcaca(5, 130.0, 131.0, QStringLiteral("BOI"), QStringLiteral("S"));

    const DadosLayoutA d = dados();
    ASSERT_EQ(d.carcacas.size(), 3u);
    EXPECT_EQ(d.carcacas[0].total, dec("238.5"));
    const DocumentoPaginas doc = montaLayoutA(d);
    EXPECT_EQ(doc.paginas, 1);
    EXPECT_TRUE(doc.avisos.isEmpty());

    // The carcasses down the left column, by id, with their weights as stored.
    EXPECT_EQ(coluna(doc, 0, 2.6).mid(1, 3), (QStringList{"0001", "0003", "0005"}));
    const ItemPagina* peso = texto(doc, QStringLiteral("120.50"));
    ASSERT_NE(peso, nullptr);
    EXPECT_NEAR(peso->mm.left(), 16.9, 1e-9);
    EXPECT_NEAR(peso->mm.top(), layout_a::topoDetalhe, 1e-9);
    EXPECT_EQ(peso->alinhamento, Qt::AlignRight);
    EXPECT_NE(texto(doc, QStringLiteral("118.00")), nullptr);
    EXPECT_NE(texto(doc, QStringLiteral("238.50")), nullptr);
    // The sigla column: S for the bulls, two blanks for the cow's typification N.
    EXPECT_EQ(coluna(doc, 0, 87.0), (QStringList{" S", "  ", " S"}));

    const QStringList linhas = doc.textos(0);
    const QString tudo = linhas.join(QLatin1Char('|'));
    // The summary under the carcasses: 3 carcasses, banda sums and the total, added exactly.
    EXPECT_TRUE(tudo.contains(QStringLiteral("3|350.50|350.50|701.00"))) << tudo.toStdString();
    // One block per species, each with its own count and total, then the lot's RESUMO with both.
    const qsizetype blocos = linhas.indexOf(QStringLiteral("Totalização de Lote"));
    ASSERT_GT(blocos, 0);
    // Both searches start at the title of the blocks, so a species name printed further up the
    // page cannot match.
    const qsizetype boi = linhas.indexOf(QStringLiteral("BOI"), blocos),
                    vaca = linhas.indexOf(QStringLiteral("VACA"), blocos);
    ASSERT_GE(boi, 0);
    ASSERT_GT(vaca, boi);
    EXPECT_EQ(linhas.mid(boi + 1, 7),
              (QStringList{"Quantidade de Animais", "00002", "Total", "499.50", "Kg", "Média", "249.75"}));
    EXPECT_EQ(linhas.mid(vaca + 1, 4), (QStringList{"Quantidade de Animais", "00001", "Total", "201.50"}));
    const qsizetype resumo = linhas.lastIndexOf(QStringLiteral("RESUMO"));
    ASSERT_GT(resumo, vaca);
    EXPECT_EQ(linhas.mid(resumo + 1, 7),
              (QStringList{"Quantidade de Animais", "00003", "Total", "701.00", "Kg", "Média", "233.67"}));
    // The classification table of the bulls: one carcass Leve (238.5), one Médio (261.0).
    const qsizetype classif = linhas.indexOf(QStringLiteral("Classificação"), boi);
    // Skipping four entries passes the title and the three texts after it; from there each class
    // takes four texts. With one carcass per class its two weights are equal.
    EXPECT_EQ(linhas.mid(classif + 4, 8),
              (QStringList{"Leve", "1", "238.50", "238.50", "Médio", "1", "261.00", "261.00"}));
    EXPECT_EQ(linhas.count(QStringLiteral("Página 1 de 1")), 1);
}

DadosLayoutA muitas(int n)
{
    // Needs no database. Carcass i carries the numbers 2i - 1 and 2i and prints under the odd one,
    // so each has a text of its own to search for: carcass 53 is 0105 and carcass 107 is 0213.
    DadosLayoutA d;
    d.lote.numeroLote = QStringLiteral("102");
    d.usuario = QStringLiteral("operador");
    d.emissao = QDateTime(QDate(2026, 3, 9), QTime(8, 0));
    for (int i = 1; i <= n; ++i)
        d.carcacas.push_back(
            {2 * i - 1, 2 * i, dec("100.0"), dec("100.5"), dec("200.5"), QStringLiteral("BOI"), QStringLiteral("S")});
    return d;
}

TEST(LayoutAPaginas, CarcassesFlowDownTheLeftColumnThenTheRightThenThePage)
{
    const int porColuna = layout_a::linhasPorColuna;
    // The literals 52, 53, 54 and 107 below hold only for 53 rows a column: 53 on the left, 53 on
    // the right and one more make 107 carcasses.
    ASSERT_EQ(porColuna, 53);
    const DocumentoPaginas doc = montaLayoutA(muitas(2 * porColuna + 1));
    ASSERT_EQ(doc.paginas, 2);
    // Carcass 53 ends the left column, 54 heads the right one, 107 opens page 2.
    const auto numero = [](int i) { return formataInteiro(2 * i - 1, 4); };
    const ItemPagina* a = texto(doc, numero(53));
    const ItemPagina* b = texto(doc, numero(54));
    const ItemPagina* c = texto(doc, numero(107));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->pagina, 0);
    EXPECT_NEAR(a->mm.left(), 2.6, 1e-9);
    // Row k starts k - 1 row heights below the first, so the 53rd is 52 heights down.
    EXPECT_NEAR(a->mm.top(), layout_a::topoDetalhe + 52 * layout_a::alturaLinha, 1e-9);
    EXPECT_LE(a->mm.bottom(), layout_a::limiteDetalhe);
    EXPECT_EQ(b->pagina, 0);
    EXPECT_NEAR(b->mm.left(), 2.6 + layout_a::deslocamentoColuna, 1e-9);
    EXPECT_NEAR(b->mm.top(), layout_a::topoDetalhe, 1e-9);
    EXPECT_EQ(c->pagina, 1);
    EXPECT_NEAR(c->mm.top(), layout_a::topoDetalhe, 1e-9);
    // Every page has the header, the column headings twice and its place in the page count.
    for (int p = 0; p < 2; ++p) {
        const QStringList t = doc.textos(p);
        EXPECT_EQ(t.count(QStringLiteral("Romaneio de Abate")), 1) << p;
        // The headings are counted at their own height, so a "Banda 1" printed elsewhere on the
        // page does not count. The second page needs both as well, though its single carcass
        // leaves the right half empty.
        const auto titulos = std::count_if(doc.itens.begin(), doc.itens.end(), [p](const ItemPagina& i) {
            return i.pagina == p && i.texto == QStringLiteral("Banda 1") && qAbs(i.mm.top() - 46.4) < 0.05;
        });
        EXPECT_EQ(titulos, 2) << p;
        EXPECT_EQ(t.count(QStringLiteral("Página %1 de 2").arg(p + 1)), 1) << p;
    }
    // Nothing of the body runs into the footer.
    for (const ItemPagina& i : doc.itens) {
        if (i.mm.top() >= layout_a::topoDetalhe && i.mm.top() < 277.3) {
            EXPECT_LE(i.mm.bottom(), layout_a::limiteDetalhe + 1e-9) << i.texto.toStdString();
        }
    }
}

TEST(LayoutAPaginas, ALongNameIsCutWithAMarkAtItsSize)
{
    DadosLayoutA d = muitas(1);
    d.lote.pecuarista = QStringLiteral("AGROPECUARIA DOS IRMAOS FERNANDES DE ALBUQUERQUE E FILHOS LIMITADA DO BRASIL");
    const DocumentoPaginas doc = montaLayoutA(d);
    const ItemPagina* nome = nullptr;
    for (const ItemPagina& i : doc.itens)
        if (i.texto.startsWith(QStringLiteral("AGROPECUARIA")))
            nome = &i;
    ASSERT_NE(nome, nullptr);
    EXPECT_TRUE(nome->texto.endsWith(QStringLiteral("…"))) << nome->texto.toStdString();
    EXPECT_LT(nome->texto.size(), d.lote.pecuarista.size());
    EXPECT_EQ(nome->estilo.pontos, 8);
    // The mark counts towards the width, so the cut text must fit the box with it. Where the cut
    // falls is not checked, as that depends on the font in use.
    EXPECT_LE(larguraTextoMm(nome->texto, nome->estilo), nome->mm.width());
}

TEST_F(LayoutATest, ALogoThatDoesNotLoadLeavesItsPlaceEmptyAndSaysSo)
{
    insereCarcaca(1, 120.5, 118.0);
    sql(QStringLiteral("UPDATE vegra_fis.empresa SET logotipo = 'not an image'::bytea"));
    DocumentoPaginas doc = montaLayoutA(dados());
    ASSERT_EQ(doc.avisos.size(), 1);
    EXPECT_TRUE(doc.avisos[0].contains(QStringLiteral("logotipo"))) << doc.avisos[0].toStdString();
    EXPECT_NE(texto(doc, QStringLiteral("238.50")), nullptr);

    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    logo.save(&buf, "PNG");
    scalar(QStringLiteral("UPDATE vegra_fis.empresa SET logotipo = $1 RETURNING 1"), {png});
    doc = montaLayoutA(dados());
    EXPECT_TRUE(doc.avisos.isEmpty());
    const auto img = std::find_if(doc.itens.begin(), doc.itens.end(),
                                  [](const ItemPagina& i) { return i.tipo == ItemPagina::Tipo::Imagem; });
    ASSERT_NE(img, doc.itens.end());
    EXPECT_EQ(img->imagem.size(), QSize(40, 20));
    // The item holds the place reserved for the logo, 37.8 by 16.4 mm, which is not the 2:1 shape
    // of the image itself.
    EXPECT_EQ(img->mm, QRectF(0.8, 0.8, 37.8, 16.4));
}

TEST_F(LayoutATest, ThePdfShowsTheLot)
{
    insereCarcaca(1, 120.5, 118.0);
    insereCarcaca(3, 100.0, 101.5, QStringLiteral("VACA"), QStringLiteral("N"));
    const QString pdf = arquivo(QStringLiteral("romaneio.pdf"));
    gravaPdf(montaLayoutA(dados()), pdf, QStringLiteral("Romaneio de Abate - Lote 102"));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    EXPECT_GT(f.size(), 1000);

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // The checks above need no outside program and have already run. If either tool is missing,
    // the test is reported as skipped rather than passed.
    if (pdftotext.isEmpty() || pdftoppm.isEmpty())
        GTEST_SKIP() << "poppler-utils not installed: the PDF's text and image are not checked";
    // Hides the function texto for the rest of this test. The final dash makes pdftotext write to
    // standard output, which is read below.
    QProcess texto;
    texto.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(60000));
    const QString lido = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(lido.contains(QStringLiteral("Romaneio de Abate"))) << lido.toStdString();
    EXPECT_TRUE(lido.contains(QStringLiteral("102"))) << lido.toStdString();
    EXPECT_TRUE(lido.contains(QStringLiteral("238.50"))) << lido.toStdString();
    EXPECT_TRUE(lido.contains(QStringLiteral("JOAO DA SILVA"))) << lido.toStdString();

    QProcess png;
    const QString base = arquivo(QStringLiteral("pagina"));
    // With -singlefile the tool adds no page number to the name, so the output is exactly base
    // plus .png.
    png.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"),
                         QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, base});
    ASSERT_TRUE(png.waitForFinished(60000));
    QImage pagina(base + QStringLiteral(".png"));
    ASSERT_FALSE(pagina.isNull());
    // A4 at 50 dpi, and ink on it.
    EXPECT_NEAR(pagina.width(), 413, 2);
    // 210 by 297 mm at 50 dpi is 413.4 by 584.6 pixels; the tolerance of 2 takes up the rounding.
    EXPECT_NEAR(pagina.height(), 585, 2);
    // Counts the pixels darker than mid grey. A blank page would give 0, and 500 is only about 0.2
    // % of the page.
    int escuros = 0;
    for (int y = 0; y < pagina.height(); ++y)
        for (int x = 0; x < pagina.width(); ++x)
            escuros += qGray(pagina.pixel(x, y)) < 128;
    EXPECT_GT(escuros, 500);
    // Setting this variable to a path keeps the drawn page for viewing. QFile::copy does not
    // overwrite, so a file already there stays as it is.
    if (!qEnvironmentVariableIsEmpty("STATION_KEEP_REPORT_PNG"))
        QFile::copy(base + QStringLiteral(".png"), qEnvironmentVariable("STATION_KEEP_REPORT_PNG"));
}

TEST(ImpressoraPadrao, WithoutOneTheReportSaysSo)
{
    // A spooler that does not exist has no default printer.
    const QByteArray antes = qgetenv("CUPS_SERVER");
    // The variable holds for the whole process, so its old value has to be put back for the tests
    // that run afterwards.
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    // The catch block, unlike EXPECT_THROW, lets the message shown to the user be checked too.
    // ADD_FAILURE and EXPECT_EQ do not return from the test, so control still reaches the restore
    // below.
    try {
        imprimeNaImpressoraPadrao(montaLayoutA(muitas(1)), QStringLiteral("Romaneio"));
        ADD_FAILURE() << "printed without a printer";
    } catch (const db::Error& e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("Atenção! Impressora padrão não localizada, verifique se a impressora está instalada!"));
    }
    // A null array means the variable was not set, which differs from set but empty; each state is
    // restored as it was.
    if (antes.isNull())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", antes);
}

} // namespace

namespace {

// Gives an empty string when pdftotext is not installed, which the caller takes as a sign to pass
// over the text checks.
QString textoDoPdf(const QString& pdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return {};
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(LayoutATest, ALotsPdfFromItsIdAloneInEitherLayout)
{
    insereCarcaca(1, 120.5, 118.0);
    for (const QChar layout : {QLatin1Char('A'), QLatin1Char('J')}) {
        // The layout letter keeps the two files apart, so the second layout cannot pass on the
        // output of the first.
        const QString pdf = arquivo(QStringLiteral("lote_%1.pdf").arg(layout));
        gravaPdfRomaneio(kLote, layout, QStringLiteral("BALANCA01"), pdf);
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << layout.toLatin1();
        EXPECT_TRUE(f.read(5) == "%PDF-");
        const QString texto = textoDoPdf(pdf);
        // Moving on instead of skipping the test keeps the other layout and the unknown lot below
        // checked even without the tool.
        if (texto.isEmpty())
            continue; // no pdftotext here
        EXPECT_TRUE(texto.contains(QStringLiteral("102"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("238.50"))) << texto.toStdString();
    }
    EXPECT_THROW(gravaPdfRomaneio(999999, QLatin1Char('A'), {}, arquivo(QStringLiteral("x.pdf"))), db::Error);
    // A failed call must not leave behind a file that could be taken for a report.
    EXPECT_FALSE(QFile::exists(arquivo(QStringLiteral("x.pdf"))));
}

} // namespace
