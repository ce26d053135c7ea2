#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// A control's exit event: it runs when the focus leaves the control for another control of the
// same window (not when another window comes up). When it fails, the error is reported and the
// focus goes back to the control, as a failed validation keeps the operator in the field.
namespace station {

class ExitEvent : public QObject
{
    Q_OBJECT
public:
    // Installs (or replaces) the exit event of a control; the event object belongs to the control.
    static ExitEvent* install(QWidget* control, std::function<void()> handler);
    // The control's exit event, or nullptr.
    static ExitEvent* of(const QWidget* control);

    // A detached event does not run on focus changes (run() still runs it).
    void setAttached(bool attached) { attached_ = attached; }
    bool attached() const { return attached_; }

    // Runs the handler; a failure is passed on to the caller.
    void run();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ExitEvent(QWidget* control, std::function<void()> handler);

    QPointer<QWidget> control_;
    std::function<void()> handler_;
    bool attached_ = true;
};

// Puts the focus back on a control from a focus-out handler. While it does, the focus-out that
// this causes on the control that had just received the focus runs no exit rule of its own, so
// two controls refusing the exit cannot pull the focus back and forth.
void returnFocus(QWidget* control);
bool returningFocus();

} // namespace station
