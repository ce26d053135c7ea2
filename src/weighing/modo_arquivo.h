#pragma once

#include "devices/arquivo_balanca.h"
#include "devices/decimal.h"

#include <QString>
#include <optional>

class TF_PesagemAbateDetalhe;

// A station that reads its scale through the file another program writes: the switch "b_Liga"
// starts and stops a one-second tick; each tick takes the file, shows the reading on the weight
// panel and, once two readings in a row agree, writes the net weight (reading less tare, with the
// scale's interval rounding) into the carcass record like the direct mode does. The direct-mode
// links stay closed.
class ModoArquivoBalanca
{
public:
    explicit ModoArquivoBalanca(TF_PesagemAbateDetalhe& tela);

    void liga();
    void desliga();
    // One tick of Timer2.
    void le();
    // The weight taken into the first or second weight field.
    void preencheCampo(const station::Decimal& peso);

private:
    // The species' lightest weight class: a reading below it is an empty scale.
    station::Decimal pesoInicial() const;
    void vazia();

    TF_PesagemAbateDetalhe& tela_;
    bool ligou_ = false; // just switched on: a carcass already hanging is not taken
    station::ParLeituras par_;
    QString erroMostrado_; // a path that cannot be read is reported once
};
