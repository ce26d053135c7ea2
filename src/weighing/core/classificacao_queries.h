#pragma once

#include <QStringList>

// The classification statements of the weighing screen: the lookup lists, the weight class, the
// preload from the slaughter record, the final classification and the two gates.
namespace weighing {

// Lookup lists. Keys first, then the description the drop-down shows.
QStringList Q_SiglaTipificacao();   // active typifications of cattle, the default ones first
QStringList Q_TipificacaoCarcaca(); // active carcass typifications
QStringList Q_QualidadeCarcaca();
QStringList Q_Raca();
// Ages allowed for the species (:id_especie_gado): those of its gender, all when the gender has
// none or the species has no gender.
QStringList Q_Idade();
QStringList Q_Mercado(); // active destinations of type 'D'
QStringList Q_Ocorrencia();

// The weight class of a total weight (:PESO_TOTAL, :ID_ESPECIE_GADO, :CODIGO_EMPRESA): active
// classes whose bounds (both inclusive) hold the weight, the first registered first.
QStringList Q_ClassifPeso();
// The lowest start of the species' active classes (:codigo_empresa, :id_especie_gado): peso_inicial.
QStringList Q_ClassificacaoPesagem();
// Whether the species has an active weight class in the company (:id_especie_gado, :codigo_empresa).
QString ExisteFaixaEspecie();

// The classification of the lot's next slaughter record (:id_lote_abate, :classificado_dif): the
// oldest classified record without a carcass, with the descriptions of its species, typifications
// and quality (no row when one of them is missing), and its address and that address's warehouse.
QString ProximoRegistroClassificado();
// The suggested species of the lot (:p_id_lote_abate): prox_especie.
QString ProximaEspecie();
// The upstream classification of a carcass's slaughter record (:id_carcaca_pesagem), with its
// company's modo_classificacao_final and utiliza_end_class_final; banda B falls back to banda A.
QString ClassificacaoFinalDaCarcaca();
// Classified slaughter records of the company and date still without a carcass (:codigo_empresa,
// :data_abate, :classificado_dif; banda B classified too when the company separates the bandas):
// existe.
QString ExisteRegistroClassificado();

} // namespace weighing
