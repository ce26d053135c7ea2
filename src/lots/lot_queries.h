#pragma once

#include "data/query.h"

#include <QStringList>

// The statements of the slaughter-lot list, as the lines its data sets hold. Parameters are
// ":name"; keys may be bound as integers or as whole numbers.
namespace lots {

// Production lines the user may work on, the connection's current company first.
// Columns id_linha_producao, codigo_empresa, descricao, codigo_almoxarifado_producao,
// id_endereco_almoxarifado, utiliza_plano_armazenagem, campo_ordem.
QStringList Q_Empresa();

// The lots of a day: :CODIGO_EMPRESA, :DATA_ABATE (date), :ID_LINHA_PRODUCAO (0 = every line).
// An outer select over the lots; it ends with the WHERE and ORDER BY marker lines and its own
// order ("Sequência", "Lote"), so a title click replaces the ordering by a quoted column alias.
QStringList Q_PesagemCarcaca();

// Writes the rendering counts of the current lot row (the list itself never edits).
db::UpdateSql UPD_PesagemCarcaca();

// The employee record of the logged-in database user.
QStringList Q_Funcionario();

// The station's scale parameters: :CODIGO_EMPRESA, :ESTACAO (station name, any case and blanks).
QStringList Q_Parametro_Balanca();

// The plant's weighing parameters: :codigo_empresa.
QStringList Q_Parametro();

// Closes / re-opens a lot's weighing: :p_id_lote_abate, :p_codigo_empresa. Neither commits: the
// caller runs them inside its own transaction together with the integration call.
QStringList EncerrarPesagem();
QStringList Q_LiberaPesagem();

// One row when the traceability service is registered.
QStringList Q_TestaMetodo();

// The lot's slaughter records, each on side 1 and side 2: :id_lote_abate_1, :id_lote_abate_2
// (both the lot key).
QStringList Q_SolicitaCodigoBarras();

} // namespace lots
