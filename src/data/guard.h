#pragma once

#include <QString>

#include <exception>
#include <functional>

// No exception may cross Qt's event loop. Every handler the station installs on a Qt signal or
// event runs its body through guard(): a failure ends the handler and reaches the installed error
// handler (the error dialog once DBSync ran); a SilentAbort ends it without a word.
namespace station {

using ErrorHandler = std::function<void(const std::exception& error)>;

// Installs the handler of every unhandled error; returns the previous one. Without one, errors
// are logged.
ErrorHandler setErrorHandler(ErrorHandler handler);

// Reports an error to the installed handler; a second failure inside the handler is only logged.
void reportError(const std::exception& error);

// Runs body; returns false when it failed (the failure has been reported).
bool guard(const std::function<void()>& body);

} // namespace station
