#pragma once

class QAbstractItemView;
class QKeyEvent;
class QWidget;

namespace station {

class Form;

// The Enter key on the station's screens: it moves on to the next control, as Tab does. In a grid
// it moves the selected column one to the right (wrapping to the first) and goes on to the grid;
// in a memo it is a new line.
enum class EnterRule
{
    Screen, // memos keep Enter
    Filter  // memos move on too; a failure moving the focus is ignored
};

bool isEnterKey(const QKeyEvent* event);
bool isGrid(const QWidget* w);
bool isMemo(const QWidget* w);

// Returns true when the key is swallowed.
bool enterKeyPress(Form& form, QKeyEvent* event, EnterRule rule);

// The next visible column of the grid's current row, the first after the last.
void moveToNextColumn(QAbstractItemView* grid);

} // namespace station
