/*
 * Fills the named parameters of a layout's SQL from a label request. For ZPL layouts
 * MontaParametrosEtiqueta collects the names the SQL declares, takes their values from valorPadrao
 * and returns them in a list with type tags; converteParametro turns such a tagged value into the
 * form to bind. For field-list layouts bindParametrosCampos sets the values straight on the query.
 * Names that valorPadrao does not know are skipped, and a few values, such as the machine and the
 * line's company, cost a database lookup each time they are asked for.
 */
#include "labels/parametros_etiqueta.h"

#include "data/globals.h"
#include "data/query.h"
#include "data/sql_params.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>
#include <stdexcept>

// The list takes ownership of the pointer, so the caller must not delete it. The result is the new
// item's index.
int TParametrosEtiquetaList::Add(TParametrosEtiqueta* value)
{
    items_.emplace_back(value);
    return int(items_.size()) - 1;
}

// The pointer still belongs to the list and is valid only while the list holds the item.
TParametrosEtiqueta* TParametrosEtiquetaList::Get(int index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("TParametrosEtiquetaList index out of range");
    return items_[size_t(index)].get();
}

// The first match wins. MontaParametrosEtiqueta adds the standard values before the additional
// ones, so a standard value hides an additional one of the same name. Returns null when the name
// is absent.
TParametrosEtiqueta* TParametrosEtiquetaList::GetParam(const QString& paramName) const
{
    for (const auto& p : items_)
        if (p->nome.compare(paramName, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

QStringList parametrosDeclarados(const QString& sql)
{
    const QStringList upper = db::translateParams(sql).params;
    QStringList out;
    out.reserve(upper.size());
    for (const QString& name : upper) {
        // The translator upper-cases names; messages show them as the layout writes them.
        const QRegularExpression written(QLatin1Char(':') + QRegularExpression::escape(name) + QStringLiteral("\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
        // The word boundary keeps :EMPRESA from matching the start of :EMPRESA_CONECTADA, as the
        // underscore counts as a word character. The first spelling found is used, without its
        // colon.
        const QRegularExpressionMatch m = written.match(sql);
        out << (m.hasMatch() ? m.captured(0).mid(1) : name);
    }
    return out;
}

namespace {

// Text that reads as a number becomes a double, so "12" gives 12.0; other text passes unchanged,
// and null becomes an empty variant.
QVariant numero(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? QVariant(d) : v;
}

// An invalid date becomes null, so the query sees a missing value.
QVariant dataHora(const QDateTime& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

QVariant dataHora(const QDate& d)
{
    return d.isValid() ? QVariant(d.startOfDay()) : QVariant();
}

// Both sides are upper-cased, so the station name matches in any case; a station without a row
// gives null.
QVariant maquina()
{
    const QVariant id =
        BuscaValor(QStringLiteral("vegra_pcp.parametro_balanca"), QStringLiteral("id_parametro_balanca"),
                   QStringLiteral("upper(estacao)"), NomeEstacao().toUpper());
    return id.isNull() ? QVariant() : QVariant(db::valueText(id));
}

// The company of the request's production line, or its own company.
QVariant empresaDaLinha(const TEtiqueta& e, bool vazioUsaEmpresa)
{
    // Zero means the request has no production line, and no lookup is made.
    if (e.idLinhaProducao == 0)
        return numero(e.codigoEmpresa);
    const QVariant v = BuscaValor(QStringLiteral("vegra_pcp.linha_producao"), QStringLiteral("codigo_empresa"),
                                  QStringLiteral("id_linha_producao"), e.idLinhaProducao);
    // Only callers that ask for it fall back to the request's company when the line has none; for
    // the others the empty result stands.
    if (vazioUsaEmpresa && db::valueText(v).trimmed().isEmpty())
        return numero(e.codigoEmpresa);
    return numero(v);
}

struct Valor
{
    QVariant valor;
    // One of the td constants that converteParametro switches on.
    int tipo;
};

// The standard parameter's value for a ZPL layout (campos false) or a field-list layout; nothing
// when the layout kind does not know the name.
std::optional<Valor> valorPadrao(const TEtiqueta& e, const QString& nome, bool campos)
{
    // Comparing in upper case lets the layout write the name in any case.
    const QString n = nome.toUpper();
    if (n == u"ID_LOTE_ENTRADA")
        return Valor{numero(e.idLoteEntrada), tdFloat};
    if (n == u"NUMERO_CAIXA")
        return Valor{e.numeroCaixa, tdTexto};
    if (n == u"ID_IDIOMA")
        return Valor{numero(e.idIdioma), tdFloat};
    if (n == u"MAQUINA")
        return Valor{maquina(), tdTexto};
    if (n == u"DATA_IMPRESSA")
        return Valor{dataHora(e.dataImpressa), tdDataHora};
    if (n == u"DATA_PRODUCAO")
        return Valor{dataHora(e.dataProducao), tdDataHora};
    if (n == u"PESO" || n == u"PESO_LIQUIDO")
        return Valor{e.pesoLiquido, tdFloat};
    if (n == u"NUMERO_LOTE")
        return Valor{e.numeroLote, tdFloat};
    if (n == u"DATA_VALIDADE") {
        // Field-list layouts get the expiry as a bare date, ZPL layouts with its time of day.
        if (campos)
            return Valor{e.dataValidade.isValid() ? QVariant(e.dataValidade.date()) : QVariant(), tdDataHora};
        return Valor{dataHora(e.dataValidade), tdDataHora};
    }
    if (n == u"QUANTIDADE")
        return Valor{double(e.qtdPC), tdFloat};
    if (n == u"CODIGO_PRODUTO")
        return Valor{e.codigoProduto, tdTexto};
    if (n == u"TARA_CAIXA")
        return Valor{e.taraCaixa, tdFloat};
    if (n == u"TARA_EMBALAGEM")
        return Valor{e.taraEmbalagem, tdFloat};
    if (n == u"PESO_BRUTO")
        return Valor{e.pesoBruto, tdFloat};
    if (n == u"SEQUENCIAL_PRODUTO")
        return Valor{e.sequencialProduto, tdFloat};
    if (n == u"CODIGO_EMPRESA")
        return Valor{empresaDaLinha(e, campos), tdFloat};
    if (n == u"EMPRESA") {
        // On internal labels of ZPL layouts this name carries the product code instead of a
        // company.
        if (!campos && e.etiquetaInterna)
            return Valor{e.codigoProduto, tdInteiro};
        return Valor{empresaDaLinha(e, campos), tdFloat};
    }
    if (n == u"CLIENTE")
        return Valor{numero(e.codigoCliente), tdFloat};
    if (n == u"CODIGO_FABRICA")
        return Valor{e.codigoFabricaCodBar, tdTexto};
    if (n == u"PRODUTO_SIMILAR")
        return Valor{e.codigoProdutoSimilar.isNull() ? QVariant() : QVariant(db::valueText(e.codigoProdutoSimilar)),
                     tdTexto};
    if (n == u"SEQUENCIAL_PRODUTO_SIMILAR")
        return Valor{numero(e.sequencialProdutoSimilar), tdFloat};
    if (n == u"ID_CARCACA_PESAGEM")
        return Valor{numero(e.idCarcacaPesagem), tdFloat};
    if (n == u"CRACHA")
        return Valor{e.cracha, tdTexto};
    if (n == u"DATA_ABATE")
        return Valor{dataHora(e.dataAbate), tdDataHora};
    // Comes from the session, not from the request.
    if (n == u"EMPRESA_CONECTADA")
        return Valor{double(EmpresaAtual()), tdFloat};
    if (n == u"ID_PALLET")
        return Valor{numero(e.idPallet), tdFloat};
    if (n == u"ID_GANCHEIRA")
        return Valor{numero(e.idGancheira), tdFloat};
    if (n == u"BANDA")
        return Valor{int(e.banda), tdInteiro};
    // A field-list layout stops here, so the names below stay unset on its query.
    if (campos)
        return std::nullopt;
    // ZPL layouts only.
    if (n == u"DATA")
        return Valor{dataHora(e.dataProducao), tdDataHora};
    if (n == u"RASTREABILIDADE")
        return Valor{e.rastreabilidade, tdTexto};
    if (n == u"ID_TABELA_PCP")
        return Valor{numero(e.idTabelaPcp), tdFloat};
    if (n == u"ID_ITEM_TABELA_PCP")
        return Valor{numero(e.idItemTabelaPcp), tdFloat};
    // Known only for internal labels; otherwise the name falls through, and an additional
    // parameter can supply it.
    if (n == u"CODIGO_BARRA" && e.etiquetaInterna)
        return Valor{e.codigoBarrasEtiquetaInterna, tdTexto};
    return std::nullopt;
}

} // namespace

std::unique_ptr<TParametrosEtiquetaList> MontaParametrosEtiqueta(const TEtiqueta& etiqueta, const QString& sql)
{
    auto lista = std::make_unique<TParametrosEtiquetaList>();
    const QStringList declarados = parametrosDeclarados(sql);
    for (const QString& nome : declarados) {
        if (const auto v = valorPadrao(etiqueta, nome, false))
            lista->Add(new TParametrosEtiqueta{nome, v->valor, v->tipo});
    }
    for (const ParametroAdicional& p : etiqueta.Q_ParametrosAdicionais) {
        // Additional parameters count only when the SQL declares them, compared without outer
        // blanks or case, and they travel as text.
        if (declarados.contains(p.parametro.trimmed(), Qt::CaseInsensitive))
            lista->Add(new TParametrosEtiqueta{
                p.parametro.trimmed(), p.valor.isNull() ? QVariant() : QVariant(db::valueText(p.valor)), tdTexto});
    }
    return lista;
}

// The query must already hold its SQL, since the names come from it. The type tag is dropped here
// and converteParametro is not used, so numbers are bound as the doubles valorPadrao made.
void bindParametrosCampos(db::Query& query, const TEtiqueta& etiqueta)
{
    for (const QString& nome : query.paramNames()) {
        if (const auto v = valorPadrao(etiqueta, nome, true))
            query.setParam(nome, v->valor);
    }
}

// Check the result before using convertido: a failed number or date conversion still writes to it,
// and an unknown type with a non-null value leaves it untouched.
bool converteParametro(const QVariant& valor, int tipoDados, QVariant* convertido)
{
    if (!valor.isValid() || valor.isNull()) {
        *convertido = QVariant();
        // Null suits every known type, so it succeeds and gives an empty variant.
        return tipoDados == tdTexto || tipoDados == tdInteiro || tipoDados == tdFloat || tipoDados == tdDataHora;
    }
    bool ok = true;
    switch (tipoDados) {
    case tdTexto:
        *convertido = valor.typeId() == QMetaType::QString ? valor : QVariant(db::valueText(valor));
        return true;
    case tdInteiro: {
        // Text is trimmed first, so " 12 " gives 12, while "12.5" fails.
        const int i = valor.typeId() == QMetaType::QString ? valor.toString().trimmed().toInt(&ok) : valor.toInt(&ok);
        *convertido = i;
        return ok;
    }
    case tdFloat: {
        // 12345.0 is bound as the integer 12345 and 12.5 stays a double. The 9.0e15 limit lies
        // below 2^53, up to which a double holds whole numbers exactly, and the isfinite test
        // keeps infinity out of the cast.
        const double d = valor.toDouble(&ok);
        // A whole number (a key, a lot number) is bound as an integer: compared with an integer
        // column it keeps the column's index, where a numeric would turn the lookup into a scan.
        if (ok && std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
            *convertido = qlonglong(d);
        else
            *convertido = d;
        return ok;
    }
    case tdDataHora:
        // A bare date becomes midnight or the first valid moment of that day.
        if (valor.typeId() == QMetaType::QDate) {
            *convertido = valor.toDate().startOfDay();
            return valor.toDate().isValid();
        }
        *convertido = valor.toDateTime();
        return valor.toDateTime().isValid();
    default:
        return false;
    }
}
