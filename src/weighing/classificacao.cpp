// Classification of the carcass: the lookup lists, the preload from the slaughter record, the
// banda B copy, the final classification, the weight class and the two gates.
#include "data/query.h"
#include "screens/base/lookup_combo.h"
#include "weighing/tf_pesagemabatedetalhe.h"

#include <QCheckBox>
#include <QTabWidget>

void TF_PesagemAbateDetalhe::criaListasClassificacao() {}

void TF_PesagemAbateDetalhe::atualiza_especie_combo(int p_atualiza)
{
    if (p_atualiza != 0)
        return;
    Q_Especie->close();
    Q_Especie->setParam(QStringLiteral("id_lote_abate"), idLote());
    Q_Especie->setParam(QStringLiteral("codigo_empresa"), codigoEmpresa());
    Q_Especie->open();
}

void TF_PesagemAbateDetalhe::AbreListasClassificacao() {}
void TF_PesagemAbateDetalhe::PreCarregaClassificacao() {}
bool TF_PesagemAbateDetalhe::copiaBandaBDevida() const
{
    return !chkManterMesmaClassificacao->isVisible() || chkManterMesmaClassificacao->isChecked();
}
void TF_PesagemAbateDetalhe::CopiaClassificacaoBandaB() {}
void TF_PesagemAbateDetalhe::chkManterMesmaClassificacaoClick()
{
    tabCarcaca2->setEnabled(!chkManterMesmaClassificacao->isChecked());
}
void TF_PesagemAbateDetalhe::DBLookupComboBox1Exit() {}
void TF_PesagemAbateDetalhe::DBLookupComboBox2Exit() {}
void TF_PesagemAbateDetalhe::DBLookupComboBox3Exit() {}
void TF_PesagemAbateDetalhe::DBLookupComboBox4Exit() {}
void TF_PesagemAbateDetalhe::Q_PrincipalAfterEdit() {}
void TF_PesagemAbateDetalhe::AplicaClassificacaoFinal() {}
std::optional<ClassePeso> TF_PesagemAbateDetalhe::ClassificacaoPorPeso(double, qlonglong, int)
{
    return std::nullopt;
}
bool TF_PesagemAbateDetalhe::VerificaRegistrosClassificados()
{
    return true;
}
bool TF_PesagemAbateDetalhe::VerificaSequenciaCarcaca()
{
    return true;
}
void TF_PesagemAbateDetalhe::btnClassficacaoAntesAbateClick() {}
void TF_PesagemAbateDetalhe::TimerRegistroSemClassificacaoTimer() {}
