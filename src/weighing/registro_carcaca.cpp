// The carcass weighing record: opening the weighing, numbering, the first- and second-weight
// steps, what is filled in before and after each write, and the remote-display frame.
#include "data/query.h"
#include "weighing/tf_pesagemabatedetalhe.h"

double UltimoNumeroCarcaca = 0;

void TF_PesagemAbateDetalhe::criaRegistroCarcaca()
{
    Q_Principal->afterOpen = [this](db::Query&) { Q_PrincipalAfterOpen(); };
}
void TF_PesagemAbateDetalhe::AbreRegistrosPesagem()
{
    Q_Principal->close();
    Q_Principal->setParam(QStringLiteral("id_lote_abate"), idLote());
    Q_Principal->setParam(QStringLiteral("NOME_TERMINAL"), nomeEstacao());
    Q_Principal->open();
}
void TF_PesagemAbateDetalhe::SpeedButton1Click() {}
void TF_PesagemAbateDetalhe::Q_PrincipalAfterInsert() {}
void TF_PesagemAbateDetalhe::Q_PrincipalBeforePost() {}
void TF_PesagemAbateDetalhe::Q_PrincipalAfterPost() {}
void TF_PesagemAbateDetalhe::Q_PrincipalUpdateError(const QString&) {}
bool TF_PesagemAbateDetalhe::LoteCompleto()
{
    return false;
}
void TF_PesagemAbateDetalhe::RegistraPrimeiroPeso() {}
void TF_PesagemAbateDetalhe::ClassificaPrimeiraBanda() {}
void TF_PesagemAbateDetalhe::RegistraSegundoPeso() {}
void TF_PesagemAbateDetalhe::B_GravaClick() {}
void TF_PesagemAbateDetalhe::B_NovoClick() {}
QByteArray TF_PesagemAbateDetalhe::QuadroEnviaDados(double, double, qlonglong)
{
    return {};
}
void TF_PesagemAbateDetalhe::EnviaDados() {}
bool TF_PesagemAbateDetalhe::TestaReal(const QString&)
{
    return false;
}
void TF_PesagemAbateDetalhe::IniciaRegistro() {}
bool TF_PesagemAbateDetalhe::registroEmEdicao() const
{
    return false;
}
void TF_PesagemAbateDetalhe::MostraRegistro() {}
