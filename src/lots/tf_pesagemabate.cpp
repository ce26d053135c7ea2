#include "lots/tf_pesagemabate.h"

#include <QEvent>

QPointer<TF_PesagemAbate> F_PesagemAbate;

TF_PesagemAbate::TF_PesagemAbate(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PesagemAbate"));
    resize(1024, 640);
    retranslateUi();
}

TF_PesagemAbate::~TF_PesagemAbate() = default;

void TF_PesagemAbate::retranslateUi()
{
    setWindowTitle(tr("Pesagem da Carcaça"));
}

void TF_PesagemAbate::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}
