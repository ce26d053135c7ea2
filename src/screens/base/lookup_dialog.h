#pragma once

#include "screens/base/form.h"

#include <QPointer>
#include <QVariant>

class QAction;
class QFrame;
class QMenu;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace db {
class Database;
class Query;
class QueryModel;
} // namespace db

namespace station {

// What the four lookup dialogs share: the toolbar with "OK" and "Cancela", a read-only list of a
// query's rows, Enter for OK and Esc for Cancela, a double click on the list for OK. The dialogs
// are created once and reused; each call sets its statement again.
class LookupDialog : public Form
{
    Q_OBJECT
public:
    explicit LookupDialog(QWidget* parent = nullptr);
    ~LookupDialog() override;

    QFrame* Panel_ToolBar = nullptr;
    QWidget* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* B_Tabela = nullptr; // hidden, no action
    QTableView* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;

    // The list's query (object name "Query") on the station's connection, and the grid's model
    // over it ("DataSource1"). Made again when the connection changed since the last call.
    db::Query& Query();
    db::QueryModel* DataSource1() const;

    // The connection the lookups use; Data_Base() unless set.
    void setDatabase(db::Database* database);

    // The form's Tag: 1 while a call offers the search, 0 otherwise.
    int Tag() const { return tag_; }

    virtual void B_OKClick();
    virtual void B_CancelaClick();
    virtual void DBGrid1DblClick();
    void OK1Click();
    void Cancela1Click();

protected:
    // The value of a column (0-based) of the list's current row; null when there is none.
    QVariant currentValue(int column);
    // The statement lines of a caller's statement wrapped as a derived table, with the markers.
    static QStringList wrapStatement(const QString& sql, const QString& orderField = {});
    // Shows the dialog modally through the dialogs service; true when it ended with OK.
    bool execModal();
    void closeQuery();
    // After every opening of the query (the list's columns are new).
    virtual void QueryAfterOpen() {}

    void retranslateUi() override;

    QVBoxLayout* mainLayout_ = nullptr;
    int tag_ = 0;

private:
    void attachModel();

    QPointer<db::Database> database_;
    QPointer<db::Query> query_;
    QPointer<db::QueryModel> model_;
};

} // namespace station
