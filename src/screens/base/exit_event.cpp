/*
 * Runs a handler when a control loses the focus, using an event filter that the control owns and a
 * dynamic property through which it is found again. A failed handler sends the focus back through
 * returnFocus, whose flag is shared by all exit events and silences them meanwhile.
 */
#include "screens/base/exit_event.h"

#include "data/guard.h"

#include <QFocusEvent>
#include <QWidget>

namespace station {

namespace {
bool g_returningFocus = false;
const char kProperty[] = "station_exitEvent";
} // namespace

ExitEvent::ExitEvent(QWidget* control, std::function<void()> handler)
    : QObject(control), control_(control), handler_(std::move(handler))
{
    control->installEventFilter(this);
}

ExitEvent* ExitEvent::install(QWidget* control, std::function<void()> handler)
{
    // Replacing the handler in place keeps a single filter per control and leaves its attached
    // state as it was.
    if (ExitEvent* existing = of(control)) {
        existing->handler_ = std::move(handler);
        return existing;
    }
    auto* e = new ExitEvent(control, std::move(handler));
    control->setProperty(kProperty, QVariant::fromValue(static_cast<QObject*>(e)));
    return e;
}

ExitEvent* ExitEvent::of(const QWidget* control)
{
    if (!control)
        return nullptr;
    return qobject_cast<ExitEvent*>(control->property(kProperty).value<QObject*>());
}

void ExitEvent::run()
{
    if (handler_)
        handler_();
}

bool ExitEvent::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != control_ || event->type() != QEvent::FocusOut || !attached_ || returningFocus())
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    // The handler may delete the control and, with it, this object, so what follows relies on a
    // local guarded pointer instead of members.
    QPointer<QWidget> control = control_;
    if (!guard([this] { run(); }) && control && control->isVisible() && control->isEnabled())
        returnFocus(control);
    return false;
}

void returnFocus(QWidget* control)
{
    if (!control)
        return;
    // Restoring the former value keeps the flag set until the outermost of nested calls ends.
    const bool was = g_returningFocus;
    g_returningFocus = true;
    control->setFocus(Qt::OtherFocusReason);
    g_returningFocus = was;
}

bool returningFocus()
{
    return g_returningFocus;
}

} // namespace station
