#pragma once

#include "screens/base/lookup_dialog.h"
#include "screens/base/lookup_search.h"

#include <QVariantMap>

class QComboBox;
class QLineEdit;
class QRadioButton;

// The dialog's style for one call: the list only, or the list with the search panel.
enum pgStyle
{
    pgSingle = 0,
    pgWordSearch = 1,
};

namespace station {

// The lookup with the typed search on one column (TF_PesquisaGlobal5 and its siblings): the
// caller's statement wrapped as a derived table with the marker lines, a search that replaces the
// previous condition, a title click that replaces the ordering.
class WordSearchLookup : public LookupDialog
{
    Q_OBJECT
public:
    explicit WordSearchLookup(QWidget* parent = nullptr);

    QToolButton* B_Localiza = nullptr;
    QFrame* Panel1 = nullptr;
    QComboBox* ComboBox1 = nullptr; // the columns
    QComboBox* ComboBox2 = nullptr; // the operators
    QLineEdit* Word_Search = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    QAction* Pesquisar1 = nullptr; // in PopupMenu1, F3
    QMenu* PopupMenu2 = nullptr;   // the search box's menu
    QAction* Localizar1 = nullptr; // Enter

    // The search.
    virtual void B_LocalizaClick();
    void Pesquisar1Click();
    void Localizar1Click();
    void Word_SearchChange();
    void DBGrid1TitleClick(int column);

    LetterCase letterCase() const;
    // The operator chosen in ComboBox2, as the search reads it ("Iniciado", "=", ...).
    QString currentOperator() const;

protected:
    struct Behaviour
    {
        bool hideRowId = true;      // a ROWID column is hidden and not offered for the search
        bool oneRowConfirms = true; // a search that finds one row ends the dialog with it
        bool containsFirst = false; // the operators start with "Contendo"
    };
    void setBehaviour(const Behaviour& b);

    // Sets up the query and the panel for a call (the first steps of Open).
    void prepare(const QString& sql, int defaultField, int defaultOperator, pgStyle style, const QString& orderField,
                 const QVariantMap& params = {});
    // A condition added to every search with AND (none by default).
    virtual QString extraCondition() const { return {}; }
    // Runs the search (with its extra condition) and opens the query; returns the rows found.
    int runSearch();

    void QueryAfterOpen() override;
    void showEvent(QShowEvent* event) override;
    void retranslateUi() override;

    Behaviour behaviour_;

private:
    void fillOperators();
};

} // namespace station
