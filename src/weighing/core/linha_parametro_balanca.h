#pragma once

#include <QString>
#include <QtGlobal>

namespace db {
class Query;
}

// The station's scale parameter row (Q_Parametro_Balanca) as the serial connection and the two
// model routines read it. Nulls are 0 or empty.
struct LinhaParametroBalanca
{
    QString Porta;
    QString Balanca; // scale model name: "LIDER", "TOLEDO", ...
    qint32 Sleep = 0;
    QString CaracterEstab;
    qint32 NumeroDecimais = 0;
    qint32 InicioString = 0; // character codes
    qint32 FimString = 0;
    qint32 IntervaloPeso = 0;
    qint32 BitsSegundos = 0;
    qint32 BitsDados = 0;
    double BitsParada = 0;
    QString Paridade;      // "Nenhum", "Par", "Ímpar", "Marca", anything else space; exact
    QString ControleFluxo; // "Nenhum", "Hardware", "Software", anything else unchanged; exact

    // From the current row of an open query over vegra_pcp.parametro_balanca (columns by name).
    static LinhaParametroBalanca fromQuery(db::Query& query);
};
