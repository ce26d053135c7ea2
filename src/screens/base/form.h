#pragma once

#include <QDialog>
#include <QKeySequence>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QAction;
class QKeyEvent;
class QMenu;

// The plain form every screen of the station is built on: a dialog (modal through dialogs::exec
// or modeless with show()) that dispatches its keys in one place, in this order:
//   1. the shortcuts of the popup menus, from the focused control's menu outwards to the form's;
//   2. with key preview on, the screen's FormKeyPress, before the control sees the key;
//   3. the focused control.
// Menu shortcuts are dispatched here rather than by Qt because Qt fires no shortcut that two
// actions share, and the screens' menus do share keys (Enter in a search box and in the form).
namespace station {

class Form : public QDialog
{
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    void setKeyPreview(bool on) { keyPreview_ = on; }
    bool keyPreview() const { return keyPreview_; }

    // The popup menu of a control (or of the form itself): shown on a right click, and its items'
    // shortcuts work while the focus is in that control or inside it.
    void setPopupMenu(QWidget* control, QMenu* menu);
    static QMenu* popupMenu(const QWidget* control);

    // The focused control of this form; setting nullptr clears the focus, which runs the exit
    // event of the control that had it.
    QWidget* ActiveControl() const;
    void setActiveControl(QWidget* control);

    // Moves the focus to the next control in tab order.
    void selectNext() { focusNextChild(); }

protected:
    // Key preview: return true to swallow the key.
    virtual bool FormKeyPress(QKeyEvent* event);
    // Sets every text the operator reads; runs again when the language changes.
    virtual void retranslateUi() {}

    // A menu item with its object name; its shortcut is shown in the menu and dispatched by the form.
    QAction* addMenuItem(QMenu* menu, const char* name, const QKeySequence& shortcut = {});
    // Connects a button's click or an action to a handler run through station::guard.
    void onClick(QAbstractButton* button, std::function<void()> handler);
    void onTriggered(QAction* action, std::function<void()> handler);

    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A key typed into `target` (a control of this form); returns whether the form took it.
    bool dispatchKey(QWidget* target, QKeyEvent* event);
    bool dispatchMenuShortcut(QWidget* target, QKeyEvent* event);

    bool keyPreview_ = false;
    // The key event last seen and where it went: Qt offers an ignored key to each parent in turn,
    // and the form must handle it once.
    const QEvent* lastKey_ = nullptr;
    QPointer<QObject> lastKeyTarget_;
};

} // namespace station
