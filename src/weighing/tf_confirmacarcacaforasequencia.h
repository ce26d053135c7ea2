#pragma once

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// Asks the operator whether the carcass on the scale, which is not the one expected next, may be
// weighed. Weighing out of sequence needs the operator to confirm first that the sequence shown is
// right.
class TF_ConfirmaCarcacaForaSequencia : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ConfirmaCarcacaForaSequencia(QWidget* parent = nullptr);

    QFrame* pnlFundo = nullptr;
    QLabel* lblTitulo = nullptr;
    QLabel* lblCaptionEsperada = nullptr;
    QLabel* lblCaptionNaBalanca = nullptr;
    QLabel* lblCarcacaEsperada = nullptr;
    QLabel* lblCarcacaNaBalanca = nullptr;
    QCheckBox* chkCiente = nullptr;
    QPushButton* btnCorrigir = nullptr;
    QPushButton* btnProsseguir = nullptr;

    qlonglong carcacaEsperada = 0;
    qlonglong carcacaNaBalanca = 0;
    // The answer: true = weigh the carcass out of sequence.
    bool pesarForaDeSequencia = false;

    // Sets both sequences and shows them.
    void setCarcacas(qlonglong esperada, qlonglong naBalanca);

    void btnCorrigirClick();
    void btnProsseguirClick();
    void chkCienteClick();
    void pnlFundoClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
};
