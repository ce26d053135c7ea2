#pragma once

#include "data/query.h"

#include <QStringList>

// The statements of the carcass record on the weighing screen.
namespace weighing {

// The lot's carcasses this station may see (:ID_LOTE_ABATE, :NOME_TERMINAL), with every field the
// record steps read and write, ordered by id. The marker "/*FILTRO*/" stands before the ORDER BY
// so that a copy can add a condition on C.ID_CARCACA_PESAGEM.
QStringList Q_Principal();
// Its write statements (insert, modify and delete keyed by the old id).
db::UpdateSql Upd_Principal();
// The lot's stored number maxima (:id_lote_abate): carcaca1, carcaca2.
QString MaximoNumeroCarcaca();
// The badge of the slaughter record a carcass took (:id_carcaca_pesagem).
QString CrachaDaCarcaca();
// The lot lock taken before numbers are computed (:id_lote_abate); held until the transaction ends.
QString TravaLoteCarcaca();
// The lot's smallest carcass id (:id_lote_abate): id_carcaca_pesagem.
QStringList Q_PegaTotal();
// The species' minimum weight and weighing mode (:ID_ESPECIE_GADO).
QString PesoMinimoEspecie();
// The slaughter record of a carcass in a company weighing in final-classification mode 0
// (:ID_CARCACA_PESAGEM): id_idade, sequencia_abate.
QString RegistroAbateDaCarcaca();
// The slaughter record linked to a carcass (:ID_CARCACA_PESAGEM) when it is classified: id_especie
// and the species' description.
QString EspecieClassificadaDaCarcaca();
// The quality of the lot's first automatically classified slaughter record without a carcass
// (:id_lote_abate).
QString QualidadeAutomatica();
// Descriptions by key.
QString DescricaoTipificacaoGado(); // :id → descricao, sigla
QString DescricaoQualidade();       // :id → descricao

} // namespace weighing
