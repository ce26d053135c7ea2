#pragma once

#include <QStringList>

// The chamber-address statements of the weighing screen.
namespace weighing {

// The addresses carcasses of the slaughter date may go to: :codigo_almoxarifado (the production
// store), :data_abate (date), :utiliza_endereco_class_final.
// 0: active addresses of the store in carcass chambers (types 'C' and 'S') that still have room on
//    the date (the chamber's capacity minus the carcasses of that date's lots at the address);
// 1: active addresses of an active store in carcass chambers with a capacity, without the room test.
// Columns id_endereco_almoxarifado, descricao, busca, id_camara; ordered by descricao, busca.
QStringList Q_Enderecamento();

} // namespace weighing
