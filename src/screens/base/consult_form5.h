#pragma once

#include "screens/base/single_form5.h"

class QPrintDialog;
class QPrinter;

namespace db {
class Query;
class QueryModel;
} // namespace db

// List (consultation) screens: find, details, print; a click on a column title sorts the list.
class TF_Consult_Form5 : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);
    ~TF_Consult_Form5() override;

    QToolButton* B_Localiza = nullptr;
    QToolButton* b_detalhe = nullptr;
    QToolButton* b_imprime = nullptr;
    QToolButton* b_grafico = nullptr;

    // The print dialog of the screen's printer (created when first asked for).
    QPrintDialog* PrintDialog1();
    QPrinter& printer();

    // Ends the pending edit of the focused control (its exit event runs); derived screens re-run
    // their query after this.
    virtual void B_LocalizaClick();

    // Sorts the list by the clicked column.
    void CliqueTitulo(db::Query& query, const QString& field);
    void CliqueTitulo(db::QueryModel& model, int column);

protected:
    void retranslateUi() override;

private:
    std::unique_ptr<QPrinter> printer_;
    QPrintDialog* printDialog_ = nullptr;
};
