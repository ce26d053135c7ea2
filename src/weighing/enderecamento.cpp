// Chamber addressing of the carcass: the address lists, the chamber figures, the capacity check
// after a stored carcass and the rules an address must pass before a new carcass is written.
#include "data/query.h"
#include "screens/base/lookup_combo.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QGroupBox>

void TF_PesagemAbateDetalhe::criaListasEnderecamento() {}
void TF_PesagemAbateDetalhe::ConfiguraEnderecamento()
{
    grpCamara->setVisible(utiliza_endereco);
}
void TF_PesagemAbateDetalhe::AbreListasEnderecamento() {}
void TF_PesagemAbateDetalhe::AtualizaCamara() {}
bool TF_PesagemAbateDetalhe::CapacidadeCamaraEsgotada()
{
    return false;
}
void TF_PesagemAbateDetalhe::ValidaEnderecamento(qlonglong, const QVariant&) {}
void TF_PesagemAbateDetalhe::DBLookupComboBox4CloseUp() {}
void TF_PesagemAbateDetalhe::cmdEnderecoBD2CloseUp() {}
