#pragma once

#include <QString>
#include <QStringList>

// The statements of the weighing screen's parameters and summaries. Every one takes the lot key as
// an integer (:id_lote_abate) so that it runs on the carcass table's lot index.
namespace weighing {

// Plant parameters of the company (:codigo_empresa), with the classification label layout's
// layout_ativo.
QStringList Q_Parametro();
// The species chosen for the lot, by description (:descricao).
QStringList Q_IdEspecie();
// Slaughter records of the lot on the date (:data_abate, :id_lote_abate): QUANTIDADE.
QStringList Q_RegistroAbate();
// The stations' scale rows of the company (:codigo_empresa).
QStringList Q_Balanca();
// The logged-in user's employee rights.
QStringList Q_Veri_Permissao();
// The tare of a species group in a company (:id_grupo_especie, :codigo_empresa).
QStringList qryTaraGrupoEspecie();
// Species selectable for the lot (:id_lote_abate, :codigo_empresa), with the company's
// abate_genero_nao_negociado.
QStringList Q_Especie();
// The slaughter record the carcass being weighed took (ordem 0), then the company's classified records
// of the date still free (ordem 1), with the lot's last weighed and first sequence and the production
// line of each record (:DATA_ABATE, :id_lote_abate, :CODIGO_EMPRESA, :id_carcaca_pesagem,
// :classificado_dif).
QStringList Q_ProxRegistroAbate();

// Summaries.
QStringList Q_Tipificacao();   // :id_lote_abate, :utiliza_desclassificacao_banda
QStringList Q_Classificacao(); // :id_lote_abate
QStringList Q_Total();         // :id_lote_abate, :QUANTIDADE
QStringList Q_TotalDia();      // :data_abate, :id_linha_producao
QStringList Q_Media();         // :id_lote_abate
QStringList Q_MediaSexo();     // :id_lote_abate
QStringList Q_Nomenclatura();  // :id_lote_abate

} // namespace weighing
