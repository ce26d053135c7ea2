/*
 * Sets up a word-search lookup with its own behaviour switches and button texts, and runs it for a
 * caller's statement. Open() prepares the list, waits for the choice and returns one column of the
 * chosen row, or null on cancel.
 */
#include "screens/base/pesquisa_global2.h"

#include <QAction>
#include <QToolButton>

QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent) : station::WordSearchLookup(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    Behaviour b;
    b.hideRowId = false;
    b.oneRowConfirms = false;
    b.containsFirst = true;
    setBehaviour(b);
    TF_PesquisaGlobal2::retranslateUi();
}

void TF_PesquisaGlobal2::retranslateUi()
{
    // The base texts go first, as the two below replace them.
    station::WordSearchLookup::retranslateUi();
    B_Localiza->setText(tr("&Pesquisar"));
    Pesquisar1->setText(tr("&Pesquisar"));
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    // Closes the query on each way out, also when prepare() throws. The return value is built
    // before this destructor runs, so the row is still there to be read.
    struct CloseQuery
    {
        TF_PesquisaGlobal2* self;
        ~CloseQuery() { self->closeQuery(); }
    } closeAfter{this};
    prepare(SQL, DefaultField, DefaultOperator, Style, {});
    if (!execModal())
        return {};
    return currentValue(ResultField - 1);
}
