/*
 * Keeps a number as the text of a line edit and converts it on demand, so there is no second copy
 * of the value to keep in step. Key presses are classified here, decided by station::numEditKey()
 * and then applied to the widget. Entering the control rewrites the text in fixed notation and
 * selects it; leaving it checks the range and may bring the focus back. Without focus,
 * paintEvent() draws displayText() in place of the stored text.
 */
#include "screens/base/num_edit.h"

#include "data/guard.h"
#include "screens/base/exit_event.h"
#include "screens/base/num_edit_keys.h"
#include "data/number_format.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Focus that moves because another window came up or went away is not the operator leaving the
// control: the exit rules do not run for it.
bool movesWithinWindow(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent)
{
    QLineEdit::setAlignment(alignment_ | Qt::AlignVCenter);
    setText(station::formatFixed(0, decimals_));
}

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    // Vertical flags are dropped: AlignLeft | AlignTop is stored as AlignLeft and the text stays
    // vertically centred.
    alignment_ = alignment & Qt::AlignHorizontal_Mask;
    QLineEdit::setAlignment(alignment_ | Qt::AlignVCenter);
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    const double v = Value();
    decimals_ = qBound(0, decimals, 255);
    // Rewrites the text with the new count. Decimals lost here do not come back: 1.25 taken to 0
    // decimals and then to 2 ends in two zeros.
    setValue(v);
}

void TNumEdit::setShowSeparator(bool on)
{
    showSeparator_ = on;
    update();
}

double TNumEdit::Value() const
{
    return station::numEditValue(text(), station::decimalSeparator());
}

void TNumEdit::setValue(double value)
{
    setText(station::formatFixed(value, decimals_));
    update();
}

QString TNumEdit::displayText() const
{
    const double v = Value();
    return showSeparator_ ? station::formatNumber(v, decimals_) : station::formatFixed(v, decimals_);
}

bool TNumEdit::inRange() const
{
    // Both limits need setting once one is used: a minimum of 5 with the maximum left at 0 lets no
    // number pass. The limits themselves are allowed values.
    if (minValue_ == 0 && maxValue_ == 0)
        return true;
    const double v = Value();
    return v >= minValue_ && v <= maxValue_;
}

void TNumEdit::refuse()
{
    QApplication::beep();
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    using station::NumKey;
    NumKey kind = NumKey::Character;
    QChar typed;
    const int key = event->key();
    // The clipboard shortcuts are tested first because they can look like other keys: Ctrl+C may
    // carry a control character as its text, and Shift+Delete, a Cut shortcut on some platforms,
    // would end in the Delete branch below.
    if (event->matches(QKeySequence::Copy)) {
        kind = NumKey::Copy;
    } else if (event->matches(QKeySequence::Paste)) {
        kind = NumKey::Paste;
    } else if (event->matches(QKeySequence::Cut)) {
        kind = NumKey::Cut;
    } else if (key == Qt::Key_Backspace) {
        kind = NumKey::Backspace;
    } else if (event->text().isEmpty() || key == Qt::Key_Delete || key == Qt::Key_Tab || key == Qt::Key_Backtab ||
               key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        // Moving the caret, deleting forward and the keys the screen handles are not typing.
        QLineEdit::keyPressEvent(event);
        return;
    } else {
        typed = event->text().at(0);
    }

    station::NumEditText now;
    now.text = text();
    now.cursor = cursorPosition();
    // selectionStart() is -1 without a selection; the caret position is used instead, the same
    // form numEditKey() returns, so that the comparison below works.
    now.selStart = hasSelectedText() ? selectionStart() : now.cursor;
    now.selLength = hasSelectedText() ? int(selectedText().size()) : 0;
    const station::NumKeyResult r = station::numEditKey(now, kind, typed, decimals_, station::decimalSeparator());

    if (r.action == station::NumKeyResult::Refuse) {
        event->accept();
        refuse();
        return;
    }
    if (!(r.edit == now)) {
        // setText() moves the caret to the end and clears selection and undo history, so it runs
        // just for a changed text, and caret or selection are set after it.
        if (r.edit.text != now.text)
            setText(r.edit.text);
        if (r.edit.selLength > 0)
            setSelection(r.edit.selStart, r.edit.selLength);
        else
            setCursorPosition(r.edit.cursor);
    }
    if (r.action == station::NumKeyResult::PassOn)
        QLineEdit::keyPressEvent(event);
    else
        event->accept();
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Coming back from another window keeps a half-typed text and its caret as they were.
    if (!movesWithinWindow(event->reason()))
        return;
    setText(station::formatFixed(Value(), decimals_));
    selectAll();
    // The mouse press arrives after this event and would undo the selection, so mousePressEvent()
    // is told to select again.
    selectOnClick_ = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    // The click that brought the focus selects everything, like entering with Tab.
    if (selectOnClick_) {
        selectOnClick_ = false;
        selectAll();
    }
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    selectOnClick_ = false;
    QLineEdit::focusOutEvent(event);
    // The range is not checked on a window change, nor while returningFocus() is true.
    if (!movesWithinWindow(event->reason()) || station::returningFocus())
        return;
    if (!inRange()) {
        station::guard([this] {
            if (OnOutOfRange)
                OnOutOfRange(*this);
            else
                refuse();
        });
        selectAll();
        station::returnFocus(this);
        return;
    }
    update();
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    // text() stays in fixed notation even while the separators are on screen; they are painted and
    // not stored.
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).marginsRemoved(textMargins());
    // One pixel plus the margin away from the edge, as the focused text sits.
    r.adjust(2, 0, -2, 0);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.setFont(font());
    p.drawText(r, int(alignment_ | Qt::AlignVCenter), displayText());
}
