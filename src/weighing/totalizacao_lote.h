#pragma once

#include <QtGlobal>

class TF_PesagemAbateDetalhe;

// "&Totalizar Lote": the lot's end of slaughter stored, its totals printed, the scale let go and
// the screen left without an open weighing, the lot list on the next lot.
class TotalizacaoLote
{
public:
    explicit TotalizacaoLote(TF_PesagemAbateDetalhe& tela);

    void executa();
    // Stores the lot's end of slaughter at the server's time, in a transaction of its own.
    static void gravaFim(qlonglong idLote);

private:
    void imprimeTotais();

    TF_PesagemAbateDetalhe& tela_;
};
