/*
 * Sends each message box, input box and modal dialog to the installed responder if there is one,
 * and otherwise to the Qt widgets. The shorthand functions and question all end in message, which
 * checks the deferral depth first, then the responder, and only then builds a QMessageBox. The
 * responder, the queue, the depth and the count of open boxes are static state without locking, so
 * calls belong on the GUI thread. When the last DeferMessages goes, its destructor feeds the queue
 * back through message.
 */
#include "screens/base/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace dialogs {

namespace {

Responder& responder()
{
    static Responder r;
    return r;
}

struct Waiting
{
    QString text;
    Icon icon;
    QString title;
};

// Message and input boxes waiting for the operator now.
int& openMessages()
{
    static int open = 0;
    return open;
}

// Ties the count to a scope, so messageOpen is right again even when a responder throws. A copy
// would decrement without having incremented, hence the deleted copy operations.
struct OpenMessage
{
    OpenMessage() { ++openMessages(); }
    ~OpenMessage() { --openMessages(); }
    OpenMessage(const OpenMessage&) = delete;
    OpenMessage& operator=(const OpenMessage&) = delete;
};

// A depth rather than a flag, because scopes may nest: two of them take it through 1, 2, 1, 0, and
// the queue is shown only at 0.
int& deferDepth()
{
    static int depth = 0;
    return depth;
}

QList<Waiting>& waiting()
{
    static QList<Waiting> w;
    return w;
}

QMessageBox::Icon toQt(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonMap
{
    Button ours;
    QMessageBox::StandardButton qt;
    // Source text only; message translates it each time a box is built, so a language change shows
    // in the next box.
    const char* caption;
};

// Captions in the station's language (Portuguese source, translated with the rest).
const ButtonMap kButtons[] = {
    {Button::Ok, QMessageBox::Ok, QT_TRANSLATE_NOOP("dialogs", "OK")},
    {Button::Yes, QMessageBox::Yes, QT_TRANSLATE_NOOP("dialogs", "&Sim")},
    {Button::No, QMessageBox::No, QT_TRANSLATE_NOOP("dialogs", "&Não")},
    {Button::Cancel, QMessageBox::Cancel, QT_TRANSLATE_NOOP("dialogs", "Cancelar")},
    {Button::Abort, QMessageBox::Abort, QT_TRANSLATE_NOOP("dialogs", "&Abortar")},
    {Button::Retry, QMessageBox::Retry, QT_TRANSLATE_NOOP("dialogs", "&Repetir")},
    {Button::Ignore, QMessageBox::Ignore, QT_TRANSLATE_NOOP("dialogs", "&Ignorar")},
};

QString defaultTitle(Icon icon)
{
    switch (icon) {
    case Icon::Warning:
        return QCoreApplication::translate("dialogs", "Aviso");
    case Icon::Error:
        return QCoreApplication::translate("dialogs", "Erro");
    case Icon::Question:
        return QCoreApplication::translate("dialogs", "Confirmação");
    case Icon::Information:
        return QCoreApplication::translate("dialogs", "Informação");
    case Icon::None:
        break;
    }
    return QApplication::applicationDisplayName();
}

// What closing the box without a button means.
Button escapeAnswer(Buttons buttons)
{
    // The order is the preference: Yes with No gives No, Ok with Cancel gives Cancel, and a lone
    // Ok gives Ok. Retry with Ignore matches nothing and gives None.
    for (Button b : {Button::Cancel, Button::No, Button::Abort, Button::Ok})
        if (buttons.testFlag(b))
            return b;
    return Button::None;
}

} // namespace

Responder setResponder(Responder r)
{
    Responder previous = std::move(responder());
    responder() = std::move(r);
    return previous;
}

bool hasResponder()
{
    return bool(responder());
}

QWidget* activeWindow()
{
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

Button message(const QString& text, Icon icon, Buttons buttons, const QString& title, Button defaultButton)
{
    // Only a lone OK can wait, since its answer is known beforehand; the caller gets Ok before the
    // operator has seen the text.
    if (deferDepth() > 0 && buttons == Buttons(Button::Ok)) {
        waiting().append({text, icon, title});
        return Button::Ok;
    }
    const QString caption = title.isEmpty() ? defaultTitle(icon) : title;
    const OpenMessage open;
    if (responder()) {
        Request req;
        req.kind = Kind::Message;
        req.title = caption;
        req.text = text;
        req.icon = icon;
        req.buttons = buttons;
        req.defaultButton = defaultButton;
        return responder()(req).button;
    }
    // Messages written for the old platform break lines with a lone CR; Qt wants LF.
    QString shown = text;
    // CR LF pairs go first: replacing single CRs first would turn one break into two. The
    // responder above receives the text unconverted.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(toQt(icon), caption, shown, QMessageBox::NoButton, activeWindow());
    for (const ButtonMap& m : kButtons) {
        if (!buttons.testFlag(m.ours))
            continue;
        QPushButton* b = box.addButton(m.qt);
        b->setText(QCoreApplication::translate("dialogs", m.caption));
        if (m.ours == defaultButton)
            box.setDefaultButton(b);
    }
    box.exec();
    // With no clicked button this is NoButton, which matches no row of the table, so escapeAnswer
    // decides.
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (const ButtonMap& m : kButtons)
        if (m.qt == pressed)
            return m.ours;
    return escapeAnswer(buttons);
}

bool messageOpen()
{
    return openMessages() > 0;
}

void information(const QString& text, const QString& title)
{
    message(text, Icon::Information, Button::Ok, title);
}

void warning(const QString& text, const QString& title)
{
    message(text, Icon::Warning, Button::Ok, title);
}

void error(const QString& text, const QString& title)
{
    message(text, Icon::Error, Button::Ok, title);
}

DeferMessages::DeferMessages()
{
    ++deferDepth();
}

DeferMessages::~DeferMessages()
{
    if (--deferDepth() > 0)
        return;
    // Emptied before the first box opens, because a box runs an event loop in which other code may
    // defer again; such messages land in the new list, not in the one being walked. The depth is
    // already 0, so message shows these instead of queueing them again.
    const QList<Waiting> mostrar = std::exchange(waiting(), {});
    for (const Waiting& w : mostrar) {
        // Besides sparing the remaining messages, the catch keeps an exception from leaving a
        // destructor, which would end the program.
        try {
            message(w.text, w.icon, Button::Ok, w.title);
        } catch (...) {
            // A message that cannot be shown must not take the others with it.
        }
    }
}

Button question(const QString& text, Buttons buttons, const QString& title, Button defaultButton)
{
    return message(text, Icon::Question, buttons, title, defaultButton);
}

// An empty text confirmed with OK comes back as an empty string, so callers can tell it from a
// cancel, which gives nullopt.
std::optional<QString> input(const QString& title, const QString& prompt, const QString& value)
{
    const OpenMessage open;
    if (responder()) {
        Request req;
        req.kind = Kind::Input;
        req.title = title;
        req.text = prompt;
        req.value = value;
        req.buttons = Buttons(Button::Ok) | Button::Cancel;
        const Answer a = responder()(req);
        if (a.button != Button::Ok)
            return std::nullopt;
        return a.value;
    }
    bool ok = false;
    const QString text = QInputDialog::getText(activeWindow(), title, prompt, QLineEdit::Normal, value, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

int exec(QDialog& dialog)
{
    if (responder()) {
        Request req;
        req.kind = Kind::ModalScreen;
        req.title = dialog.windowTitle();
        req.dialog = &dialog;
        const int result = responder()(req).result;
        // Makes dialog.result() agree with the returned code. It does not call done, so accept and
        // reject overrides run only if the responder calls them.
        dialog.setResult(result);
        return result;
    }
    return dialog.exec();
}

} // namespace dialogs
