#pragma once

#include <QStringList>

// The statements of the lot change from the weighing screen. A lot's heads are the received
// quantities of its pens for its purchase order; its weighed heads, its carcass rows.
namespace weighing {

// How many other open lots of the company (:codigo_empresa) and date (:data_abate) than
// :id_lote_abate still have heads to weigh: quantidade.
QStringList Q_SelecionaLote();
// The lots of the date and company after the sequence :sequencia, of any line and state.
QStringList Q_ProximoLote();
// The lots the operator may change to: every open lot of the company and date but the current one,
// by sequence ("Sequência", "Lote", "Pecuarista", "Nome", "Espécie", "Cabeças", "Pesadas", "Código").
QStringList LotesSelecionaveis();
// The lot of the company, date and slaughter sequence (:sequencia): id_lote_abate,
// data_encerramento, "Cabecas", "Pesadas".
QStringList LotePorSequencia();

// The slaughter sequence of a lot (:id_lote_abate).
QStringList SequenciaDoLote();

} // namespace weighing
