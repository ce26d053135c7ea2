#pragma once

#include <QString>

#include <memory>

#include "labels/etiqueta.h"

class TF_PesagemAbateDetalhe;
class TImprimeEtqClass;

// The carcass labels of the weighing screen: the weighing label of each half or carcass, and the
// final-classification labels of each piece on two printers. The screen decides nothing about
// labels itself; its label routines delegate here, and the printing runs as after-store steps.
class EtiquetasPesagem
{
public:
    explicit EtiquetasPesagem(TF_PesagemAbateDetalhe& tela);
    ~EtiquetasPesagem();
    EtiquetasPesagem(const EtiquetasPesagem&) = delete;
    EtiquetasPesagem& operator=(const EtiquetasPesagem&) = delete;

    // Whether the weighing label prints (the plant parameters read again first, so a change in
    // them applies at once).
    bool naPesagem();
    // Whether the final-classification labels print on two printers right after each carcass.
    bool rastreadaSimultanea() const;
    // The two printers' ports, layout and piece lists; a warning, and the last good configuration
    // kept, when the station or the plant lacks something.
    void configuraSimultanea();
    // The weighing label of a carcass: banda 1 after the first half, 2 or 0 once it is stored.
    void imprimePesagem(double idCarcaca, int banda);
    // The final-classification labels of the carcass's slaughter record badge; nothing without one.
    // Returns the number of labels printed.
    int classificacaoFinal(double idCarcaca);
    // The weighing label of a stored carcass drawn on screen, as the printer would print it.
    void visualiza(double idCarcaca, int banda);

    TImprimeEtqClass& impressora() { return *vImpressaoEtq_; }

private:
    TEtiqueta requisicaoPesagem(double idCarcaca, int banda) const;

    TF_PesagemAbateDetalhe& tela_;
    std::unique_ptr<TImprimeEtqClass> vImpressaoEtq_;
};
