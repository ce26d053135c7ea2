/*
 * Drives the base screens through real key presses, clicks and show events, with no database open.
 * Small subclasses add the edits, grids and buttons that the base screens leave to their
 * descendants, and count the calls that reach their overridden handlers. Tests of keys and focus
 * call showActive() first, because a widget reports focus only in the active window. Exit events
 * are lambdas attached to an edit, and the tests check that they run before the action that takes
 * the user away. The read-only tests set SaveObjectsNow before show(), since the switch takes
 * place during showing.
 */
#include "data/errors.h"
#include "data/guard.h"
#include "screen_test_util.h"
#include "screens/base/consult_form5.h"
#include "screens/base/detail_grid5.h"
#include "screens/base/exit_event.h"
#include "screens/base/filter5.h"
#include "screens/base/single_form5.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One expected control. The hint is compared for tool buttons only and the shortcut for actions
// only, so the other column is left as "".
struct ControlCase
{
    const char* name;
    const char* caption;
    const char* hint;
    const char* shortcut;
};

// Looks each name up first as a tool button and then as an action, at any depth below the screen.
// A name found as neither is reported and the loop goes on, so one run lists all the mismatches.
void expectControls(const QWidget& screen, std::initializer_list<ControlCase> cases)
{
    for (const ControlCase& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        if (auto* b = screen.findChild<QToolButton*>(name)) {
            // Captions and hints hold accented letters, as in "&Gráfico", so they are read as
            // UTF-8. The object names are plain ASCII.
            EXPECT_EQ(b->text(), QString::fromUtf8(c.caption)) << c.name;
            EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.hint)) << c.name;
        } else if (auto* a = screen.findChild<QAction*>(name)) {
            EXPECT_EQ(a->text(), QString::fromUtf8(c.caption)) << c.name;
            EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut))) << c.name;
        } else {
            ADD_FAILURE() << "no control " << c.name;
        }
    }
}

void expectCommonToolbar(const QWidget& screen)
{
    // The lookup asks for QWidget, so a panel may change its widget class as long as it keeps its
    // object name.
    for (const char* name : {"Panel_ToolBar", "Panel_TopToolBar", "ToolBar1", "Bevel_Panel"})
        EXPECT_NE(screen.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
}

TEST(BaseScreens, NamesCaptionsHintsAndShortcuts)
{
    TF_Global_Form5 global;
    expectCommonToolbar(global);
    EXPECT_EQ(global.windowTitle(), QStringLiteral("<Inserir um Título>"));

    TF_Single_Form5 single;
    expectCommonToolbar(single);
    expectControls(single, {{"B_Sair", "&Sair", "Fechar a tela", ""}, {"Sair1", "&Sair", "", "Esc"}});

    TF_Consult_Form5 consult;
    expectControls(consult, {{"B_Sair", "&Sair", "Fechar a janela", ""},
                             {"B_Localiza", "&Localizar", "Localiza um registro", ""},
                             {"b_detalhe", "&Detalhes", "Exibir detalhes do item selecionado", ""},
                             {"b_imprime", "&Imprime", "Imprimir os dados da consulta", ""},
                             {"b_grafico", "&Gráfico", "Exibir o gráfico da consulta", ""}});
    // isVisible() is false for every child until the window itself is shown. Without show() the
    // check on b_grafico would pass for the wrong reason and the one on B_Localiza would fail.
    consult.show();
    EXPECT_FALSE(consult.b_grafico->isVisible());
    EXPECT_TRUE(consult.B_Localiza->isVisible());
    EXPECT_EQ(consult.PrintDialog1()->objectName(), QStringLiteral("PrintDialog1"));

    TF_DetailGrid5 detail;
    expectCommonToolbar(detail);
    expectControls(detail, {{"B_Novo", "&Novo", "Gravar e inserir um registro", ""},
                            {"B_Grava", "&Grava", "Gravar e fechar a tela", ""},
                            {"B_Sair", "&Sair", "Fechar a janela", ""},
                            {"Novo1", "&Novo", "", "Ins"},
                            {"Grava1", "&Grava", "", "Ctrl+S"},
                            {"Sair1", "&Sair", "", "Esc"},
                            {"Adiciona1", "&Adiciona", "", "Ins"},
                            {"Modifica1", "&Modifica", "", "Return"},
                            {"Exclui1", "&Exclui", "", "Ctrl+Del"}});
    EXPECT_NE(detail.findChild<QObject*>(QStringLiteral("siLang_F_DetailGrid5")), nullptr);
    EXPECT_EQ(TF_DetailGrid5::IDS_0(), QStringLiteral("Deseja excluir registro?"));
    EXPECT_EQ(TF_DetailGrid5::IDS_1(), QStringLiteral("Dados alterados. Deseja gravar o registro?"));

    TFilter5 filter;
    expectCommonToolbar(filter);
    EXPECT_EQ(filter.SpeedButton2->text(), QStringLiteral("&OK"));
    EXPECT_EQ(filter.SpeedButton1->text(), QStringLiteral("&Cancela"));
}

// A screen with the controls the Enter rule tells apart.
template <class Base>
class EnterScreen : public Base
{
public:
    // The controls are created in the order first, second, grid, memo. Qt's default tab order
    // follows creation, so second comes right after first, which the Enter test relies on.
    EnterScreen()
    {
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        grid = new QTableView(this);
        memo = new QPlainTextEdit(this);
        model.setRowCount(3);
        model.setColumnCount(3);
        grid->setModel(&model);
        // The list type is spelled out because the four pointers have different types and none
        // could be deduced. The call below needs "this->" since the base class depends on the
        // template parameter.
        for (QWidget* w : std::initializer_list<QWidget*>{first, second, grid, memo})
            this->mainLayout()->addWidget(w);
    }
    // setModel() does not take ownership, so the screen holds the model itself.
    QStandardItemModel model;
    QLineEdit* first;
    QLineEdit* second;
    QTableView* grid;
    QPlainTextEdit* memo;
};

// Runs the same key sequence on each kind of screen. With memoKeepsEnter true, Enter must add a
// line break in the memo; with false it must move the focus out and leave the text alone.
template <class Screen>
void expectEnterMovesOnAndWrapsInGrids(Screen& s, bool memoKeepsEnter)
{
    showActive(s);
    s.first->setFocus();
    QTest::keyClick(s.first, Qt::Key_Return);
    EXPECT_TRUE(s.second->hasFocus());

    s.grid->setFocus();
    // Starting from row 1, column 1, Return goes to column 2 and the keypad's Enter then goes from
    // column 2 back to column 0, still in row 1. Using both keys shows that they are treated
    // alike.
    s.grid->setCurrentIndex(s.model.index(1, 1));
    QTest::keyClick(s.grid, Qt::Key_Return);
    EXPECT_EQ(s.grid->currentIndex(), s.model.index(1, 2));
    QTest::keyClick(s.grid, Qt::Key_Enter);
    EXPECT_EQ(s.grid->currentIndex(), s.model.index(1, 0)) << "the last column wraps to the first of the same row";
    EXPECT_TRUE(s.grid->hasFocus());

    // With column 0 hidden, the step from column 2 wraps to column 1, the first one still visible.
    s.grid->setColumnHidden(0, true);
    s.grid->setCurrentIndex(s.model.index(2, 2));
    QTest::keyClick(s.grid, Qt::Key_Return);
    EXPECT_EQ(s.grid->currentIndex(), s.model.index(2, 1)) << "hidden columns are skipped";

    s.memo->setFocus();
    // A letter is typed first so that the two outcomes differ in the text as well as in the focus:
    // "a\n" when the memo keeps Enter, "a" when it does not.
    QTest::keyClicks(s.memo, QStringLiteral("a"));
    QTest::keyClick(s.memo, Qt::Key_Return);
    if (memoKeepsEnter) {
        EXPECT_TRUE(s.memo->hasFocus());
        EXPECT_EQ(s.memo->toPlainText(), QStringLiteral("a\n"));
    } else {
        EXPECT_FALSE(s.memo->hasFocus());
        EXPECT_EQ(s.memo->toPlainText(), QStringLiteral("a"));
    }
}

TEST(BaseScreens, EnterKeyOnSingleForm)
{
    EnterScreen<TF_Single_Form5> s;
    expectEnterMovesOnAndWrapsInGrids(s, true);
}

TEST(BaseScreens, EnterKeyOnDetailGrid)
{
    EnterScreen<TF_DetailGrid5> s;
    expectEnterMovesOnAndWrapsInGrids(s, true);
}

TEST(BaseScreens, EnterKeyOnFilterMovesOutOfMemos)
{
    EnterScreen<TFilter5> s;
    expectEnterMovesOnAndWrapsInGrids(s, false);
}

// Escape is sent once to an edit inside a screen and once to a screen itself, so it must work
// wherever the focus is.
TEST(BaseScreens, EscClosesThroughSair)
{
    TF_Single_Form5 single;
    auto* edit = new QLineEdit(&single);
    single.mainLayout()->addWidget(edit);
    showActive(single);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(single.isVisible());

    TF_DetailGrid5 detail;
    showActive(detail);
    QTest::keyClick(&detail, Qt::Key_Escape);
    EXPECT_FALSE(detail.isVisible());
}

// Records what had already happened when the search handler finished its base part: how many exit
// events had run and which widget held the focus.
class RequeryScreen : public TF_Consult_Form5
{
public:
    RequeryScreen()
    {
        edit = new QLineEdit(this);
        mainLayout()->addWidget(edit);
        station::ExitEvent::install(edit, [this] { ++exits; });
    }
    void B_LocalizaClick() override
    {
        // The base handler must come first, because ending the pending edit is its work. A query
        // placed before this call would still miss the last typed value.
        TF_Consult_Form5::B_LocalizaClick();
        exitsBeforeQuery = exits;
        focusAtQuery = QApplication::focusWidget();
    }
    QLineEdit* edit;
    int exits = 0;
    // Starts at -1 so that a handler that never ran can be told from one that ran with no exit
    // event before it.
    int exitsBeforeQuery = -1;
    QWidget* focusAtQuery = nullptr;
};

TEST(BaseScreens, LocalizaEndsThePendingEditFirst)
{
    RequeryScreen s;
    showActive(s);
    s.edit->setFocus();
    // click() does not move the focus by itself, so the exit event counted below has to come from
    // the screen's own handler.
    s.B_Localiza->click();
    EXPECT_EQ(s.exitsBeforeQuery, 1);
    EXPECT_NE(s.focusAtQuery, s.edit);
}

TEST(BaseScreens, FilterOkAndCancelRunTheExitEventFirst)
{
    TFilter5 f;
    auto* edit = new QLineEdit(&f);
    f.mainLayout()->addWidget(edit);
    int exits = 0;
    station::ExitEvent::install(edit, [&] { ++exits; });
    showActive(f);
    edit->setFocus();
    f.SpeedButton2->click();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(f.result(), QDialog::Accepted);

    // The dialog is shown and made active again for the Escape path. The counter carries on from
    // 1, so 2 means exactly one more run.
    showActive(f);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

TEST(BaseScreens, AFailingExitEventKeepsTheFocus)
{
    TF_Single_Form5 s;
    auto* first = new QLineEdit(&s);
    auto* second = new QLineEdit(&s);
    s.mainLayout()->addWidget(first);
    s.mainLayout()->addWidget(second);
    QStringList reported;
    // The handler writes to a local list, so the previous one is put back at the end of the test;
    // otherwise a later error would use a dead reference.
    auto previous = station::setErrorHandler([&](const std::exception& e) { reported << e.what(); });
    station::ExitEvent::install(first, [] { throw db::Error(QStringLiteral("Campo obrigatório.")); });
    showActive(s);
    first->setFocus();
    // The exit event of first throws during this call. The exception goes to the error handler
    // instead of out of setFocus(), and the focus is back on first when the call returns.
    second->setFocus();
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(reported, QStringList{QStringLiteral("Campo obrigatório.")});
    station::setErrorHandler(previous);
}

// A record screen of a derived kind: more buttons, menu items and a grid.
class RecordScreen : public TF_DetailGrid5
{
public:
    // The extra buttons are created without names and owned by the screen. They serve only to
    // raise the number of controls beyond what the table of saved objects can hold.
    explicit RecordScreen(int extraButtons = 0)
    {
        grid = new QTableView(this);
        // Editing is switched on explicitly so that NoEditTriggers, checked later, proves a
        // change.
        grid->setEditTriggers(QAbstractItemView::DoubleClicked);
        mainLayout()->addWidget(grid);
        extra = new QToolButton(this);
        extra->setObjectName(QStringLiteral("SpeedButton9"));
        for (int i = 0; i < extraButtons; ++i)
            new QToolButton(this);
    }
    void FormShow() override
    {
        ++shows;
        TF_DetailGrid5::FormShow();
    }
    QTableView* grid;
    QToolButton* extra;
    int shows = 0;
};

TEST(BaseScreens, ReadOnlySwitchLeavesOnlyTheWayOut)
{
    RecordScreen s;
    // Must be set before show(), which carries out the switch and clears the flag again.
    s.SaveObjectsNow = true;
    s.show();
    for (QToolButton* b : {s.B_Novo, s.B_Grava, s.extra})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(s.B_Sair->isEnabled());
    for (QAction* a : {s.Novo1, s.Grava1, s.Adiciona1, s.Modifica1, s.Exclui1})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(s.Sair1->isEnabled());
    EXPECT_EQ(s.grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(s.SaveObjectsNow);
    EXPECT_TRUE(s.showEventParked());
    EXPECT_EQ(s.SavedObjectsCount, 9); // 3 buttons, 5 menu items, 1 grid
    EXPECT_TRUE(s.SavedObjects[1].flag);
    // The show handler still runs for the first showing; parking affects the later ones.
    EXPECT_EQ(s.shows, 1);

    // The switch ran once: showing again neither runs the parked show event nor records again.
    s.hide();
    s.show();
    EXPECT_EQ(s.shows, 1);
    EXPECT_EQ(s.SavedObjectsCount, 9);

    // Insert and Ctrl+S do nothing now; Esc still closes.
    QTest::keyClick(&s, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(s.isVisible());
    QTest::keyClick(&s, Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
}

TEST(BaseScreens, ReadOnlySwitchStopsRecordingAtTheTableEnd)
{
    // 600 extra buttons are more than the 512 entries the table takes. The count must stop at 512,
    // while the buttons beyond it are still disabled.
    RecordScreen s(600);
    s.SaveObjectsNow = true;
    s.show();
    EXPECT_EQ(s.SavedObjectsCount, 512);
    int enabled = 0;
    // B_Sair is left out of the count because it stays enabled as the way to close the screen.
    for (QToolButton* b : s.findChildren<QToolButton*>())
        if (b->isEnabled() && b != s.B_Sair)
            ++enabled;
    EXPECT_EQ(enabled, 0) << "controls past the table are switched off all the same";
}

TEST(BaseScreens, ClosingWithoutARecordAsksNothing)
{
    // MainTable is never set, so there is no record whose changes could call for a question.
    TF_DetailGrid5 s;
    showActive(s);
    s.B_Sair->click();
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(s.result(), QDialog::Rejected);
}

} // namespace
