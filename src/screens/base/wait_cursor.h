#pragma once

#include <Qt>

// The hourglass while a statement runs; given back when the scope ends, also by an exception.
namespace station {

class WaitCursor
{
public:
    explicit WaitCursor(Qt::CursorShape shape = Qt::WaitCursor);
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace station
