#pragma once

#include "screens/base/detail_grid5.h"

#include <QDateTime>

namespace db {
class Query;
}

// The weighing screen of the lot list's current lot, shown maximised and modally by the list.
// So far it holds what the list gives it and the chamber-address list the list checks before
// opening it.
class TF_PesagemAbateDetalhe : public TF_DetailGrid5
{
    Q_OBJECT
public:
    explicit TF_PesagemAbateDetalhe(QWidget* parent = nullptr);
    ~TF_PesagemAbateDetalhe() override;

    // The station is a "DIF" terminal.
    bool VerificaTerminalDIF = false;
    // The slaughter date given by the lot list.
    QDateTime DataAbateEcoTrace;

    // Chamber addresses with room for the lot's carcasses.
    db::Query* Q_Enderecamento = nullptr;

protected:
    void retranslateUi() override;
};
