#pragma once

#include "screens/base/form.h"

#include <QPointer>
#include <array>
#include <functional>

class QAction;
class QFrame;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace db {
class Query;
class QueryModel;
} // namespace db

// The base of the record-editing screens: "Novo", "Grava" and "Sair", the save transaction, the
// question on closing with changed data, and the read-only opening for users who may not change
// records.
class TF_DetailGrid5 : public station::Form
{
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);
    ~TF_DetailGrid5() override;

    QVBoxLayout* mainLayout() const { return mainLayout_; }

    QFrame* Panel_ToolBar = nullptr;
    QWidget* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QToolButton* B_Novo = nullptr;
    QToolButton* B_Grava = nullptr;
    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Novo1 = nullptr;
    QAction* Grava1 = nullptr;
    QAction* Sair1 = nullptr;
    // Offered to the grids of derived screens; no behaviour here.
    QMenu* PopupMenu2 = nullptr;
    QAction* Adiciona1 = nullptr;
    QAction* Modifica1 = nullptr;
    QAction* Exclui1 = nullptr;
    // Stands for the screen's translation binding; the texts go through tr() and the language
    // dispatcher's translators.
    QObject* siLang_F_DetailGrid5 = nullptr;

    static QString IDS_0(); // "Deseja excluir registro?"
    static QString IDS_1(); // "Dados alterados. Deseja gravar o registro?"

    // The record set being edited.
    QPointer<db::Query> MainTable;
    int ButtonResult = 0;
    // Focused when the screen is shown.
    QPointer<QWidget> FirstTabField;
    // Runs inside the save transaction, after the changes are applied and before the commit
    // (true for a deletion).
    std::function<void(bool deletion)> OnCommit;
    std::function<void()> OnCancel;

    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // Controls switched off for a read-only opening, with their former state.
    struct SavedObject
    {
        QPointer<QObject> control;
        QString className;
        bool flag = false; // enabled (buttons, menu items) or editable (grids) before
    };
    static constexpr int kSavedObjectsSize = 513; // entry 0 stands for the parked show event
    std::array<SavedObject, kSavedObjectsSize> SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
    // The show event is parked (not run again) once the read-only switch ran.
    bool showEventParked() const { return showEventParked_; }

    // Reads the user's restrictions, opens `query`'s current record for change (read-only when the
    // user may not update) and shows the screen modally; a record still in edit afterwards is
    // cancelled.
    void AlteraRegistro(db::Query& query);
    void Novo();
    void Altera();
    // Saves MainTable in one transaction (started unless one is open); on failure rolls back,
    // puts the record back in edit and passes the error on.
    void Grava();
    void Cancela();
    // Runs the exit event of the focused control once, before a save.
    void ExecutaOnExit();
    void CliqueTitulo(db::Query& query, const QString& field);
    void CliqueTitulo(db::QueryModel& model, int column);

    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();
    void Novo1Click();
    void Grava1Click();
    void Sair1Click();

    void accept() override;
    void reject() override;

protected:
    virtual void FormShow();
    void FormCreate();
    // The read-only switch, when armed.
    void FormActivate();
    // Whether the screen may close (asks IDS_1 when the record changed).
    virtual bool FormClose();
    bool FormKeyPress(QKeyEvent* event) override;
    void retranslateUi() override;

    // The show event, unless parked.
    void runShowEvent();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void switchToReadOnly();
    void saveObject(QObject* control, bool flag);

    QVBoxLayout* mainLayout_ = nullptr;
    bool showEventParked_ = false;
    int closeResult_ = 0;
};
