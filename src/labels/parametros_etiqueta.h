#pragma once

#include "labels/etiqueta.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace db {
class Query;
}

// Data type codes of a label parameter, as the layouts' callers know them.
enum TipoDadosParametro
{
    tdTexto = 1,
    tdInteiro = 3,
    tdFloat = 6,
    tdDataHora = 11,
};

// One parameter value for a layout's data query.
struct TParametrosEtiqueta
{
    QString nome; // as written in the layout SQL, without the colon
    QVariant valor;
    int tipoDados = tdTexto;
};

// The parameters of one label; owns its entries.
class TParametrosEtiquetaList
{
public:
    int Add(TParametrosEtiqueta* value);       // takes ownership; returns the index
    TParametrosEtiqueta* Get(int index) const; // throws std::out_of_range
    // The first entry whose name equals paramName ignoring case; nullptr when absent.
    TParametrosEtiqueta* GetParam(const QString& paramName) const;
    int Count() const { return int(items_.size()); }

    TParametrosEtiqueta* Items(int index) const { return Get(index); }
    TParametrosEtiqueta* Params(const QString& name) const { return GetParam(name); }

private:
    std::vector<std::unique_ptr<TParametrosEtiqueta>> items_;
};

// The parameters a statement declares (":NAME" in any letter case; literals, comments, "::" casts
// and ":=" skipped), each spelt as first written, in order of first use.
QStringList parametrosDeclarados(const QString& sql);

// The standard parameters the data query declares, with the request's values (ZPL layouts).
std::unique_ptr<TParametrosEtiquetaList> MontaParametrosEtiqueta(const TEtiqueta& etiqueta, const QString& sql);

// Binds the standard parameters of field-list layouts that the query declares; any other
// parameter stays null.
void bindParametrosCampos(db::Query& query, const TEtiqueta& etiqueta);

// A parameter value converted to its data type; false when it cannot be.
bool converteParametro(const QVariant& valor, int tipoDados, QVariant* convertido);
