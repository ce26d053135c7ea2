#pragma once

#include <QStringList>

// The chamber-address statements of the weighing screen.
namespace weighing {

// The addresses carcasses of the slaughter date may go to: :codigo_almoxarifado (the production
// store), :data_abate (date), :utiliza_endereco_class_final.
// 0: active addresses of the store in carcass chambers (types 'C' and 'S') that still have room on
//    the date (the chamber's capacity minus the carcasses of that date's lots at the address);
// 1: active addresses of an active store in carcass chambers with a capacity, without the room test.
// Columns id_endereco_almoxarifado, descricao, busca, id_camara, codigo_almoxarifado; ordered by
// descricao, busca.
QStringList Q_Enderecamento();

// The chamber figures of one address (:id_endereco_almoxarifado) on a date (:data_abate): camara
// ("number - description"), capacidade, enderecado (carcasses of the date's lots at the address),
// restante (capacidade - enderecado). No row for an unknown address or one without a chamber.
QStringList Q_Camara();

// The chamber type of an address (:id_endereco_almoxarifado); no row without a chamber.
QStringList Q_TipoCamaraEndereco();

// A blocked address (:id_endereco_almoxarifado, situacao 'B'): one row with the reason of its latest
// block (motivo; null when the block names none). No row when the address is not blocked.
QStringList Q_BloqueioEndereco();

// The active address (:id_endereco_almoxarifado) with its occupation: numero_posicoes,
// quantidade_enderecada (carcasses at the address with a first-half carcass label in stock from the
// last 30 days), numero_posicoes_disponivel, endereco ("(description)"), alocado, tipo_endereco,
// modo_armazenagem, permite_misturar_produtos. No row when it is missing or inactive.
QStringList Q_EnderecoDisponivel();

// The product of a species (:id_especie_gado): descricao, sequencial_produto (0 without one).
QStringList Q_ProdutoEspecie();

// A product other than :sequencial_produto of which a carcass still in stock hangs at the address
// (:id_endereco_almoxarifado): codigo_produto, descricao. No row when there is none.
QStringList Q_OutroProdutoEndereco();

} // namespace weighing
