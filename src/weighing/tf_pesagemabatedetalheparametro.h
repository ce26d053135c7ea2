#pragma once

#include <QDialog>

class QLabel;
class QSpinBox;

// "Informe a Quantidade de Cabeças": how many of the lot's last carcasses the tape reprints. One
// whole number between "Imprimir as" and "últimas cabeças"; Enter closes. Whichever way it closes,
// the number typed is the answer (quantidade()).
class TF_PesagemAbateDetalheParametro : public QDialog
{
    Q_OBJECT
public:
    explicit TF_PesagemAbateDetalheParametro(int sugestao = 0, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr; // "Imprimir as"
    QSpinBox* SpinEdit1 = nullptr;
    QLabel* Label2 = nullptr; // "últimas cabeças"

    int quantidade() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
};
