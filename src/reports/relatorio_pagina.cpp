/*
 * Builds the romaneio of a lot as items placed in millimetres on numbered pages. leDadosLayoutA
 * gathers the data: the carcass list, the totals by species and for the lot, and the logo.
 * montaLayoutA hands them to Montagem, which places the list in two columns, lets the summary flow
 * on below it, and adds headers and footers last, once the number of pages is known. The blocks of
 * the summary share pagina_ and y_: they reserve their height before drawing and move y_ down
 * afterwards.
 */
#include "reports/relatorio_pagina.h"

#include "data/globals.h"
#include "reports/alinhamento.h"
#include "reports/formato_decimal.h"
#include "reports/pagina_queries.h"
#include "reports/romaneio_queries.h"

#include <QCoreApplication>
#include <QImage>
#include <algorithm>
#include <cmath>

namespace reports {

namespace {

using Parametros = std::vector<std::pair<QString, QVariant>>;

// Parameters shared by the totals queries. An especie of 0 is passed where no single species is
// meant: for the list of species and for the totals of the whole lot.
Parametros daFaixa(const FaixaCabecas& f, long long especie)
{
    return {{QStringLiteral("ID_LOTE_ABATE"), f.idLote},
            {QStringLiteral("PRIMEIRA_CABECA"), f.primeira},
            {QStringLiteral("ULTIMA_CABECA"), f.ultima},
            {QStringLiteral("ID_ESPECIE_GADO"), especie}};
}

TotaisPagina totais(const FaixaCabecas& f, long long especie)
{
    const Linhas l(sql::Q_Totalizacao(), daFaixa(f, especie));
    TotaisPagina t;
    if (l.quantidade() > 0) {
        t.totalFinal = l.decimal(0, "Total Final");
        t.cabecas = l.inteiro(0, "Qtde Cabeças");
        t.media = l.decimal(0, "Média");
    }
    return t;
}

// One reader for the three breakdowns of a species, whose queries share their column names. With
// comMedia false the "Média" column is not read and the average stays a default Decimal.
std::vector<LinhaTotal> linhasTotal(const QString& texto, const FaixaCabecas& f, long long especie, bool comMedia)
{
    const Linhas l(texto, daFaixa(f, especie));
    std::vector<LinhaTotal> out;
    for (int i = 0; i < l.quantidade(); ++i)
        out.push_back({l.texto(i, "DESCRICAO"), l.inteiro(i, "Quantidade"), l.decimal(i, "Peso"),
                       comMedia ? l.decimal(i, "Média") : station::Decimal()});
    return out;
}

QString peso(const station::Decimal& d)
{
    return formataDecimal(d, 2, 1, true); // ##,###,##0.00 and #,0.00
}

} // namespace

// Reads up front what the pages need, so montaLayoutA runs no queries. The list is selected by lot
// and terminal, the totals by lot and head range.
DadosLayoutA leDadosLayoutA(const CabecalhoLote& lote, const QString& nomeTerminal)
{
    DadosLayoutA d;
    d.lote = lote;
    d.usuario = UsuarioBanco();
    // Taken once, so the footers of all pages show the same time.
    d.emissao = QDateTime::currentDateTime();
    // Must come before the totals queries below, which take their limits from it.
    d.faixa = RelatorioFita::faixaDoLote(lote.idLote);

    const Linhas c(sql::Q_Principal_LayoutA(),
                   {{QStringLiteral("ID_LOTE_ABATE"), lote.idLote}, {QStringLiteral("NOME_TERMINAL"), nomeTerminal}});
    // The braces fill the fields by position: two numbers, three weights, two texts. Neighbours of
    // the same type could be swapped without a compile error.
    for (int i = 0; i < c.quantidade(); ++i)
        d.carcacas.push_back({c.inteiro(i, "Número Carcaça1"), c.inteiro(i, "Número Carcaça2"), c.decimal(i, "Peso"),
                              c.decimal(i, "Peso2"), c.decimal(i, "Total"), c.texto(i, "Espécie"),
                              c.texto(i, "SIGLA")});

    const Linhas especies(sql::Q_TotalEspecie(), daFaixa(d.faixa, 0));
    for (int i = 0; i < especies.quantidade(); ++i) {
        const long long id = especies.inteiro(i, "ID_ESPECIE_GADO");
        BlocoEspecie b;
        b.descricao = especies.texto(i, "DESCRICAO");
        b.totais = totais(d.faixa, id);
        b.classificacoes = linhasTotal(sql::Q_CalcTotalClassif(), d.faixa, id, true);
        b.tipificacoes = linhasTotal(sql::Q_TotalTipificacao(), d.faixa, id, false);
        b.qualidades = linhasTotal(sql::Q_TotalQualidade(), d.faixa, id, true);
        d.especies.push_back(std::move(b));
    }
    d.totalLote = totais(d.faixa, 0);

    const Linhas logo(sql::Q_LogotipoLote(), {{QStringLiteral("ID_LOTE_ABATE"), lote.idLote}});
    const QByteArray bytes = logo.quantidade() > 0 ? logo.valor(0, "logotipo").toByteArray() : QByteArray();
    // A lot without a logo stays silent. Only bytes that cannot be loaded as an image set the
    // flag, which monta turns into a warning while the romaneio is still built.
    if (!bytes.isEmpty() && !d.logotipo.loadFromData(bytes))
        d.logotipoIlegivel = true;
    return d;
}

namespace {

using namespace layout_a;

// Serves one document: it holds only a reference to the data, which must outlive it, and monta
// moves the result out.
class Montagem
{
    // Gives tr() to a class that is not a QObject. The name is the translation context, so
    // changing it would detach the texts from their translations.
    Q_DECLARE_TR_FUNCTIONS(reports::RelatorioPagina)

public:
    explicit Montagem(const DadosLayoutA& d) : d_(d) {}

    // detalhe comes first because it leaves pagina_ and y_ where resumo goes on. Headers and
    // footers wait for both, as the footer prints the page total. The items are therefore not in
    // page order; each carries its own page number.
    DocumentoPaginas monta()
    {
        detalhe();
        resumo();
        doc_.paginas = pagina_ + 1;
        for (int p = 0; p < doc_.paginas; ++p) {
            cabecalho(p);
            rodape(p);
        }
        if (d_.logotipoIlegivel)
            doc_.avisos << tr("O logotipo da empresa não pôde ser carregado; o romaneio foi impresso sem ele.");
        return std::move(doc_);
    }

private:
    // With corta the text is shortened to the width of its box in the given style; without it the
    // text may be wider than w.
    void texto(int pagina, double x, double y, double w, double h, const QString& t, EstiloTexto e,
               Qt::Alignment a = Qt::AlignLeft, bool corta = true)
    {
        ItemPagina i;
        i.pagina = pagina;
        i.mm = QRectF(x, y, w, h);
        i.estilo = e;
        i.alinhamento = a;
        i.texto = corta ? cabeNaLargura(t, e, w) : t;
        doc_.itens.push_back(std::move(i));
    }
    void direita(int pagina, double x, double y, double w, const QString& t, EstiloTexto e)
    {
        // Numbers are never cut: a wider one grows to the left of its field.
        texto(pagina, x, y, w, alturaLinha, t, e, Qt::AlignRight, false);
    }
    void regua(int pagina, double x, double y, double w)
    {
        ItemPagina i;
        i.tipo = ItemPagina::Tipo::Linha;
        i.pagina = pagina;
        i.mm = QRectF(x, y, w, 0);
        doc_.itens.push_back(std::move(i));
    }

    static EstiloTexto estilo(double pontos, bool negrito = false, bool italico = false)
    {
        EstiloTexto e;
        e.pontos = pontos;
        e.negrito = negrito;
        e.italico = italico;
        return e;
    }

    void cabecalho(int p)
    {
        ItemPagina logo;
        logo.tipo = ItemPagina::Tipo::Imagem;
        logo.pagina = p;
        logo.mm = QRectF(0.8, 0.8, 37.8, 16.4);
        logo.imagem = d_.logotipo;
        doc_.itens.push_back(std::move(logo));

        texto(p, 92.1, 11.1, 100.0, 7.0, tr("Romaneio de Abate"), estilo(16, true), Qt::AlignRight);
        regua(p, 0, 18.6, 192.1);

        const EstiloTexto rotulo = estilo(8, false, true), valor = estilo(8);
        // x is where the value starts. The label is right-aligned in a box from x - 25 to x - 1,
        // so it ends 1 mm before the value. An empty label draws the value alone, as for the city
        // beside the property.
        auto campo = [&](int linha, double x, const QString& r, const QString& v, double largura) {
            // The six lines from 20.0 have to end above the rule at 45.8, which holds while
            // alturaLinha is at most 4.3.
            const double y = 20.0 + linha * alturaLinha;
            if (!r.isEmpty())
                texto(p, x - 25.0, y, 24.0, alturaLinha, r, rotulo, Qt::AlignRight);
            texto(p, x, y, largura, alturaLinha, v, valor);
        };
        const CabecalhoLote& l = d_.lote;
        campo(0, 25.7, tr("Pecuarista:"), l.pecuarista, 84.9);
        campo(0, 167.7, tr("Lote:"), l.numeroLote, 24.4);
        campo(1, 25.7, tr("Propriedade:"), l.propriedadeRural, 77.0);
        campo(1, 103.7, {}, l.cidade, 40.0);
        campo(1, 168.5, tr("UF:"), l.uf, 23.6);
        campo(2, 25.7, tr("Quantidade:"), l.cabecas, 50.0);
        campo(2, 102.4, tr("Data:"), l.dataInicio.toString(QStringLiteral("dd/MM/yyyy")), 40.0);
        campo(2, 167.7, tr("Hora:"), l.horaInicio.toString(QStringLiteral("HH:mm")), 24.4);
        campo(3, 25.7, tr("Genero:"), l.especie, 166.4);
        campo(4, 25.7, tr("Destino:"), l.descricaoDestino, 166.4);
        campo(5, 25.7, tr("Observacóes:"), l.observacoes, 166.4);
        regua(p, 0, 45.8, 192.1);

        const EstiloTexto t = estilo(8, true);
        const double y = 46.4;
        // Left edges of the headings, one set for each half of the page. detalhe shifts its rows
        // by deslocamentoColuna instead, so a change to that constant has to be repeated in the
        // second set.
        const double xs[2][6] = {{2.6, 18.8, 33.1, 48.9, 63.7, 79.6}, {101.1, 117.2, 131.5, 147.4, 162.2, 180.2}};
        for (const auto& x : xs) {
            texto(p, x[0], y, 14.0, alturaLinha, tr("Banda 1"), t);
            texto(p, x[1], y, 8.4, alturaLinha, tr("Peso"), t, Qt::AlignRight, false);
            texto(p, x[2], y, 14.0, alturaLinha, tr("Banda 2"), t);
            texto(p, x[3], y, 9.0, alturaLinha, tr("Peso"), t, Qt::AlignRight, false);
            texto(p, x[4], y, 13.0, alturaLinha, tr("Total"), t, Qt::AlignRight, false);
            texto(p, x[5], y, 17.0, alturaLinha, tr("Espécie"), t);
        }
        regua(p, 0, 51.0, 192.1);
    }

    void rodape(int p)
    {
        const double largura = doc_.areaMm().width();
        const double y = 277.8;
        regua(p, 0, 277.3, largura);
        texto(p, 0, y, 60.0, 5.0, tr("Pesagem de Carcaças"), estilo(9));
        texto(p, 61.6, y, 48.0, 5.0, d_.usuario, estilo(8));
        texto(p, 111.4, y, 55.0, 5.0,
              tr("Emissão:") + QLatin1Char(' ') + d_.emissao.toString(QStringLiteral("dd/MM/yyyy HH:mm")), estilo(10));
        texto(p, largura - 40.0, y, 40.0, 5.0, tr("Página %1 de %2").arg(p + 1).arg(doc_.paginas), estilo(9),
              Qt::AlignRight, false);
    }

    // Fills the left column downwards, then the right one, then the next page. With n rows a
    // column, carcass 0 starts the left column, n the right one and 2n the next page. At the end
    // pagina_ and y_ stand below the list.
    void detalhe()
    {
        const EstiloTexto n = estilo(8), b = estilo(8, true);
        const int porPagina = 2 * linhasPorColuna;
        const int total = int(d_.carcacas.size());
        for (int i = 0; i < total; ++i) {
            const CarcacaPagina& c = d_.carcacas[size_t(i)];
            const int p = i / porPagina, r = i % porPagina;
            // Integer division: the quotient is 0 in the left half and 1 in the right. As a
            // fraction it would push each row further sideways.
            const double x = (r / linhasPorColuna) * deslocamentoColuna;
            const double y = topoDetalhe + (r % linhasPorColuna) * alturaLinha;
            texto(p, x + 2.6, y, 13.0, alturaLinha, formataInteiro(c.carcaca1, 4), n, Qt::AlignLeft, false);
            direita(p, x + 16.9, y, 10.3, peso(c.peso), n);
            texto(p, x + 33.1, y, 13.0, alturaLinha, formataInteiro(c.carcaca2, 4), n, Qt::AlignLeft, false);
            direita(p, x + 47.6, y, 10.3, peso(c.peso2), n);
            texto(p, x + 61.6, y, 3.0, alturaLinha, QStringLiteral("="), b);
            direita(p, x + 64.8, y, 11.9, peso(c.total), n);
            // The species box runs up to the sigla, so a short name reads whole.
            texto(p, x + 79.6, y, 7.2, alturaLinha, c.especie, n);
            // An empty sigla and "N" are both printed as two blanks.
            const QString sigla =
                (!c.sigla.isEmpty() && c.sigla != QLatin1String("N")) ? AlinhaDireita(c.sigla, 2) : Espacos(2);
            texto(p, x + 87.0, y, 5.0, alturaLinha, sigla, n, Qt::AlignLeft, false);
        }
        if (total == 0) {
            y_ = topoDetalhe;
            return;
        }
        // The minus one keeps an exactly full page from opening another: 2n carcasses give (2n -
        // 1) / 2n, which is 0.
        pagina_ = (total - 1) / porPagina;
        const int naUltima = total - pagina_ * porPagina;
        // The right column is used only once the left is full, so n + 3 carcasses on the last page
        // still take the height of n rows.
        y_ = topoDetalhe + std::min(naUltima, linhasPorColuna) * alturaLinha + 1.0;
    }

    // The next block needs `altura` millimetres: a new page when it does not fit.
    void reserva(double altura)
    {
        // Call it before drawing at y_, since it may change both pagina_ and y_. It draws no
        // header, as monta adds those later. A block taller than the whole area is still placed
        // and runs past the limit.
        if (y_ + altura > limiteDetalhe) {
            ++pagina_;
            y_ = topoDetalhe;
        }
    }

    // The number fields end 1 mm before their unit: 66 + 25 is 91, and "Kg" starts at 92.
    void linhaTotais(const TotaisPagina& t)
    {
        reserva(alturaLinha);
        const EstiloTexto b = estilo(8, true);
        texto(pagina_, 0, y_, 40.0, alturaLinha, tr("Quantidade de Animais"), b);
        texto(pagina_, 41.0, y_, 14.0, alturaLinha, formataInteiro(t.cabecas, 5), b, Qt::AlignLeft, false);
        texto(pagina_, 56.0, y_, 10.0, alturaLinha, tr("Total"), b);
        direita(pagina_, 66.0, y_, 25.0, peso(t.totalFinal), b);
        texto(pagina_, 92.0, y_, 6.0, alturaLinha, tr("Kg"), b);
        texto(pagina_, 104.0, y_, 12.0, alturaLinha, tr("Média"), b);
        direita(pagina_, 116.0, y_, 25.0, peso(t.media), b);
        texto(pagina_, 142.0, y_, 6.0, alturaLinha, tr("Kg"), b);
        y_ += alturaLinha + 1.0;
    }

    // regua_ is both the length of the rule and the right edge of the last column. With comMedia
    // that column is the average and the weight ends at 98.0; otherwise it is the weight. An empty
    // list still prints its heading.
    void tabela(const QString& titulo, const std::vector<LinhaTotal>& linhas, double regua_, bool comMedia)
    {
        const EstiloTexto b = estilo(8, true), n = estilo(8);
        // The heading takes alturaLinha + 0.6 and a row alturaLinha, less than is reserved, so the
        // check in the loop cannot part them. A later break goes on without repeating the heading.
        reserva(2 * alturaLinha + 1.0); // the heading stays with its first row
        texto(pagina_, 0, y_, 54.0, alturaLinha, titulo, b);
        direita(pagina_, 55.0, y_, 20.0, tr("Quantidade"), b);
        const double fimPeso = comMedia ? 98.0 : regua_;
        direita(pagina_, fimPeso - 20.0, y_, 20.0, tr("Peso"), b);
        if (comMedia)
            direita(pagina_, regua_ - 20.0, y_, 20.0, tr("Média"), b);
        regua(pagina_, 0, y_ + alturaLinha + 0.2, regua_);
        y_ += alturaLinha + 0.6;
        for (const LinhaTotal& l : linhas) {
            reserva(alturaLinha);
            texto(pagina_, 0, y_, 54.0, alturaLinha, l.descricao, n);
            direita(pagina_, 55.0, y_, 20.0, QString::number(l.quantidade), n);
            direita(pagina_, fimPeso - 22.0, y_, 22.0, peso(l.peso), n);
            if (comMedia)
                direita(pagina_, regua_ - 22.0, y_, 22.0, peso(l.media), n);
            y_ += alturaLinha;
        }
        y_ += 1.5;
    }

    void resumo()
    {
        const EstiloTexto b = estilo(8, true);
        // Covers the headings and the sums, which are drawn alturaLinha + 1.0 lower, so both stay
        // on one page.
        reserva(2 * alturaLinha + 2.0);
        regua(pagina_, 0, y_, 79.4);
        direita(pagina_, 0, y_ + 0.3, 20.0, tr("Quantidade"), b);
        direita(pagina_, 20.0, y_ + 0.3, 20.0, tr("Banda 1"), b);
        direita(pagina_, 40.0, y_ + 0.3, 20.0, tr(" Banda 2"), b);
        direita(pagina_, 59.4, y_ + 0.3, 20.0, tr("P.Total"), b);
        regua(pagina_, 0, y_ + alturaLinha + 0.6, 79.4);
        y_ += alturaLinha + 1.0;
        // The sums of the very weights listed above, added exactly.
        station::Decimal s1, s2, st;
        for (const CarcacaPagina& c : d_.carcacas) {
            // When add gives no result, value_or keeps the sum so far: that weight is left out and
            // the loop goes on.
            s1 = station::add(s1, c.peso).value_or(s1);
            s2 = station::add(s2, c.peso2).value_or(s2);
            st = station::add(st, c.total).value_or(st);
        }
        direita(pagina_, 0, y_, 20.0, QString::number(d_.carcacas.size()), b);
        direita(pagina_, 20.0, y_, 20.0, peso(s1), b);
        direita(pagina_, 40.0, y_, 20.0, peso(s2), b);
        direita(pagina_, 59.4, y_, 20.0, peso(st), b);
        y_ += alturaLinha + 2.0;

        reserva(7.0);
        texto(pagina_, 0, y_, 120.0, 7.0, tr("Totalização de Lote"), estilo(14, true));
        y_ += 8.0;

        for (const BlocoEspecie& e : d_.especies) {
            // Keeps the name of the species together with its totals line; the tables after it
            // reserve their own space and may break.
            reserva(6.0 + 2 * alturaLinha);
            regua(pagina_, 0, y_, 192.1);
            texto(pagina_, 0, y_ + 0.4, 120.0, 5.0, e.descricao, estilo(10));
            regua(pagina_, 0, y_ + 5.8, 192.1);
            y_ += 6.4;
            linhaTotais(e.totais);
            tabela(tr("Classificação"), e.classificacoes, 120.7, true);
            tabela(tr("Tipificação"), e.tipificacoes, 93.4, false);
            tabela(tr("Qualidade"), e.qualidades, 91.5, false);
        }

        reserva(6.0 + alturaLinha);
        regua(pagina_, 0, y_, 192.1);
        texto(pagina_, 0, y_ + 0.4, 60.0, 5.0, tr("RESUMO"), estilo(10, true));
        regua(pagina_, 0, y_ + 5.8, 192.1);
        y_ += 6.4;
        // These totals come from their own query with species 0; they are not added up from the
        // blocks above.
        linhaTotais(d_.totalLote);
    }

    const DadosLayoutA& d_;
    DocumentoPaginas doc_;
    int pagina_ = 0;
    double y_ = topoDetalhe;
};

} // namespace

DocumentoPaginas montaLayoutA(const DadosLayoutA& dados)
{
    // The temporary lives until monta returns, and the document holds its own texts and image, so
    // dados is needed only during the call.
    return Montagem(dados).monta();
}

} // namespace reports
