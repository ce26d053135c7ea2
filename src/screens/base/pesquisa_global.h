#pragma once

#include "screens/base/lookup_dialog.h"

#include <QPointer>
#include <QVariantList>

class QLabel;
class QLineEdit;
class QRadioButton;

// The oldest member of the lookup family. The caller puts a statement with the parameter
// :WordSearch into Query(), sets WordSearch and ResultField and calls Open(). The search text
// (upper case, trimmed, with % on the chosen side) is given to that parameter; a title click
// orders the list by the column, ascending, then descending on a second click.
class TF_PesquisaGlobal : public station::LookupDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    bool WordSearch = false; // offer the search panel
    int ResultField = 1;     // counts from 1

    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QRadioButton* RadioConteudo = nullptr;
    QRadioButton* RadioIniciado = nullptr;
    QRadioButton* RadioFinalizado = nullptr;
    QLineEdit* Word_Search = nullptr;
    QToolButton* B_Pesquisar = nullptr;

    // The value of column ResultField of the chosen row, or null.
    QVariant Open();
    // A column (from 1) of the row chosen by the last OK.
    QVariant GetResults(int index) const;

    void B_PesquisarClick();
    void DBGrid1TitleClick(int column);

    // The value the search gives to :WordSearch.
    QString searchValue() const;

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent* event) override;
    bool FormKeyPress(QKeyEvent* event) override;

private:
    QVariantList Results;
};

extern QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;
