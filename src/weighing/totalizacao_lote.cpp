/*
 * Stores a lot's end of slaughter, then runs the follow-up steps, or discards them when a weight
 * step is already running.
 */
#include "weighing/totalizacao_lote.h"

#include "data/data_base.h"
#include "data/database.h"
#include "data/globals.h"
#include "weighing/core/estorno_queries.h"
#include "weighing/core/pos_gravacao.h"
#include "weighing/passo_pesagem.h"

void TotalizacaoLote::gravaFim(qlonglong idLote)
{
    db::TransactionGuard transacao(Data_Base());
    Data_Base().exec(weighing::GravaFimLote(), {DataHoraServidor(), idLote});
    transacao.commit();
}

bool TotalizacaoLote::executa(PassoPesagem& passo, qlonglong idLote, PosGravacao& depois)
{
    const PassoPesagem::EmCurso emCurso(passo);
    if (!emCurso.valido()) {
        depois.descarta();
        return false;
    }
    // Committed before the steps run, so none can undo it; if it throws, none runs.
    gravaFim(idLote);
    depois.executa();
    return true;
}
