#pragma once

#include <QDate>
#include <QRectF>
#include <QString>
#include <vector>

class QPaintDevice;
class QPagedPaintDevice;
class QPainter;

// The page report "Relação Inconsistências Contabilização": laid out first as positioned items
// (millimetres from the page's top-left corner), then painted. Tests read the layout.
namespace relatorio {

struct Inconsistencia
{
    QString empresa;
    QDate data;
    QString chave;
    QString especie;
    QString documento;
    QString descricao;
};

struct Item
{
    int pagina = 1;
    QRectF area; // millimetres
    QString texto;
    bool negrito = false;
    double pontos = 8; // font size
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    bool quebraLinha = false;
    bool linha = false; // a rule along the top of the area instead of text
};

struct Cabecalho
{
    QString titulo;  // "Relação Inconsistências Contabilização"
    QString empresa; // the company's name
    QString periodo; // "dd/mm/yyyy a dd/mm/yyyy"
};

// A4 portrait. `medida` is the device whose fonts measure the text (the printer itself).
std::vector<Item> montaInconsistencias(const Cabecalho& cabecalho, const std::vector<Inconsistencia>& linhas,
                                       const QPaintDevice& medida);
int paginas(const std::vector<Item>& itens);
void pinta(QPagedPaintDevice& device, const std::vector<Item>& itens);
// One page on any painter (a picture of it, for instance); pxPorMm: the painter's pixels per millimetre.
void pintaPagina(QPainter& painter, const std::vector<Item>& itens, int pagina, double pxPorMm);

} // namespace relatorio
