#pragma once

#include <QObject>
#include <QPointer>

class TF_PesagemAbateDetalhe;
class TF_PesagemAbateQuantidadeGraxaria;

namespace db {
class Query;
}

// Rendering ("Gra&xaria") on the weighing screen: an animal that goes to rendering instead of
// being weighed. With traceability the animal is found by its slaughter badge and stored as a
// carcass without weights (TF_PesagemAbateDetalheGraxaria); without it the operator keeps the lot's
// rendering head counts (TF_PesagemAbateQuantidadeGraxaria, which lives as long as the screen).
class Graxaria : public QObject
{
    Q_OBJECT
public:
    explicit Graxaria(TF_PesagemAbateDetalhe& tela);
    ~Graxaria() override;

    TF_PesagemAbateDetalhe& tela() const { return tela_; }
    TF_PesagemAbateQuantidadeGraxaria* quantidade() const;

    // "Gra&xaria".
    void executa();

    // The rendering carcass of a slaughter record of the lot, stored and committed in one
    // transaction (nothing is shown meanwhile); returns its id. A failure stores nothing.
    qlonglong grava(qlonglong idRegistroAbate);
    // What follows the store, each step on its own: the records reopened on the new carcass, the
    // counters, the summaries, the next record or the tape lines and the sound, the cycle marks.
    void depoisDeGravar(qlonglong idCarcaca);

private:
    void mostraTelaCracha();
    void editaQuantidades();

    TF_PesagemAbateDetalhe& tela_;
    QPointer<TF_PesagemAbateQuantidadeGraxaria> quantidade_;
};
