#pragma once

#include "devices/decimal.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace db {
class Query;
} // namespace db

// The JSON documents of the traceability service, written by hand: the service compares bodies
// as text, so member order, number forms and escapes are fixed (see EscreveTextoJSON).

enum class TJSONTipoCampo
{
    tpString,
    tpNumeric,
    tpInteger,
    tpBoolean,
    tpDate,
    tpDateTime,
};

// One member of a document: the source column, the member's name and how it is written.
struct TDeDadosParaJSON
{
    QString FNomeColunaDataSet;
    QString FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON = TJSONTipoCampo::tpString;
};

using MapaJSON = std::vector<TDeDadosParaJSON>;

// One row of source data, its columns looked up without regard to case.
class LinhaJSON
{
public:
    virtual ~LinhaJSON() = default;
    // nullopt when there is no such column; a null value is an invalid QVariant.
    virtual std::optional<QVariant> valor(const QString& coluna) const = 0;
    // Whether the column holds whole numbers only (an integer column).
    virtual bool colunaInteira(const QString& coluna) const = 0;
};

// The current row of a query.
class LinhaQuery : public LinhaJSON
{
public:
    explicit LinhaQuery(db::Query& query) : q_(query) {}
    std::optional<QVariant> valor(const QString& coluna) const override;
    bool colunaInteira(const QString& coluna) const override;

private:
    db::Query& q_;
};

// A row held in memory, its columns in the order given.
class LinhaMemoria : public LinhaJSON
{
public:
    LinhaMemoria(QList<QPair<QString, QVariant>> colunas) : colunas_(std::move(colunas)) {}
    std::optional<QVariant> valor(const QString& coluna) const override;
    bool colunaInteira(const QString& coluna) const override;

private:
    QList<QPair<QString, QVariant>> colunas_;
};

namespace json_ecotrace {

// A JSON string literal, quotes included. Only ! $ ' ( ) * - . digits @ letters _ go as they are;
// backspace, tab, line feed, form feed and carriage return as \b \t \n \f \r; " and \ after a
// backslash; "/" as is, but as \/ after a "<"; everything else as \u and four upper-case hex digits
// of each UTF-16 code unit.
QString EscreveTextoJSON(const QString& texto);

// A number written with at least one integer digit and exactly two decimals ("245.50"), halves
// rounded away from zero; exact, never through a double.
QString DuasCasas(const station::Decimal& valor);

// An exact decimal out of a value read from the database (numeric text, an integer or, last, a
// double written back as its shortest text); nullopt when it is none of those.
std::optional<station::Decimal> decimalDe(const QVariant& valor);

// {"msg":"<texto>","success":false}, the text as it is (not escaped).
QString MontaMensagemFalha(const QString& texto);

// The maps of the service's documents.
const MapaJSON& mapaAtualizaPeso();
const MapaJSON& mapaAtualizaPesoResgate();
const MapaJSON& mapaCancelaPeso();
const MapaJSON& mapaCodigoBarras();
const MapaJSON& mapaCorrelacionamento();
const MapaJSON& mapaNotaFiscal();
const MapaJSON& mapaClassificacaoAbate();
const MapaJSON& mapaEscalaAbate();

// In the schedule's body the service wants plain letters where the writer put \u00XX escapes:
// each \u00XX of a printable character becomes that character, once, left to right. Other escapes
// (control characters, characters beyond Latin-1) and an escaped backslash stay as they are, so
// the document still means the same text.
QString SubstituiEscapesUnicode(const QString& json);

} // namespace json_ecotrace

// One row as a JSON object: the map's members in order; with notasFiscais (a JSON array's text),
// a member "notas_fiscais" holding it is added last.
QString MontaJSONRegistro(const LinhaJSON& linha, const MapaJSON& mapa, const QString& notasFiscais = {});
// Every row of the query, from the first, as a JSON array of such objects.
QString MontaJSONLista(db::Query& dados, const MapaJSON& mapa);
