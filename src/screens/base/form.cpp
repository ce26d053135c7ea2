/*
 * Gives dialogs a first look at key presses, ahead of the focused control. An application-wide
 * filter picks out the keys meant for this window, tries the shortcuts of the popup menus from the
 * target outwards, and then offers the key to FormKeyPress if key preview is on. The menus hang on
 * their controls as a dynamic property, which is how that walk finds them.
 */
#include "screens/base/form.h"

#include "data/guard.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

namespace station {

namespace {

const char kPopupProperty[] = "station_popupMenu";

// Enter on the keypad is the same key as Return for every screen.
QKeySequence keyOf(const QKeyEvent* e)
{
    int key = e->key();
    if (key == Qt::Key_Enter)
        key = Qt::Key_Return;
    // Keypad keys carry KeypadModifier, which an ordinary shortcut lacks; left in, the comparison
    // in findShortcut would fail.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    return QKeySequence(QKeyCombination(mods, Qt::Key(key)));
}

// Searches submenus depth first. Disabled, hidden and separator items are passed over, so a
// disabled item does not use up the key and a menu further out may still take it.
QAction* findShortcut(const QMenu* menu, const QKeySequence& key)
{
    for (QAction* a : menu->actions()) {
        if (a->menu()) {
            if (QAction* sub = findShortcut(a->menu(), key))
                return sub;
            continue;
        }
        if (a->isSeparator() || !a->isEnabled() || !a->isVisible())
            continue;
        for (const QKeySequence& s : a->shortcuts())
            if (s == key)
                return a;
    }
    return nullptr;
}

bool isKeyOfInterest(QEvent::Type t)
{
    return t == QEvent::KeyPress;
}

} // namespace

Form::Form(QWidget* parent) : QDialog(parent)
{
    qApp->installEventFilter(this);
}

Form::~Form()
{
    // The application object may already be gone when a form is destroyed late.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void Form::setPopupMenu(QWidget* control, QMenu* menu)
{
    control->setProperty(kPopupProperty, QVariant::fromValue(static_cast<QObject*>(menu)));
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, menu, [control, menu](const QPoint& pos) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(control);
        // Scroll areas report the position in viewport coordinates; mapping from the control
        // itself would shift the menu by frame and headers.
        const QWidget* origin = area ? area->viewport() : control;
        menu->popup(origin->mapToGlobal(pos));
    });
}

QMenu* Form::popupMenu(const QWidget* control)
{
    return qobject_cast<QMenu*>(control->property(kPopupProperty).value<QObject*>());
}

QWidget* Form::ActiveControl() const
{
    QWidget* f = focusWidget();
    return f && f != this ? f : nullptr;
}

void Form::setActiveControl(QWidget* control)
{
    if (control) {
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QWidget* f = ActiveControl())
        f->clearFocus();
}

bool Form::FormKeyPress(QKeyEvent*)
{
    return false;
}

QAction* Form::addMenuItem(QMenu* menu, const char* name, const QKeySequence& shortcut)
{
    auto* a = new QAction(menu);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(shortcut);
    // The menu shows the key; the form dispatches it (see the class comment).
    a->setShortcutContext(Qt::WidgetShortcut);
    menu->addAction(a);
    return a;
}

void Form::onClick(QAbstractButton* button, std::function<void()> handler)
{
    // Having the form as context ends the connection with it, so a handler that captured the form
    // cannot run after its destruction.
    connect(button, &QAbstractButton::clicked, this, [handler = std::move(handler)] { guard(handler); });
}

void Form::onTriggered(QAction* action, std::function<void()> handler)
{
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { guard(handler); });
}

void Form::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

bool Form::dispatchMenuShortcut(QWidget* target, QKeyEvent* event)
{
    const QKeySequence key = keyOf(event);
    // The innermost menu wins: a key bound in both a grid's menu and the form's triggers the
    // grid's item. The form's own menu is tried last.
    for (QWidget* w = target; w; w = w->parentWidget()) {
        if (QMenu* menu = popupMenu(w)) {
            if (QAction* a = findShortcut(menu, key)) {
                a->trigger();
                return true;
            }
        }
        if (w == this)
            break;
    }
    return false;
}

bool Form::dispatchKey(QWidget* target, QKeyEvent* event)
{
    QPointer<Form> self(this);
    if (dispatchMenuShortcut(target, event))
        return true;
    if (!self || !keyPreview_)
        return false;
    bool swallowed = false;
    // The result is assigned only when FormKeyPress returns, so a handler that throws leaves the
    // key unswallowed.
    guard([&] { swallowed = FormKeyPress(event); });
    return swallowed;
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    // Other objects, such as native window objects, see key presses too, and the cast below is
    // valid only for widgets.
    if (!isKeyOfInterest(event->type()) || !watched->isWidgetType())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    if (target->window() != this)
        return false;
    // The same event offered to a parent of the control that already had it.
    if (event == lastKey_ && lastKeyTarget_ && lastKeyTarget_ != watched && lastKeyTarget_->isWidgetType() &&
        target->isAncestorOf(static_cast<QWidget*>(lastKeyTarget_.data())))
        return false;
    // Stored before dispatching, because a handler may delete the form and members could not be
    // written afterwards. As the event climbs through the parents, the target stays the control
    // that had it first.
    lastKey_ = event;
    lastKeyTarget_ = watched;
    return dispatchKey(target, static_cast<QKeyEvent*>(event));
}

} // namespace station
