#pragma once

#include "screens/base/dialogs.h"

#include <QList>

#include <deque>
#include <functional>

// Answers the station's dialogs during a test: records every request and answers from a queue
// of scripted answers. A request with no answer left gets the default (OK / Cancel / result 0)
// and counts as unexpected, so a test can assert that nothing unexpected was shown.
class ScriptedDialogs
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Queue answers, in the order the dialogs will come.
    void answer(dialogs::Button button);
    void answerInput(const QString& value); // OK with this value
    void cancelInput();
    // A modal screen: the function gets the dialog (fill it, click its buttons) and returns the result.
    void answerScreen(std::function<int(QDialog&)> handler);

    const QList<dialogs::Request>& requests() const { return requests_; }
    QStringList texts() const; // the text of every message shown, in order
    int unexpected() const { return unexpected_; }
    void clear();

private:
    dialogs::Answer respond(const dialogs::Request& req);

    std::deque<std::function<dialogs::Answer(const dialogs::Request&)>> queue_;
    QList<dialogs::Request> requests_;
    int unexpected_ = 0;
    dialogs::Responder previous_;
};
