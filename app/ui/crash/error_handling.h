#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <exception>
#include <optional>

#include "crash_reporting/crash_report.h"

class QEvent;
class QObject;
class QWidget;

// Sets up the crash capture over the program's window: shipped builds open
// the crash page, whose "Send report" files the report in the issue tracker
// configured in "crash_reporter.json"; development builds log confirmed
// reports. From then on uncaught asynchronous errors, exceptions that escape
// an event handler and std::terminate reach it, and a crash that kills the
// process leaves a record for the next start. Logs "error handling ready".
QCoro::Task<> initErrorHandling(QWidget* window);

// Hands a caught error to the crash capture; nothing before it is set up.
void captureError(const std::exception_ptr& error,
                  const std::optional<QString>& toolkitDetails = std::nullopt);

// Called inside the handler that caught an exception escaping the delivery
// of `event` to `receiver`.
void captureEscapedEventError(QObject* receiver, QEvent* event);

// Opens the crash page for the newest crash record the previous processes
// left and nobody has seen yet, if any.
void showUnseenCrashRecord();
