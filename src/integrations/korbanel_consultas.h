#pragma once

#include <QString>

// The statements of the plant integration client: the gate on the production lines, the rows of
// each document, the resource lookup, the log row and its replay. Each takes the named parameter
// its comment gives.
namespace korbanel::consultas {

// Receipts of a purchase order (:id_ordem_compra_gado).
QString q_recebimento_gado();
QString q_recebimento_gado_item();
QString q_recebimento_curral();
QString q_recebimento_balancao();
QString q_recebimento_nota_produtor();
QString q_recebimento_nota_produtor_item();
QString Q_recebimento_cnpj();
QString Q_OrdemCompraGado();

// The slaughter schedule of a day (:data_abate).
QString q_lote_abate();
QString q_lote_abate_curral();

// A lot's weighings (:id_lote_abate).
QString q_lote_abate_cnpj();
QString q_carcaca_pesagem_lote();
QString q_carcaca_pesagem();

// Whether the integration is in use, and how (:data_abate; always one row).
QString Q_LinhaProducao();
// The same for an order's line (:id_ordem_compra_gado).
QString Q_LinhaProducaoOrdemCompra();
// The line's open contingency (:id_linha_producao; null when none is open).
QString Q_KorbanelApi_Contingencia();

// The service's address and login.
QString Q_Configuracao();
// A resource of the service (:nome_recurso), and the service itself.
QString SQLBuscaRecurso();
QString Q_BuscaApi();

// One log row to replay (:id_integracao_log).
QString q_log_integracao();
// The log procedure, nine parameters.
QString Q_InsereLog();

} // namespace korbanel::consultas
