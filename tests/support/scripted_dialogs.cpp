/*
 * Answers dialogs from a queue while the object lives, then restores the previous responder. Tests
 * queue answers before triggering the dialogs; requests consume them in order, whatever their
 * kind.
 */
#include "support/scripted_dialogs.h"

#include <QDialog>

ScriptedDialogs::ScriptedDialogs()
{
    previous_ = dialogs::setResponder([this](const dialogs::Request& r) { return respond(r); });
}

ScriptedDialogs::~ScriptedDialogs()
{
    dialogs::setResponder(std::move(previous_));
}

void ScriptedDialogs::answer(dialogs::Button button)
{
    queue_.push_back([button](const dialogs::Request&) {
        dialogs::Answer a;
        a.button = button;
        return a;
    });
}

void ScriptedDialogs::answerInput(const QString& value)
{
    queue_.push_back([value](const dialogs::Request&) {
        dialogs::Answer a;
        a.button = dialogs::Button::Ok;
        a.value = value;
        return a;
    });
}

void ScriptedDialogs::cancelInput()
{
    answer(dialogs::Button::Cancel);
}

void ScriptedDialogs::answerScreen(std::function<int(QDialog&)> handler)
{
    // The handler runs when the request arrives, not when queued, and can work the live dialog. A
    // request without a dialog gives result 0.
    queue_.push_back([handler](const dialogs::Request& r) {
        dialogs::Answer a;
        a.result = r.dialog ? handler(*r.dialog) : 0;
        return a;
    });
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const dialogs::Request& r : requests_)
        if (r.kind != dialogs::Kind::ModalScreen)
            out << r.text;
    return out;
}

void ScriptedDialogs::clear()
{
    queue_.clear();
    requests_.clear();
    unexpected_ = 0;
}

dialogs::Answer ScriptedDialogs::respond(const dialogs::Request& req)
{
    requests_.append(req);
    if (!queue_.empty()) {
        // Removed from the queue before it runs, so a dialog opened by the handler takes the
        // following answer.
        auto next = std::move(queue_.front());
        queue_.pop_front();
        return next(req);
    }
    // With no answer queued, the request is counted and still answered so the caller can continue:
    // input is cancelled; otherwise Ok wins over Cancel, and No is the last resort.
    ++unexpected_;
    dialogs::Answer a;
    if (req.kind == dialogs::Kind::Input)
        a.button = dialogs::Button::Cancel;
    else if (req.buttons.testFlag(dialogs::Button::Ok))
        a.button = dialogs::Button::Ok;
    else if (req.buttons.testFlag(dialogs::Button::Cancel))
        a.button = dialogs::Button::Cancel;
    else
        a.button = dialogs::Button::No;
    return a;
}
