#pragma once

#include "weighing/core/linha_parametro_balanca.h"

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace db {
class Query;
}

// What the weighing screen takes from the lot list that opens it: the lot and its production line
// as the list shows them at that moment, the list's slaughter date, the station name and the
// station's scale-parameter row. The list stays put while its weighing screen is open (the screen
// is modal), so these are the list's values for the whole life of the screen.
struct LoteContexto
{
    // The lot. Keys and counts are typed; the texts are as the list shows them (they go on the
    // screen's header and the tape as they are).
    struct Lote
    {
        qint64 id = 0;
        qint64 idLinhaProducao = 0;
        std::optional<qint64> sequencia; // the day's slaughter sequence
        qint64 cabecas = 0;
        QString numero; // the number the operator knows the lot by
        QString codigoPecuarista;
        QString pecuarista;
        QString especie;
        QString propriedadeRural;
        QString cidade;
        QString uf;
        QString razaoSocialEmpresa;
        QString descricaoDestino;
        QString observacoes;
        QString dataInicio; // dd/mm/yyyy
        QString horaInicio; // hh:mm
    };
    // The production line and its company.
    struct Linha
    {
        qint64 id = 0;
        int codigoEmpresa = 0;
        QString descricao;
        std::optional<qint64> almoxarifadoProducao; // none when the line has no production warehouse
        int utilizaPlanoArmazenagem = 0; // 1: the line stores by its storage plan
    };

    Lote lote;
    Linha linha;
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
