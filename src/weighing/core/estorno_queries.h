#pragma once

#include <QString>

// The statements of the reversal, the lot totalisation and the stock-generation check.
namespace weighing {

// The station's last carcass in the lot (:id_lote_abate, :nome_terminal): the carcass holding the
// greatest number among those the station weighed, with what the reversal acts on —
// id_carcaca_pesagem, carcaca1, carcaca2, peso1, peso2, sequencial_conta_corrente1,
// sequencial_conta_corrente2, gera_quarteio_virtual (either half's destination quarters it) and
// rastreabilidade (the slaughter sequence of the record it took). Locked for update.
QString UltimoPesoEstacao();
// The lot's weighing closing (:id_lote_abate): numero_lote, data_encerramento.
QString EncerramentoLote();
// The first stock entry of a carcass (:id_carcaca_pesagem): sequencial_conta_corrente.
QString ContaCorrenteDaCarcaca();
// Removes a stock entry (:sequencial_conta_corrente) no carcass half refers to any more.
QString RemoveContaCorrenteSemCarcaca();
// Undoes the carcass's virtual quartering (:id_carcaca_pesagem).
QString EstornaQuarteio();
QString ApagaCarcaca();      // :id_carcaca_pesagem
QString EstornaSegundaBanda(); // :id_carcaca_pesagem: peso2 0, its stock entry unlinked
// The lot's end of slaughter (:data_fim, :id_lote_abate).
QString GravaFimLote();
// The company's active "Tendal" production orders (:codigo_empresa): id_tabela_pcp,
// id_endereco_almoxarifado, codigo_almoxarifado_producao, id_linha_producao.
QString OrdensTendalAtivas();

} // namespace weighing
