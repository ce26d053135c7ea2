#pragma once

#include <QVariant>
#include <optional>

class PassoPesagem;
class TF_PesagemAbateDetalhe;

// "&Estornar": undoes the station's last weighing in the lot. A half not yet stored is only
// cleared on the screen. Otherwise the reversal is one weighing step: the question first, then one
// transaction under the lot lock that finds the station's last carcass again and reverses it from
// its stored values (a complete carcass loses its second half, any other carcass goes whole, with
// its virtual quartering and the stock entries no half refers to any more), then, after the
// commit, the traceability cancellation and the screen put back on a record to weigh.
class EstornoPesagem
{
public:
    // passo: the screen's weight step, which a reversal is one of.
    EstornoPesagem(TF_PesagemAbateDetalhe& tela, PassoPesagem& passo);

    // porBotao: the operator asked for it (the question is asked, and finding nothing is said).
    void executa(bool porBotao);

private:
    // What was reversed, read under the lock.
    struct Estornado
    {
        qlonglong idCarcaca = 0;
        bool segundaBanda = false; // only the second half went; the carcass is weighed again
        QVariant rastreabilidade;
    };

    bool limpaMeiaNaoGravada();
    std::optional<Estornado> estorna(bool porBotao);
    void reabre(const std::optional<Estornado>& estornado);

    TF_PesagemAbateDetalhe& tela_;
    PassoPesagem& passo_;
};
