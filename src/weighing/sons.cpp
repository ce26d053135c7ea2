// Sound feedback of the weighing screen.
#include "weighing/tf_pesagemabatedetalhe.h"

void TF_PesagemAbateDetalhe::SomOK() {}
void TF_PesagemAbateDetalhe::SomErro() {}
