#include "weighing/tf_pesagemabatedetalhe.h"

#include "data/data_base.h"
#include "data/query.h"
#include "weighing/enderecamento_queries.h"

#include <QToolButton>

TF_PesagemAbateDetalhe::TF_PesagemAbateDetalhe(QWidget* parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_PesagemAbateDetalhe"));
    B_Novo->hide();
    B_Grava->hide();
    Q_Enderecamento = new db::Query(&Data_Base(), QStringLiteral("Q_Enderecamento"), this);
    Q_Enderecamento->setSql(weighing::Q_Enderecamento());
    TF_PesagemAbateDetalhe::retranslateUi();
}

TF_PesagemAbateDetalhe::~TF_PesagemAbateDetalhe() = default;

void TF_PesagemAbateDetalhe::retranslateUi()
{
    TF_DetailGrid5::retranslateUi();
    setWindowTitle(tr("Detalhes da Pesagem da Carcaça "));
}
