#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

// Every message, question and input box of the station, and every modal screen it shows, goes
// through this service. Behind it are the standard Qt dialogs; tests install a responder that
// reads each request and answers it, so that no test ever waits on a real modal box.
namespace dialogs {

enum class Icon
{
    None,
    Information,
    Warning,
    Error,
    Question,
};

enum class Button
{
    None = 0,
    Ok = 0x1,
    Cancel = 0x2,
    Yes = 0x4,
    No = 0x8,
    Abort = 0x10,
    Retry = 0x20,
    Ignore = 0x40,
};
Q_DECLARE_FLAGS(Buttons, Button)

enum class Kind
{
    Message,    // a message box: text, icon, buttons
    Input,      // an input box: title, prompt, value
    ModalScreen // a screen of ours shown modally (dialog points at it)
};

struct Request
{
    Kind kind = Kind::Message;
    QString title;
    QString text; // the message, or the input box's prompt
    Icon icon = Icon::None;
    Buttons buttons = Button::Ok;
    Button defaultButton = Button::None;
    QString value;             // input box: the initial value
    QDialog* dialog = nullptr; // modal screen: the dialog to answer (fill it, then return a result)
};

struct Answer
{
    Button button = Button::Ok; // message boxes; Ok/Cancel for input boxes
    QString value;              // input boxes
    int result = 0;             // modal screens: the dialog's result code
};

using Responder = std::function<Answer(const Request&)>;

// Installs the responder that answers instead of the real dialogs (tests); returns the previous
// one. An empty responder brings back the real dialogs.
Responder setResponder(Responder responder);
bool hasResponder();

// A message box. Returns the button pressed (Cancel/No when closed without one).
Button message(const QString& text, Icon icon, Buttons buttons = Button::Ok, const QString& title = {},
               Button defaultButton = Button::None);
void information(const QString& text, const QString& title = {});
void warning(const QString& text, const QString& title = {});
void error(const QString& text, const QString& title = {});
Button question(const QString& text, Buttons buttons = Buttons(Button::Yes) | Button::No, const QString& title = {},
                Button defaultButton = Button::None);

// An input box; nothing when the operator cancels.
std::optional<QString> input(const QString& title, const QString& prompt, const QString& value = {});

// A message or input box waits for the operator's answer.
bool messageOpen();

// Shows one of our dialogs modally (QDialog::exec) and returns its result code.
int exec(QDialog& dialog);

// The window modal dialogs belong to.
QWidget* activeWindow();

// While one lives, a message that only informs (its OK button alone) waits, and the waiting ones
// are shown in order when the last one goes: a step that holds a transaction and its locks shows
// nothing meanwhile. A question needs its answer at once and is shown as usual.
class DeferMessages
{
public:
    DeferMessages();
    ~DeferMessages();
    DeferMessages(const DeferMessages&) = delete;
    DeferMessages& operator=(const DeferMessages&) = delete;
};

} // namespace dialogs

Q_DECLARE_OPERATORS_FOR_FLAGS(dialogs::Buttons)
