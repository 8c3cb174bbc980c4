#pragma once

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>

// Starts nobody-awaits work. An error escaping `task` would otherwise vanish
// with the dropped task; here it goes to the uncaught-error handler.
void fireAndForget(QCoro::Task<> task);

// Receives every error that escapes fire-and-forget work. By default it is
// logged at fatal level as "Uncaught asynchronous error" (tag "crash").
using UncaughtAsyncErrorHandler = std::function<void(const std::exception_ptr& error)>;
void setUncaughtAsyncErrorHandler(UncaughtAsyncErrorHandler handler);
void reportUncaughtAsyncError(const std::exception_ptr& error);
