#pragma once

#include <QString>

// Statements the tape romaneio runs itself. Ranges are ids of vegra_pec.carcaca_pesagem of one lot
// (:ID_LOTE_ABATE, :PRIMEIRA_CABECA, :ULTIMA_CABECA); :ID_ESPECIE_GADO 0 is every species. Weights are
// the half-carcass sums peso1 + peso2. All go through the lot's id index.
namespace reports::sql {

QString Q_Totalizacao();
QString Q_TotalEspecie();
QString Q_CalcTotalClassif();
QString Q_TotalTipificacao();
QString Q_TotalQualidade();
QString Q_TotalTodos();
QString Q_TotalLayout_D();
QString Q_PegaTotal();
QString Q_QtdeEspecies();
QString Q_QtdeCabecasLote();

// Carcass rows as the weighing screen's record query shows them, for the reprints: the last
// :QDE_CABECA of the lot (ascending), those still marked not printed below a carcass number, and
// every one by carcass number (the second tape).
QString Q_UltimasCarcacas();
QString Q_CarcacasNaoImpressas();
QString Q_Auxiliar();
// Every carcass of the lot the station sees (:NOME_TERMINAL), by id: the layout-A page report.
QString Q_Principal_LayoutA();
QString updt_impresso_carcaca();

} // namespace reports::sql
