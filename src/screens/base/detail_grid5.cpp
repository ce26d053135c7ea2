/*
 * Runs a modal editor over a query that the caller passes in. AlteraRegistro reads the session's
 * restriction flags, puts the record in edit state, runs the dialog and cancels an edit still open
 * afterwards. Grava posts the record, applies the cached updates and calls OnCommit inside one
 * transaction guard. The buttons, accept and reject all end in closeEvent, where FormClose may ask
 * about unsaved changes and refuse to close. The outcome travels in closeResult_, which has to be
 * set before close() is called.
 */
#include "screens/base/detail_grid5.h"

#include "data/data_base.h"
#include "data/database.h"
#include "data/globals.h"
#include "data/guard.h"
#include "data/query.h"
#include "screens/base/dialogs.h"
#include "screens/base/enter_key.h"
#include "screens/base/exit_event.h"
#include "screens/base/log.h"
#include "screens/base/title_sort.h"
#include "screens/base/toolbar.h"

#include <QCloseEvent>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent) : station::Form(parent)
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setKeyPreview(true);

    mainLayout_ = station::setUpMainColumn(this);

    station::addDivider(ToolBar1);
    B_Novo = station::addSpeedButton(ToolBar1, "B_Novo", station::Glyph::New);
    B_Grava = station::addSpeedButton(ToolBar1, "B_Grava", station::Glyph::Save);
    station::addDivider(ToolBar1);
    B_Sair = station::addSpeedButton(ToolBar1, "B_Sair", station::Glyph::Exit);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = addMenuItem(PopupMenu1, "Novo1", QKeySequence(Qt::Key_Insert));
    Grava1 = addMenuItem(PopupMenu1, "Grava1", QKeySequence(Qt::CTRL | Qt::Key_S));
    PopupMenu1->addSeparator();
    Sair1 = addMenuItem(PopupMenu1, "Sair1", QKeySequence(Qt::Key_Escape));
    setPopupMenu(this, PopupMenu1);

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = addMenuItem(PopupMenu2, "Adiciona1", QKeySequence(Qt::Key_Insert));
    Modifica1 = addMenuItem(PopupMenu2, "Modifica1", QKeySequence(Qt::Key_Return));
    Exclui1 = addMenuItem(PopupMenu2, "Exclui1", QKeySequence(Qt::CTRL | Qt::Key_Delete));

    siLang_F_DetailGrid5 = new QObject(this);
    siLang_F_DetailGrid5->setObjectName(QStringLiteral("siLang_F_DetailGrid5"));

    onClick(B_Novo, [this] { B_NovoClick(); });
    onClick(B_Grava, [this] { B_GravaClick(); });
    onClick(B_Sair, [this] { B_SairClick(); });
    onTriggered(Novo1, [this] { Novo1Click(); });
    onTriggered(Grava1, [this] { Grava1Click(); });
    onTriggered(Sair1, [this] { Sair1Click(); });

    resize(640, 480);
    TF_DetailGrid5::retranslateUi();
    FormCreate();
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

QString TF_DetailGrid5::IDS_0()
{
    return tr("Deseja excluir registro?");
}

QString TF_DetailGrid5::IDS_1()
{
    return tr("Dados alterados. Deseja gravar o registro?");
}

void TF_DetailGrid5::retranslateUi()
{
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(tr("Gravar e inserir um registro"));
    B_Grava->setText(tr("&Grava"));
    B_Grava->setToolTip(tr("Gravar e fechar a tela"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    Novo1->setText(tr("&Novo"));
    Grava1->setText(tr("&Grava"));
    Sair1->setText(tr("&Sair"));
    Adiciona1->setText(tr("&Adiciona"));
    Modifica1->setText(tr("&Modifica"));
    Exclui1->setText(tr("&Exclui"));
}

void TF_DetailGrid5::FormCreate()
{
    // Both hooks start out doing nothing; a screen replaces them to take part in the save or the
    // cancel.
    OnCommit = [](bool) {};
    OnCancel = [] {};
    FirstTabField = ActiveControl();
}

// ---- opening, editing and saving ----

void TF_DetailGrid5::AlteraRegistro(db::Query& query)
{
    MainTable = &query;
    {
        // The inner block ends this query before the dialog opens, so it is not held while the
        // operator works. A flag counts as set only when it is exactly 1, and coalesce makes a
        // null one 0.
        db::Query restrictions(&Data_Base());
        restrictions.setSql(QStringLiteral("SELECT coalesce(pkg_vegra.get_no_insert(), 0) AS no_insert, "
                                           "coalesce(pkg_vegra.get_no_update(), 0) AS no_update, "
                                           "coalesce(pkg_vegra.get_no_delete(), 0) AS no_delete"));
        restrictions.open();
        NO_Insert = restrictions.field(QStringLiteral("no_insert")).asInteger() == 1;
        NO_Update = restrictions.field(QStringLiteral("no_update")).asInteger() == 1;
        NO_Delete = restrictions.field(QStringLiteral("no_delete")).asInteger() == 1;
    }
    // While the show event is parked, runShowEvent skips FormShow; clearing the mark here lets it
    // run when the dialog appears.
    if (showEventParked_) {
        showEventParked_ = false;
        SavedObjects[0] = {};
    }
    SaveObjectsNow = NO_Update;
    Altera();
    dialogs::exec(*this);
    // The dialog has closed by now; a record still in edit or insert is given up, so the caller
    // does not get its query back in the middle of an edit.
    if (MainTable && (MainTable->state() == db::RecordState::Edit || MainTable->state() == db::RecordState::Insert))
        MainTable->cancel();
}

void TF_DetailGrid5::Novo()
{
    if (MainTable)
        MainTable->append();
}

void TF_DetailGrid5::Altera()
{
    if (MainTable)
        MainTable->edit();
}

void TF_DetailGrid5::Grava()
{
    if (!MainTable)
        return;
    db::Database* conn = MainTable->database();
    if (!conn)
        conn = &Data_Base();
    try {
        // A transaction of its own, or a savepoint in one the caller left open: the save never
        // commits or rolls back what it did not begin. A failed rollback is logged by the guard;
        // the save's own error is the one the operator sees.
        db::TransactionGuard transacao(*conn);
        // The open edit is posted first so that it is among the changes applyUpdates sends.
        if (MainTable->state() == db::RecordState::Edit || MainTable->state() == db::RecordState::Insert)
            MainTable->post();
        MainTable->applyUpdates();
        // Called before the commit, so an exception thrown by the hook undoes the record's changes
        // as well.
        if (OnCommit)
            OnCommit(false);
        transacao.commit();
    } catch (...) {
        // The guard has already gone out of scope without a commit, so the undo comes before the
        // record returns to edit state. Rethrowing stops the caller from going on to a new record
        // or closing the window.
        Altera();
        throw;
    }
    // Waits for the commit to succeed: until then the cached changes are still needed for another
    // try.
    MainTable->commitUpdates();
}

void TF_DetailGrid5::Cancela()
{
    if (MainTable)
        MainTable->cancelUpdates();
    if (OnCancel)
        OnCancel();
}

void TF_DetailGrid5::ExecutaOnExit()
{
    // Guarded pointers, because the exit handler may destroy the control or its exit event before
    // Reattach uses them.
    QPointer<QWidget> control = ActiveControl();
    QPointer<station::ExitEvent> exit = station::ExitEvent::of(control);
    if (!exit || !exit->attached())
        return;
    // Detached while the focus leaves, so that it runs once, here.
    exit->setAttached(false);
    // Does its work in the destructor, so the exit event and the focus come back even when the
    // handler throws. The event is attached again before the focus returns.
    struct Reattach
    {
        QPointer<station::ExitEvent>& exit;
        QPointer<QWidget>& control;
        ~Reattach()
        {
            if (exit)
                exit->setAttached(true);
            if (control && control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
                control->setFocus(Qt::OtherFocusReason);
        }
    } reattach{exit, control};
    setActiveControl(nullptr);
    // Called directly instead of by the focus change, so an exception from the handler reaches the
    // button's click and stops it before Grava.
    exit->run();
}

void TF_DetailGrid5::CliqueTitulo(db::Query& query, const QString& field)
{
    station::sortByTitle(query, field);
}

void TF_DetailGrid5::CliqueTitulo(db::QueryModel& model, int column)
{
    station::sortByTitle(model, column);
}

// ---- buttons and menu ----

void TF_DetailGrid5::B_NovoClick()
{
    // The order matters: the exit event may still change the record, and the record must be saved
    // before a new one is appended. A failure at one step skips the rest, so a failed save never
    // starts a new record. The show event then puts the focus back on the first field.
    ExecutaOnExit();
    Grava();
    Novo();
    runShowEvent();
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    // Reached only after a successful save; closeEvent takes this value as the dialog's result.
    closeResult_ = QDialog::Accepted;
    close();
}

void TF_DetailGrid5::B_SairClick()
{
    close();
}

void TF_DetailGrid5::Novo1Click()
{
    // Goes through the button, as the other menu handlers do, because click() does nothing on a
    // disabled button: disabling B_Novo also blocks the menu item and its shortcut.
    B_Novo->click();
}

void TF_DetailGrid5::Grava1Click()
{
    B_Grava->click();
}

void TF_DetailGrid5::Sair1Click()
{
    B_Sair->click();
}

// ---- showing and closing ----

void TF_DetailGrid5::FormShow()
{
    // A field that is hidden, disabled or takes no focus is passed over, and the focus stays where
    // it is.
    if (FirstTabField && FirstTabField->isVisible() && FirstTabField->isEnabled() &&
        FirstTabField->focusPolicy() != Qt::NoFocus)
        FirstTabField->setFocus(Qt::OtherFocusReason);
}

void TF_DetailGrid5::runShowEvent()
{
    if (!showEventParked_)
        FormShow();
}

bool TF_DetailGrid5::FormKeyPress(QKeyEvent* event)
{
    return station::enterKeyPress(*this, event, station::EnterRule::Screen);
}

bool TF_DetailGrid5::FormClose()
{
    // With no table, or with updates barred, the window closes without a question.
    if (!MainTable || NO_Update)
        return true;
    // Lets the focused control's exit event run first, so that what it writes to the record counts
    // in the check below.
    if (MainTable->state() == db::RecordState::Edit || MainTable->state() == db::RecordState::Insert)
        ExecutaOnExit();
    if (MainTable->cachedUpdates() && (MainTable->updatesPending() || DataSetAlterado(MainTable))) {
        const dialogs::Button answer = dialogs::question(IDS_1(), dialogs::Buttons(dialogs::Button::Yes) |
                                                                      dialogs::Button::No | dialogs::Button::Cancel);
        // Refusing here makes closeEvent ignore the close, and both the window and the changes
        // stay.
        if (answer == dialogs::Button::Cancel)
            return false;
        if (answer == dialogs::Button::Yes)
            Grava();
        else
            Cancela();
    }
    return true;
}

void TF_DetailGrid5::showEvent(QShowEvent* event)
{
    station::Form::showEvent(event);
    // Qt does not support exceptions leaving an event handler, hence the guards; there are two so
    // that the show and activation steps stand apart.
    station::guard([this] { runShowEvent(); });
    station::guard([this] { FormActivate(); });
}

bool TF_DetailGrid5::event(QEvent* event)
{
    // Showing the window usually activates it too, so FormActivate can run twice on opening and
    // has to bear repetition.
    if (event->type() == QEvent::WindowActivate)
        station::guard([this] { FormActivate(); });
    return station::Form::event(event);
}

void TF_DetailGrid5::closeEvent(QCloseEvent* event)
{
    // Starts as false so that an exception out of FormClose, such as a failed save, leaves the
    // window open.
    bool mayClose = false;
    station::guard([&] { mayClose = FormClose(); });
    // Read and reset before the decision, so an Accepted from a refused close does not linger: a
    // later close by the title bar counts as Rejected.
    const int result = closeResult_;
    closeResult_ = QDialog::Rejected;
    if (!mayClose) {
        event->ignore();
        return;
    }
    event->accept();
    ButtonResult = result;
    // Ends the modal loop with the result. The base closeEvent is not used because it calls
    // reject(), which in this class calls close() again.
    QDialog::done(result);
}

void TF_DetailGrid5::accept()
{
    // Only asks for the close; FormClose can still refuse, and then the dialog stays open.
    closeResult_ = QDialog::Accepted;
    close();
}

void TF_DetailGrid5::reject()
{
    // QDialog also calls this for the Escape key, so that path gets the same question about
    // unsaved changes.
    closeResult_ = QDialog::Rejected;
    close();
}
