#pragma once

#include <QDialog>
#include <QPointer>

// The slaughter-lot list of a day and a production line, from which the operator opens a lot's
// weighing. There is at most one at a time (F_PesagemAbate).
class TF_PesagemAbate : public QDialog
{
    Q_OBJECT
public:
    explicit TF_PesagemAbate(QWidget* parent = nullptr);
    ~TF_PesagemAbate() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
};

// The single lot list; cleared when it is freed.
extern QPointer<TF_PesagemAbate> F_PesagemAbate;
