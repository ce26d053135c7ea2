/*
 * Turns a list of texts, rules and images placed in millimetres into a PDF file or a job on the
 * default printer. One drawing routine serves both outputs: each prepares its device with the
 * document's paper and no layout margins, and the routine adds the document's own margins to every
 * position. Measuring and drawing build their fonts in the same function, so a text cut to a
 * column during layout is measured in the face it is drawn with. A painter that cannot start, a
 * file that cannot be written and a missing printer are thrown as db::Error.
 */
#include "reports/pagina.h"

#include "data/errors.h"
#include "data/installation_settings.h"
#include "labels/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <algorithm>

namespace reports {

namespace {

// Resolution the widths are measured at: fine enough that a text measured here fits when drawn on
// the PDF (1200 dpi) or a printer.
constexpr int kDpiMedida = 1200;

QFont fonte(const EstiloTexto& e)
{
    QFont f(e.monoespacado ? QStringLiteral("Courier New") : QStringLiteral("DejaVu Sans"));
    // The hint steers Qt to a face of the same kind when the named one is not installed, so a
    // monospaced grid keeps its columns.
    f.setStyleHint(e.monoespacado ? QFont::TypeWriter : QFont::SansSerif);
    f.setPointSizeF(e.pontos);
    f.setBold(e.negrito);
    f.setItalic(e.italico);
    if (e.expandido)
        f.setStretch(200);
    return f;
}

// A one-pixel image that exists for its resolution: font metrics turn points into dots by the
// device they are given. 1200 dpi is 1200 / 0.0254 = 47244.09 dots per metre, stored as 47244.
const QImage& dispositivoMedida()
{
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        const int ppm = qRound(kDpiMedida / 0.0254);
        i.setDotsPerMeterX(ppm);
        i.setDotsPerMeterY(ppm);
        return i;
    }();
    return img;
}

} // namespace

QStringList DocumentoPaginas::textos(int pagina) const
{
    std::vector<const ItemPagina*> daPagina;
    for (const ItemPagina& i : itens)
        if (i.pagina == pagina && i.tipo == ItemPagina::Tipo::Texto)
            daPagina.push_back(&i);
    // The sort is stable, so texts at the same place keep the order in which they were laid out.
    std::stable_sort(daPagina.begin(), daPagina.end(), [](const ItemPagina* a, const ItemPagina* b) {
        // qFuzzyCompare is relative and useless against zero, hence the + 1: tops of 0 and
        // 0.0000000000001 count as one row and are then ordered by their left edge.
        if (!qFuzzyCompare(a->mm.top() + 1, b->mm.top() + 1))
            return a->mm.top() < b->mm.top();
        return a->mm.left() < b->mm.left();
    });
    QStringList out;
    for (const ItemPagina* i : daPagina)
        out << i->texto;
    return out;
}

double larguraTextoMm(const QString& texto, const EstiloTexto& estilo)
{
    const QFontMetricsF fm(fonte(estilo), &dispositivoMedida());
    // The advance comes in dots of 1/1200 inch: 600 dots are 600 * 25.4 / 1200 = 12.7 mm.
    return fm.horizontalAdvance(texto) * 25.4 / kDpiMedida;
}

QString cabeNaLargura(const QString& texto, const EstiloTexto& estilo, double larguraMm)
{
    if (larguraTextoMm(texto, estilo) <= larguraMm)
        return texto;
    const QString marca = QStringLiteral("…");
    QString t = texto;
    // The mark is measured together with the text, so the result fits with it. When not even one
    // character fits, the loop ends on an empty text and the mark alone is returned, whatever its
    // width.
    while (!t.isEmpty() && larguraTextoMm(t + marca, estilo) > larguraMm)
        t.chop(1);
    // Trimming after the cut keeps a space from standing before the mark: "Boa " becomes "Boa…".
    return t.trimmed() + marca;
}

void desenhaDocumento(const DocumentoPaginas& doc, QPagedPaintDevice& dispositivo)
{
    QPainter p;
    if (!p.begin(&dispositivo))
        throw db::Error(QCoreApplication::translate("reports", "Não foi possível iniciar a impressão do relatório."));
    const double px = dispositivo.logicalDpiX() / 25.4;
    const double py = dispositivo.logicalDpiY() / 25.4;
    const double x0 = doc.margensMm.left(), y0 = doc.margensMm.top();
    // Millimetres inside the margins to device dots from the paper's corner: at 1200 dpi, an item
    // at 0 with a 6.35 mm margin starts at dot 300.
    auto ret = [&](const QRectF& mm) {
        return QRectF((x0 + mm.left()) * px, (y0 + mm.top()) * py, mm.width() * px, mm.height() * py);
    };
    QPen caneta(Qt::black);
    caneta.setWidthF(0.2 * px);
    for (int pagina = 0; pagina < doc.paginas; ++pagina) {
        // The painter starts on the first page, so a new one is asked for from the second on.
        if (pagina > 0 && !dispositivo.newPage())
            throw db::Error(
                QCoreApplication::translate("reports", "Não foi possível iniciar a impressão do relatório."));
        for (const ItemPagina& item : doc.itens) {
            if (item.pagina != pagina)
                continue;
            const QRectF r = ret(item.mm);
            switch (item.tipo) {
            case ItemPagina::Tipo::Linha:
                p.setPen(caneta);
                p.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
                break;
            case ItemPagina::Tipo::Imagem:
                // An image is stretched to its rectangle without keeping its proportions; the
                // layout has to give the rectangle the right shape.
                if (!item.imagem.isNull())
                    p.drawImage(r, item.imagem);
                break;
            case ItemPagina::Tipo::Texto:
                p.setPen(Qt::black);
                p.setFont(fonte(item.estilo));
                // Nothing is clipped or wrapped here: a text wider than its rectangle runs over
                // its neighbour unless cabeNaLargura cut it beforehand.
                p.drawText(r, int(item.alinhamento | Qt::AlignVCenter) | Qt::TextSingleLine | Qt::TextDontClip,
                           item.texto);
                break;
            }
        }
    }
    p.end();
}

namespace {

QPageLayout layoutPapel(const DocumentoPaginas& doc)
{
    return QPageLayout(QPageSize(doc.papelMm, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

} // namespace

void gravaPdf(const DocumentoPaginas& doc, const QString& caminho, const QString& titulo)
{
    // Written aside and moved in place: a failed report never leaves a half PDF under the lot's name.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw db::Error(QCoreApplication::translate("reports", "Não foi possível gravar o arquivo \"%1\": %2")
                            .arg(caminho, arquivo.errorString()));
    {
        // The writer lives in its own block so that it is finished before the commit. If drawing
        // throws, the commit is never reached and an existing file stays as it was.
        QPdfWriter pdf(&arquivo);
        pdf.setResolution(kDpiMedida);
        pdf.setPageLayout(layoutPapel(doc));
        pdf.setTitle(titulo);
        pdf.setCreator(QStringLiteral("PesagemAbate"));
        desenhaDocumento(doc, pdf);
    }
    // Write errors met while drawing also surface here, since the commit refuses a file that had
    // one.
    if (!arquivo.commit())
        throw db::Error(QCoreApplication::translate("reports", "Não foi possível gravar o arquivo \"%1\": %2")
                            .arg(caminho, arquivo.errorString()));
    qCInfo(lcPrint) << "page report written to" << caminho << doc.paginas << "page(s)";
}

void imprimeNaImpressoraPadrao(const DocumentoPaginas& doc, const QString& titulo)
{
    const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
    if (padrao.isNull())
        throw db::Error(QCoreApplication::translate(
            "reports", "Atenção! Impressora padrão não localizada, verifique se a impressora está instalada!"));
    QPrinter impressora(padrao, QPrinter::HighResolution);
    // Full page puts the origin at the paper's corner instead of the printer's printable area,
    // which the margins added in desenhaDocumento count on.
    impressora.setFullPage(true);
    impressora.setPageLayout(layoutPapel(doc));
    impressora.setDocName(titulo);
    impressora.setCopyCount(1);
    desenhaDocumento(doc, impressora);
    qCInfo(lcPrint) << "page report sent to" << padrao.printerName() << doc.paginas << "page(s)";
}

QString pastaRelatorios()
{
    const QString nomeada = qEnvironmentVariable("STATION_REPORT_FOLDER");
    // A variable that is set but empty counts as unset, and a relative folder is taken from the
    // current directory.
    const QString pasta = !nomeada.isEmpty() ? QDir(nomeada).absolutePath()
                                             : QFileInfo(station::installationSettingsPath()).absolutePath() +
                                                   QStringLiteral("/romaneios");
    QDir().mkpath(pasta);
    return pasta;
}

} // namespace reports
