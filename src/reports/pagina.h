#pragma once

#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

class QPagedPaintDevice;

// A page report laid out before it is drawn: every text, rule and image with its page and its place
// in millimetres from the top-left corner of the printable area (inside the margins). The printer
// and the PDF both draw this list, and tests read it without either.
namespace reports {

struct EstiloTexto
{
    double pontos = 8;
    bool negrito = false;
    bool italico = false;
    bool monoespacado = false; // the dot-matrix grid's face
    bool expandido = false;    // double width
};

struct ItemPagina
{
    enum class Tipo
    {
        Texto,
        Linha, // a horizontal rule from the rectangle's left to its right, at its top
        Imagem,
    };
    Tipo tipo = Tipo::Texto;
    int pagina = 0; // from 0
    QRectF mm;
    EstiloTexto estilo;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    QString texto;
    QImage imagem;
};

struct DocumentoPaginas
{
    QSizeF papelMm{210, 297}; // A4 portrait
    QMarginsF margensMm{6.35, 6.35, 6.35, 6.35};
    int paginas = 1;
    std::vector<ItemPagina> itens;
    QStringList avisos; // what the operator is told after printing (a logo that did not load)

    QSizeF areaMm() const
    {
        return {papelMm.width() - margensMm.left() - margensMm.right(),
                papelMm.height() - margensMm.top() - margensMm.bottom()};
    }
    // The texts of one page, top to bottom and left to right (what a reader sees).
    QStringList textos(int pagina) const;
};

// Width of a text in the style, in millimetres, by the face the report is drawn with.
double larguraTextoMm(const QString& texto, const EstiloTexto& estilo);
// The text as it fits in larguraMm: whole when it fits, else cut and ended with "…", never drawn
// smaller than its size.
QString cabeNaLargura(const QString& texto, const EstiloTexto& estilo, double larguraMm);

// Draws every page on a paged device already set to the document's paper (full page).
void desenhaDocumento(const DocumentoPaginas& documento, QPagedPaintDevice& dispositivo);

// The document as a PDF file, replaced when it exists. Throws db::Error when it cannot be written.
void gravaPdf(const DocumentoPaginas& documento, const QString& caminho, const QString& titulo);

// Straight to the system's default printer, no dialog. Throws db::Error "Atenção! Impressora padrão
// não localizada, verifique se a impressora está instalada!" when there is none, or the printer's
// failure.
void imprimeNaImpressoraPadrao(const DocumentoPaginas& documento, const QString& titulo);

// Where page reports are kept as PDF: STATION_REPORT_FOLDER, else "romaneios" beside the station's
// settings file. Created when missing.
QString pastaRelatorios();

} // namespace reports
