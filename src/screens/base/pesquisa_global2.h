#pragma once

#include "screens/base/word_search_lookup.h"

#include <QPointer>

// A sibling of TF_PesquisaGlobal5: "Contendo" first among the operators, a ROWID column shown and
// offered like any other, and a search that never ends the dialog by itself.
class TF_PesquisaGlobal2 : public station::WordSearchLookup
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

protected:
    void retranslateUi() override;
};

extern QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;
