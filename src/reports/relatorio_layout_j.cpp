/*
 * Reads one slaughter lot from the database, lays its romaneio out on a character grid, and turns
 * that grid into plain text, printer bytes or a page document. leDadosLayoutJ fills DadosLayoutJ,
 * montaLayoutJ runs MontagemJ over it, and the outputs work from the resulting GradeJ without
 * going back to the data. While the grid is built, the current page and line are shared state: a
 * text lands where they stand, so the order of calls decides the layout.
 */
#include "reports/relatorio_layout_j.h"

#include "data/errors.h"
#include "labels/printer_port.h"
#include "reports/alinhamento.h"
#include "reports/formato_decimal.h"
#include "reports/pagina_queries.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <algorithm>
#include <functional>

namespace reports {

// Runs three queries with the same lot parameter. A query without rows leaves its part of the
// result at the defaults, so a lot without data still gives a romaneio, only an empty one.
DadosLayoutJ leDadosLayoutJ(long long idLote)
{
    const std::vector<std::pair<QString, QVariant>> lote{{QStringLiteral("ID_LOTE_ABATE"), idLote}};
    DadosLayoutJ d;
    const Linhas c(sql::Q_CabecalhoLayoutJ(), lote);
    if (c.quantidade() > 0) {
        CabecalhoJ& h = d.cabecalho;
        h.razaoEmpresa = c.texto(0, "razao_empresa");
        h.lote = c.texto(0, "lote");
        // Text that is not an ISO date gives an invalid QDate, which data() later prints as an
        // empty string.
        h.dataAbate = QDate::fromString(c.texto(0, "data_abate"), Qt::ISODate);
        h.dataImpressa = QDate::fromString(c.texto(0, "data_impressa"), Qt::ISODate);
        h.pecuarista = c.texto(0, "pecuarista");
        h.usuario = c.texto(0, "usuario");
        h.assessor = c.texto(0, "assessor");
        h.fazenda = c.texto(0, "fazenda");
        h.cidade = c.texto(0, "cidade");
        h.contrato = c.texto(0, "contrato");
    }
    const Linhas l(sql::Q_CarcacasLayoutJ(), lote);
    for (int i = 0; i < l.quantidade(); ++i) {
        CarcacaJ k;
        if (!l.nulo(i, "sequencia_abate"))
            k.sequencia = l.inteiro(i, "sequencia_abate");
        k.especie = l.texto(i, "especie");
        k.peso1 = l.decimal(i, "peso1");
        k.peso2 = l.decimal(i, "peso2");
        k.pesoTotal = l.decimal(i, "peso_total");
        k.peso1Descontado = l.decimal(i, "peso1_descontado");
        k.peso2Descontado = l.decimal(i, "peso2_descontado");
        k.pesoTotalDescontado = l.decimal(i, "peso_total_descontado");
        k.pesoArroba = l.decimal(i, "peso_arroba");
        k.classificacao = l.texto(i, "classificacao");
        k.faixaPeso = l.texto(i, "faixa_peso");
        d.carcacas.push_back(std::move(k));
    }
    const Linhas r(sql::Q_ResumoLayoutJ(), lote);
    // The braces fill ResumoJ by position. Its last five fields share one type, so a swapped pair
    // would compile and print under the wrong heading.
    for (int i = 0; i < r.quantidade(); ++i)
        d.resumo.push_back({r.texto(i, "especie"), r.texto(i, "destino"), r.texto(i, "classificacao"),
                            r.inteiro(i, "qtde_cabecas"), r.decimal(i, "peso_bruto"), r.decimal(i, "quebra_peso"),
                            r.decimal(i, "peso_liquido"), r.decimal(i, "media_kg"), r.decimal(i, "media_kg_arroba")});
    // The lot totals are columns of the summary query, read from its first row alone.
    if (r.quantidade() > 0)
        d.totais = {r.inteiro(0, "qtde_cabecas_total"), r.decimal(0, "peso_bruto_total"),
                    r.decimal(0, "quebra_peso_total"), r.decimal(0, "peso_liquido_total"),
                    r.decimal(0, "media_kg_total")};
    return d;
}

namespace {

QString corta(const QString& texto, int n)
{
    return texto.left(n);
}

QString data(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Numbers are placed by their left edge, so they line up only while their widths are equal. Six
// characters at column 15 leave column 21 blank before the next weight at 22.
QString w3(const station::Decimal& d) // 000.00
{
    return formataDecimal(d, 2, 3);
}

// Writes the grid from top to bottom, with pagina_ and linha_ as the current position. It keeps
// only a reference to the data, which must outlive it, and monta moves the grid out, so one object
// serves one romaneio.
class MontagemJ
{
public:
    explicit MontagemJ(const DadosLayoutJ& d) : d_(d) {}

    GradeJ monta()
    {
        cabecalho();
        detalhe();
        resumo();
        g_.paginas = pagina_ + 1;
        return std::move(g_);
    }

private:
    // Nothing is clipped here: callers keep the text inside the 90 columns. The order of the calls
    // stays in the vector and decides which of two overlapping texts wins in the plain output.
    void poe(int coluna, const QString& texto, EstiloJ estilo = EstiloJ::Normal)
    {
        g_.textos.push_back({pagina_, linha_, coluna, estilo, texto});
    }
    void tracos() { poe(1, RepeteCaractere(QLatin1Char('-'), GradeJ::colunas)); }

    // CabecalhoRomaneioJ
    void cabecalho()
    {
        const CabecalhoJ& h = d_.cabecalho;
        linha_ = 1;
        poe(2, h.razaoEmpresa, EstiloJ::Expandido);
        linha_ = 2;
        poe(25, QStringLiteral("ROMANEIO DE ABATE"), EstiloJ::Expandido);
        linha_ = 3;
        bool numero = false;
        // A lot that does not read as an integer, an empty one included, is printed as it came.
        const long long n = h.lote.trimmed().toLongLong(&numero);
        poe(1, QStringLiteral("LOTE......:"));
        poe(13, numero ? formataInteiro(n, 5) : h.lote);
        poe(20, QStringLiteral("DATA:"));
        poe(27, data(h.dataAbate));
        poe(50, QStringLiteral("IMPRESSO EM:"));
        poe(63, data(h.dataImpressa));
        linha_ = 4;
        poe(1, QStringLiteral("PECUARISTA:"));
        // 36 characters from column 13 end at column 48, which leaves 49 blank before the label at
        // 50.
        poe(13, corta(h.pecuarista, 36));
        poe(50, QStringLiteral("USUARIO....:"));
        poe(63, corta(h.usuario, 28)); // the grid ends at column 90
        linha_ = 5;
        poe(1, QStringLiteral("FAZENDA...:"));
        poe(13, corta(h.fazenda, 36));
        poe(50, QStringLiteral("CIDADE.....:"));
        poe(63, corta(h.cidade, 24));
        linha_ = 6;
        poe(1, QStringLiteral("COMPRADOR.:"));
        poe(13, corta(h.assessor, 36));
        poe(50, QStringLiteral("CONTRATO...:"));
        poe(63, corta(h.contrato, 28));
        linha_ = 7;
        tracos();
        linha_ = 8;
    }

    // QuebraPaginaRomaneioJ
    void quebraPagina()
    {
        if (linha_ < 64)
            return;
        ++pagina_;
        cabecalho();
    }

    // DetalheRomaneioJ
    void detalhe()
    {
        linha_ = 8;
        poe(1, QStringLiteral("SEQ"));
        poe(5, QStringLiteral("DESCRICAO"));
        poe(15, QStringLiteral("BANDA1"));
        poe(22, QStringLiteral("BANDA2"));
        poe(29, QStringLiteral("PESO"));
        poe(36, QStringLiteral("BANDA1"), EstiloJ::Negrito);
        poe(43, QStringLiteral("BANDA2"), EstiloJ::Negrito);
        poe(50, QStringLiteral("PESO"), EstiloJ::Negrito);
        poe(57, QStringLiteral("@/CAB"));
        poe(63, QStringLiteral("DESTINO"));
        poe(73, QStringLiteral("CLASSIFICACAO"));
        linha_ = 9;
        tracos();
        linha_ = 10;
        for (const CarcacaJ& c : d_.carcacas) {
            poe(1, formataInteiro(c.sequencia.value_or(0), 3));
            poe(5, corta(c.especie, 10));
            poe(15, w3(c.peso1));
            poe(22, w3(c.peso2));
            poe(29, w3(c.pesoTotal));
            poe(36, w3(c.peso1Descontado), EstiloJ::Negrito);
            poe(43, w3(c.peso2Descontado), EstiloJ::Negrito);
            poe(50, w3(c.pesoTotalDescontado), EstiloJ::Negrito);
            poe(57, formataDecimal(c.pesoArroba, 2, 2));
            poe(63, corta(c.classificacao, 9));
            poe(73, corta(c.faixaPeso, 17));
            ++linha_;
            quebraPagina();
        }
        tracos();
        ++linha_;
    }

    // ResumoRomaneioJ
    void resumo()
    {
        // After this check linha_ is at most 63, so at worst the title falls on 64 and the
        // headings on 65, still inside the 66 lines; the first row then opens a new page.
        quebraPagina();
        ++linha_;
        poe(36, QStringLiteral("RESUMO DO ROMANEIO"), EstiloJ::Negrito);
        ++linha_;
        poe(1, QStringLiteral("ESPECIE"));
        poe(9, QStringLiteral("DESTINO"));
        poe(19, QStringLiteral("CLASSIFICACAO"));
        poe(37, QStringLiteral("CBCS"));
        poe(42, QStringLiteral("PESO BRUTO"));
        poe(54, QStringLiteral("QUEBRA"));
        poe(62, QStringLiteral("PESO LIQUIDO"));
        poe(76, QStringLiteral("MED. KG"));
        poe(84, QStringLiteral("MED. @"));
        ++linha_;
        for (const ResumoJ& r : d_.resumo) {
            quebraPagina();
            poe(1, corta(r.especie, 8));
            poe(9, corta(r.destino, 9));
            poe(19, corta(r.classificacao, 17));
            poe(37, formataInteiro(r.qtdeCabecas, 4));
            poe(42, formataDecimal(r.pesoBruto, 2, 4));
            poe(54, w3(r.quebraPeso));
            poe(62, formataDecimal(r.pesoLiquido, 2, 4));
            poe(76, w3(r.mediaKg));
            poe(84, formataDecimal(r.mediaKgArroba, 2, 2));
            ++linha_;
        }
        tracos();
        ++linha_;
        quebraPagina();
        const TotaisJ& t = d_.totais;
        poe(19, QStringLiteral("TOTAL:"), EstiloJ::Negrito);
        poe(37, formataInteiro(t.qtdeCabecas, 4));
        poe(42, formataDecimal(t.pesoBruto, 2, 4));
        poe(54, w3(t.quebraPeso));
        poe(62, formataDecimal(t.pesoLiquido, 2, 4));
        poe(76, w3(t.mediaKg));
    }

    const DadosLayoutJ& d_;
    GradeJ g_;
    int pagina_ = 0;
    int linha_ = 1;
};

// The printer's character set has no accents: letters lose their marks, anything else outside it
// becomes '?'.
QByteArray translitera(const QString& texto)
{
    QString s;
    // Decomposition splits a letter from its mark: "ã" becomes "a" plus a combining tilde, and the
    // tilde is dropped. Without it the accented letter is one character and would pass the filter
    // whole.
    for (const QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            s += c;
    return station::paraCp1252(s);
}

// The texts of each page and line, by column, found in one pass over the grid.
using TextosPorLinha = std::vector<std::vector<std::vector<const TextoGrade*>>>; // [page][line]

// The result points into g.textos, so it is valid only while g lives and that vector is unchanged.
// It has at least g.paginas entries, which lets callers index by page, and a page reaches no
// further than its last written line.
TextosPorLinha porLinha(const GradeJ& g)
{
    TextosPorLinha out(size_t(std::max(g.paginas, 1)));
    for (const TextoGrade& t : g.textos) {
        if (t.pagina < 0 || t.linha < 1)
            continue;
        if (size_t(t.pagina) >= out.size())
            out.resize(size_t(t.pagina) + 1);
        auto& pagina = out[size_t(t.pagina)];
        // The index is the line number itself, so entry 0 stays empty and readers start at 1.
        if (size_t(t.linha) >= pagina.size())
            pagina.resize(size_t(t.linha) + 1);
        pagina[size_t(t.linha)].push_back(&t);
    }
    for (auto& pagina : out)
        for (auto& linha : pagina)
            std::stable_sort(linha.begin(), linha.end(),
                             [](const TextoGrade* a, const TextoGrade* b) { return a->coluna < b->coluna; });
    return out;
}

// A line as plain text: a text placed later overwrites what it covers (the grid's own order,
// which is the order of the pointers into it), trailing blanks dropped.
QString textoDaLinha(std::vector<const TextoGrade*> textos)
{
    // The list arrives sorted by column. The texts lie in one contiguous vector, so sorting their
    // addresses restores the order of placement; the by-value parameter leaves the caller's index
    // alone.
    std::sort(textos.begin(), textos.end(), std::less<const TextoGrade*>());
    QString s;
    for (const TextoGrade* t : textos) {
        const int inicio = t->coluna - 1;
        // A text of 3 characters at column 5 starts at offset 4: the string is padded to 7 and
        // offsets 4 to 6 are replaced.
        if (s.size() < inicio + t->texto.size())
            s = s.leftJustified(inicio + t->texto.size(), QLatin1Char(' '));
        s.replace(inicio, t->texto.size(), t->texto);
    }
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

} // namespace

GradeJ montaLayoutJ(const DadosLayoutJ& dados)
{
    return MontagemJ(dados).monta();
}

QString GradeJ::linha(int pagina, int numero) const
{
    const TextosPorLinha l = porLinha(*this);
    if (pagina < 0 || size_t(pagina) >= l.size() || numero < 1 || size_t(numero) >= l[size_t(pagina)].size())
        return {};
    return textoDaLinha(l[size_t(pagina)][size_t(numero)]);
}

QByteArray textoPlano(const GradeJ& g)
{
    const TextosPorLinha linhas = porLinha(g);
    QByteArray out;
    for (int p = 0; p < g.paginas; ++p) {
        const auto& pagina = linhas[size_t(p)];
        // Lines without text still give a CR LF, which keeps the lines below them at their height.
        for (size_t l = 1; l < pagina.size(); ++l)
            out += translitera(textoDaLinha(pagina[l])) + "\r\n";
        out += '\f';
    }
    return out;
}

// Writes each line from left to right in the column order of porLinha. A text that starts before
// the cursor follows directly after the previous one, instead of overwriting it as in the plain
// text.
QByteArray textoImpressora(const GradeJ& g)
{
    const TextosPorLinha linhas = porLinha(g);
    QByteArray out("\x1b@");
    for (int p = 0; p < g.paginas; ++p) {
        const auto& pagina = linhas[size_t(p)];
        for (size_t l = 1; l < pagina.size(); ++l) {
            int cursor = 0; // printer columns used on the line
            for (const TextoGrade* t : pagina[l]) {
                if (t->coluna - 1 > cursor) {
                    out += QByteArray(t->coluna - 1 - cursor, ' ');
                    cursor = t->coluna - 1;
                }
                const QByteArray bytes = translitera(t->texto);
                switch (t->estilo) {
                case EstiloJ::Normal:
                    out += bytes;
                    cursor += int(bytes.size());
                    break;
                case EstiloJ::Negrito:
                    // The literal is split because E is a hexadecimal digit: joined to the escape
                    // before it, it would be read as part of that escape. The same holds for F.
                    // Control codes take no columns, so cursor leaves them out.
                    out += "\x1b"
                           "E" +
                           bytes +
                           "\x1b"
                           "F";
                    cursor += int(bytes.size());
                    break;
                case EstiloJ::Expandido:
                    out += "\x1bW1" + bytes + "\x1bW0";
                    // Expanded characters take two columns: the 17 of the title at column 25 move
                    // the cursor from 24 to 58.
                    cursor += 2 * int(bytes.size());
                    break;
                }
            }
            out += "\r\n";
        }
        out += '\f';
    }
    return out;
}

DocumentoPaginas documentoLayoutJ(const GradeJ& g)
{
    constexpr double coluna = 25.4 / 12, linha = 25.4 / 6;
    DocumentoPaginas doc;
    const double largura = GradeJ::colunas * coluna, altura = GradeJ::linhas * linha;
    const double mx = (doc.papelMm.width() - largura) / 2, my = (doc.papelMm.height() - altura) / 2;
    doc.margensMm = QMarginsF(mx, my, mx, my);
    doc.paginas = g.paginas;
    for (const TextoGrade& t : g.textos) {
        ItemPagina i;
        i.pagina = t.pagina;
        i.estilo.pontos = 10; // Courier at 10 points is 12 characters an inch
        i.estilo.monoespacado = true;
        i.estilo.negrito = t.estilo == EstiloJ::Negrito;
        i.estilo.expandido = t.estilo == EstiloJ::Expandido;
        const int largos = int(t.texto.size()) * (i.estilo.expandido ? 2 : 1);
        i.mm = QRectF((t.coluna - 1) * coluna, (t.linha - 1) * linha, largos * coluna, linha);
        i.texto = t.texto;
        doc.itens.push_back(std::move(i));
    }
    return doc;
}

void gravaTextoLayoutJ(const GradeJ& grade, const QString& arquivo)
{
    QSaveFile f(arquivo);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failure in
    // one of the three steps leaves an existing file as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(textoPlano(grade)) < 0 || !f.commit())
        throw db::Error(QCoreApplication::translate("reports", "Não foi possível gravar o arquivo \"%1\": %2")
                            .arg(arquivo, f.errorString()));
}

void enviaLayoutJ(const GradeJ& grade, const QString& porta)
{
    // A blank port is refused before the printer bytes are built.
    if (porta.trimmed().isEmpty())
        throw db::Error(QCoreApplication::translate(
            "reports", "Problemas ao abrir a porta da impressora do romaneio: nenhuma porta definida !"));
    station::escrevePortaImpressora(porta, textoImpressora(grade));
}

} // namespace reports
