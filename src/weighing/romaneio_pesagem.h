#pragma once

#include "reports/relatorio_fita.h"
#include "weighing/after/impressora_fita.h"

class TF_PesagemAbateDetalhe;

// The lot's tape report as the weighing screen prints it: the screen's report routines delegate
// here, and this takes the lot, the carcass and the settings from the screen.
class RomaneioPesagem
{
public:
    explicit RomaneioPesagem(TF_PesagemAbateDetalhe& tela);

    // The layout, the port and whether the operator prints, read when a lot's weighing opens.
    void selecionaPorta();
    void cabecalho();
    void romaneio();
    void linha(int banda);
    // A new carcass's first half, after the lot's carcasses saved unprinted.
    void novaCarcaca();
    // Both halves of a rendering carcass (the current record).
    void linhasGraxaria();
    void subTotal(int modo);
    void totalizacao();
    void para();
    void reiniciaColuna() { fita_.reiniciaColuna(); }

    const reports::RelatorioFita& fita() const { return fita_; }
    // The tape's port writes (a full reprint prints on a worker).
    ImpressoraFita& impressora() { return impressora_; }

private:
    // Nothing prints for an operator who does not print weighings.
    bool imprime() const { return fita_.parametros().imprimirPesagemCarcaca == 1; }
    reports::CabecalhoLote cabecalhoLote() const;
    reports::FaixaCabecas faixa() const;
    // Layouts A and J reprint the lot as a page report instead of the tape.
    void romaneioEmPaginas();

    TF_PesagemAbateDetalhe& tela_;
    reports::RelatorioFita fita_;
    ImpressoraFita impressora_;
};
