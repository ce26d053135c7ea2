#pragma once

#include <QtGlobal>

class PassoPesagem;
class PosGravacao;

// "&Totalizar Lote": the lot's end of slaughter stored, then what follows it on the station (the
// record let go, the totals printed, the scale let go, the list on the next lot, the screen without
// an open weighing), each step alone, so that a dead printer still lets the screen go on.
class TotalizacaoLote
{
public:
    // Stores the end, then runs the steps queued in depois, in order. Nothing while a weight step
    // runs (false).
    static bool executa(PassoPesagem& passo, qlonglong idLote, PosGravacao& depois);
    // Stores the lot's end of slaughter at the server's time, in a transaction of its own.
    static void gravaFim(qlonglong idLote);
};
