/*
 * Lays out a table of inconsistencies as positioned items on A4 pages and paints those items.
 * montaInconsistencias() decides page breaks from the measured height of each description, and
 * pinta() walks the pages and hands each to pintaPagina(). Layout is in millimetres and becomes
 * pixels only when painted. Measuring and painting share fonte() and quebra(), so text takes the
 * height reserved for it only while both use the same font and wrap mode.
 */
#include "screens/base/relatorio_inconsistencias.h"

#include <QCoreApplication>
#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace relatorio {

namespace {

constexpr double kLargura = 210;
constexpr double kAltura = 297;
constexpr double kMargem = 10;
// 297 - 10 - 6 = 281 mm from the top.
constexpr double kRodape = kAltura - kMargem - 6; // where the page number goes
constexpr double kPontosLinha = 8;

// Position and width in millimetres; the title is translated when the page heading is laid out.
struct Coluna
{
    const char* titulo;
    double x;
    double largura;
};

// Each column starts where the one before ends, and the last ends at 122 + 78 = 200, the right
// margin. The order must match the textos array in montaInconsistencias(), which also takes index
// 5 as the description.
const Coluna kColunas[] = {
    {QT_TRANSLATE_NOOP("relatorio", "Empresa"), 10, 16},   {QT_TRANSLATE_NOOP("relatorio", "Data"), 26, 20},
    {QT_TRANSLATE_NOOP("relatorio", "Chave"), 46, 30},     {QT_TRANSLATE_NOOP("relatorio", "Espécie"), 76, 18},
    {QT_TRANSLATE_NOOP("relatorio", "Documento"), 94, 28}, {QT_TRANSLATE_NOOP("relatorio", "Descrição"), 122, 78},
};

// The report's texts, the column titles' context.
struct Textos
{
    Q_DECLARE_TR_FUNCTIONS(relatorio)
};

QFont fonte(double pontos, bool negrito)
{
    QFont f(QStringLiteral("Sans Serif"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

// Wrapped at words, and inside a word too long for the column: nothing of the text is cut.
QTextOption quebra(Qt::Alignment alinhamento)
{
    QTextOption o(alinhamento);
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return o;
}

// Height in millimetres of a text wrapped into a width in millimetres.
double alturaTexto(const QString& texto, double largura, const QPaintDevice& medida)
{
    QTextLayout layout(texto, fonte(kPontosLinha, false), const_cast<QPaintDevice*>(&medida));
    layout.setTextOption(quebra(Qt::AlignLeft));
    // Millimetres to device pixels: 77 mm at 600 dpi is about 1819 pixels.
    const double larguraPx = largura * medida.logicalDpiX() / 25.4;
    double altura = 0;
    layout.beginLayout();
    // Each line needs its width before the next is created, because the width decides where the
    // next one starts. An invalid line marks the end of the text.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(larguraPx);
        altura += line.height();
    }
    layout.endLayout();
    return altura / (medida.logicalDpiY() / 25.4);
}

} // namespace

// Places the items top to bottom, with y as the next free position on the current page. An empty
// list still gives one page with headings and a total of 0.
std::vector<Item> montaInconsistencias(const Cabecalho& cabecalho, const std::vector<Inconsistencia>& linhas,
                                       const QPaintDevice& medida)
{
    std::vector<Item> itens;
    int pagina = 0;
    double y = 0;

    // Starts a page: raises the page number, adds title, company, period and column titles between
    // two rules, and puts y at 33, just below them.
    const auto cabecalhoPagina = [&] {
        ++pagina;
        itens.push_back({pagina, QRectF(kMargem, kMargem, kLargura - 2 * kMargem, 8), cabecalho.titulo, true, 14,
                         Qt::AlignHCenter | Qt::AlignVCenter});
        itens.push_back({pagina, QRectF(kMargem, 19, 120, 5), cabecalho.empresa, true, 9});
        itens.push_back({pagina, QRectF(130, 19, kLargura - kMargem - 130, 5),
                         Textos::tr("Período: ") + cabecalho.periodo, false, 9, Qt::AlignRight | Qt::AlignVCenter});
        itens.push_back({pagina, QRectF(kMargem, 25, kLargura - 2 * kMargem, 0), {}, false, 0, {}, false, true});
        for (const Coluna& c : kColunas)
            itens.push_back({pagina, QRectF(c.x, 26, c.largura - 1, 5), Textos::tr(c.titulo), true, kPontosLinha});
        itens.push_back({pagina, QRectF(kMargem, 31.5, kLargura - 2 * kMargem, 0), {}, false, 0, {}, false, true});
        y = 33;
    };

    cabecalhoPagina();
    for (const Inconsistencia& l : linhas) {
        const Coluna& desc = kColunas[5];
        // Only the description wraps, so it alone sets the row height, with 4.5 mm as the minimum.
        // The 1 mm taken off the width is the gap between columns and must match the width of the
        // item below.
        const double altura = std::max(4.5, alturaTexto(l.descricao, desc.largura - 1, medida) + 0.5);
        // Rows end at 281 - 8 = 273 mm. A row of 4.5 mm at y = 270 would reach 274.5, so it moves
        // whole to the next page.
        if (y + altura > kRodape - 8)
            cabecalhoPagina();
        const QString textos[] = {
            l.empresa, l.data.toString(QStringLiteral("dd/MM/yyyy")), l.chave, l.especie, l.documento, l.descricao};
        for (int i = 0; i < 6; ++i) {
            const Coluna& c = kColunas[i];
            itens.push_back({pagina, QRectF(c.x, y, c.largura - 1, altura), textos[i], false, kPontosLinha,
                             Qt::AlignLeft | Qt::AlignTop, i == 5});
        }
        y += altura;
    }
    // The closing rule and total need 8 mm and may go down to 279; otherwise they get a page of
    // their own with the headings repeated.
    if (y + 8 > kRodape - 2)
        cabecalhoPagina();
    itens.push_back({pagina, QRectF(kMargem, y + 1, kLargura - 2 * kMargem, 0), {}, false, 0, {}, false, true});
    itens.push_back({pagina, QRectF(kMargem, y + 2, 80, 5), Textos::tr("Total: %1").arg(linhas.size()), true, 9});

    // The page count is known only now, so the footers come last. Items are therefore not in page
    // order, and painting has to select them by page number.
    const int total = pagina;
    for (int p = 1; p <= total; ++p)
        itens.push_back({p, QRectF(kMargem, kRodape, kLargura - 2 * kMargem, 5),
                         Textos::tr("Página %1 de %2").arg(p).arg(total), false, 7, Qt::AlignRight | Qt::AlignVCenter});
    return itens;
}

// The highest page number in use, 0 for an empty list.
int paginas(const std::vector<Item>& itens)
{
    int n = 0;
    for (const Item& i : itens)
        n = std::max(n, i.pagina);
    return n;
}

// Positions are scaled by pxPorMm, while font sizes are given in points and follow the painter's
// device.
void pintaPagina(QPainter& painter, const std::vector<Item>& itens, int pagina, double pxPorMm)
{
    for (const Item& i : itens) {
        if (i.pagina != pagina)
            continue;
        const QRectF r(i.area.x() * pxPorMm, i.area.y() * pxPorMm, i.area.width() * pxPorMm, i.area.height() * pxPorMm);
        if (i.linha) {
            painter.setPen(QPen(Qt::black, 0.2 * pxPorMm));
            painter.drawLine(r.topLeft(), r.topRight());
            continue;
        }
        painter.setPen(Qt::black);
        painter.setFont(fonte(i.pontos, i.negrito));
        if (i.quebraLinha)
            painter.drawText(r, i.texto, quebra(i.alinhamento));
        else
            painter.drawText(r, int(i.alinhamento), i.texto);
    }
}

// The painter already starts on the first page, so newPage() is called only between pages. At 600
// dpi the scale is about 23.6 pixels per millimetre.
void pinta(QPagedPaintDevice& device, const std::vector<Item>& itens)
{
    QPainter painter(&device);
    const int total = paginas(itens);
    for (int pagina = 1; pagina <= total; ++pagina) {
        if (pagina > 1)
            device.newPage();
        pintaPagina(painter, itens, pagina, device.logicalDpiX() / 25.4);
    }
}

} // namespace relatorio
