/*
 * Decides what Enter does from the control that has the focus. enterKeyPress tests for a grid
 * first, so the rule matters only for memos, for a missing focus and for a failing focus move. A
 * false result lets the key travel on to the control.
 */
#include "screens/base/enter_key.h"

#include "screens/base/form.h"
#include "screens/base/log.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

namespace station {

bool isEnterKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool isGrid(const QWidget* w)
{
    return qobject_cast<const QTableView*>(w) != nullptr;
}

bool isMemo(const QWidget* w)
{
    return qobject_cast<const QTextEdit*>(w) != nullptr || qobject_cast<const QPlainTextEdit*>(w) != nullptr;
}

void moveToNextColumn(QAbstractItemView* grid)
{
    auto* table = qobject_cast<QTableView*>(grid);
    if (!table || !table->model())
        return;
    const QHeaderView* header = table->horizontalHeader();
    QList<int> columns; // logical indexes in the order shown
    // Walks visual positions because the operator may see the columns in another order than the
    // model's; hidden ones are left out.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            columns.append(logical);
    }
    if (columns.isEmpty())
        return;
    QModelIndex current = table->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    if (row >= table->model()->rowCount())
        return;
    // Shown order 2, 0, 3 with column 3 current gives at = 2, and (2 + 1) % 3 = 0 wraps to column
    // 2. Without a current cell, at is -1 and the first shown column is taken.
    const qsizetype at = current.isValid() ? columns.indexOf(current.column()) : -1;
    const int next = columns[(at + 1) % columns.size()];
    table->setCurrentIndex(table->model()->index(row, next));
}

bool enterKeyPress(Form& form, QKeyEvent* event, EnterRule rule)
{
    if (!isEnterKey(event))
        return false;
    QWidget* focused = form.ActiveControl();
    if (isGrid(focused)) {
        moveToNextColumn(static_cast<QAbstractItemView*>(focused));
        return false;
    }
    if (rule == EnterRule::Screen) {
        if (isMemo(focused))
            return false;
        form.selectNext();
        return true;
    }
    if (!focused)
        return false;
    try {
        form.selectNext();
    } catch (const std::exception& e) {
        qCInfo(lcScreens).noquote() << "Enter could not move the focus:" << QString::fromUtf8(e.what());
    }
    return true;
}

} // namespace station
