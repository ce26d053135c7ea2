#pragma once

#include <QStringList>

// The statements of the lot list's close and re-open actions that read the lot itself.
namespace lots {

// data_liberacao_fat of the lot :id_lote_abate.
QStringList Q_DataLiberacaoFat();

// id_lote_abate_integra of the lot :id_lote_abate.
QStringList Q_LoteIntegracao();

// The lot :id_lote_abate locked for the rest of the transaction, with what decides whether it may
// be re-opened: data_encerramento, data_liberacao_fat, id_lote_abate_integra,
// permite_liberar_pes_carcaca (of the logged-in user's employee record) and acerto_encerrado.
QStringList Q_LoteReabertura();

} // namespace lots
