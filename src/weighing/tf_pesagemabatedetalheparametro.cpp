/*
 * Asks for one whole number, starting from a suggestion given by the caller. The constructor
 * builds the row of label, edit and label, and quantidade() reads the answer from the edit at the
 * moment it is called.
 */
#include "weighing/tf_pesagemabatedetalheparametro.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>

TF_PesagemAbateDetalheParametro::TF_PesagemAbateDetalheParametro(int sugestao, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PesagemAbateDetalheParametro"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // Heads of one lot: a whole number, never negative.
    SpinEdit1->setRange(0, 999999);
    // Must follow setRange: a spin box starts with a maximum of 99, which would cut a suggestion
    // of 150 to 99. A negative suggestion becomes 0.
    SpinEdit1->setValue(qMax(0, sugestao));
    SpinEdit1->setAlignment(Qt::AlignRight);
    // Selected so that the first digit typed replaces the suggestion.
    SpinEdit1->selectAll();
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(Label1);
    layout->addWidget(SpinEdit1);
    layout->addWidget(Label2);
    Label1->setBuddy(SpinEdit1);
    retranslateUi();
    SpinEdit1->setFocus(Qt::OtherFocusReason);
}

int TF_PesagemAbateDetalheParametro::quantidade() const
{
    // A number typed and not yet confirmed by the edit counts too.
    const QString texto = SpinEdit1->cleanText().trimmed();
    bool ok = false;
    const int n = texto.toInt(&ok);
    // An emptied edit does not convert, and the last value the spin box holds is returned instead.
    return ok ? n : SpinEdit1->value();
}

void TF_PesagemAbateDetalheParametro::keyPressEvent(QKeyEvent* event)
{
    // The dialog has no button for Enter to press, so both Enter keys are accepted here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TF_PesagemAbateDetalheParametro::changeEvent(QEvent* event)
{
    // Reloads the texts when the application's translator changes while the dialog exists.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TF_PesagemAbateDetalheParametro::retranslateUi()
{
    setWindowTitle(tr("Informe a Quantidade de Cabeças"));
    Label1->setText(tr("Imprimir as"));
    Label2->setText(tr("últimas cabeças"));
}
