#include "weighing/tf_pesagemabatedetalhe.h"

void TF_PesagemAbateDetalhe::btnCarregarGRFClick() {}
