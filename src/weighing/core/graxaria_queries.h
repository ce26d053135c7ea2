#pragma once

#include <QString>
#include <QStringList>

// The statements of rendering ("Graxaria"): the badge look-up, the reader settings, the rendering
// carcass and the species of the lot's rendering head counts.
namespace weighing {

// The slaughter records of the day (:DATA_ABATE) whose badge shares its first 4 characters with
// :CRACHA and that have no carcass yet, with their lot's sequence and date; the lot being weighed
// (:ID_LOTE_ABATE) first. ID_REGISTRO_ABATE, ID_LOTE_ABATE, SEQUENCIA, DATA.
QStringList Q_Registro();
// The station's reader settings (:P_ESTACAO, :P_EMPRESA).
QStringList Q_ParametroLeitor();
// Stores one rendering carcass; returns its id. The arguments in the package's order: species,
// company, both carcass numbers, quality, typification of cattle, lot, carcass typification,
// address, slaughter record, station name.
QString GeraCarcacaGraxaria();
// The species of one sex (:SEXO) among the animals received for a purchase order
// (:ID_ORDEM_COMPRA_GADO): "Código", "Descrição".
QString EspeciesGraxaria();
// A species' description when it is of that sex (:ID_ESPECIE_GADO, :SEXO): descricao.
QString DescricaoEspecieGraxaria();

} // namespace weighing
