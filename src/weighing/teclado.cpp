// The operator's keyboard on the weighing screen: the screen's keys, the keyboard-wedge reader's
// commands and the weight edits' handlers.
#include "weighing/tf_pesagemabatedetalhe.h"

void TF_PesagemAbateDetalhe::criaTeclado() {}
void TF_PesagemAbateDetalhe::DBEdit2Enter() {}
void TF_PesagemAbateDetalhe::DBEdit2Exit() {}
void TF_PesagemAbateDetalhe::DBEdit4Enter() {}
void TF_PesagemAbateDetalhe::DBEdit4Exit() {}
