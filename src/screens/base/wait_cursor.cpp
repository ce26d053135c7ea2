/*
 * Pushes an override cursor when constructed and pops it when destroyed, so scopes can nest.
 */
#include "screens/base/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace station {

WaitCursor::WaitCursor(Qt::CursorShape shape)
{
    QGuiApplication::setOverrideCursor(QCursor(shape));
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace station
