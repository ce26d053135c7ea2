#pragma once

#include "weighing/core/linha_parametro_balanca.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace db {
class Query;
}

// What the weighing screen takes from the lot list that opens it: the lot row and the production
// line's row current at that moment, the list's slaughter date, the station name and the station's
// scale-parameter row. The list stays put while its weighing screen is open (the screen is modal),
// so these are the list's values for the whole life of the screen.
struct LoteContexto
{
    // The values of one row by field name, looked up without regard to case as a query does.
    class Linha
    {
    public:
        // The current row of an open query; no values when it is closed or empty.
        static Linha atual(const db::Query& query);
        // Invalid when the row has no such field (or there was no row).
        QVariant valor(const QString& campo) const;
        void define(const QString& campo, const QVariant& valor);

    private:
        QHash<QString, QVariant> valores_;
    };

    Linha lote;  // the lot (Q_PesagemCarcaca)
    Linha linha; // the production line and its company (Q_Empresa)
    QDate dataAbate;
    QString nomeEstacao;
    // Empty when the station has no scale-parameter row for the line's company.
    std::optional<LinhaParametroBalanca> parametroBalanca;

    // The lot change from the weighing screen moves the list: to the lot with this key, or to its
    // next row. Each gives the new lot's context, or none when the list cannot move (no such lot,
    // the last row). Unset without a list.
    std::function<std::optional<LoteContexto>(qlonglong idLote)> trocaPara;
    std::function<std::optional<LoteContexto>()> proximo;
    // The list's own lot query, on this lot: the rendering head counts are edited in its row. Unset
    // (or null) without a list.
    std::function<db::Query*()> consulta;
};
