#pragma once

#include <QString>
#include <optional>

#include "crash_reporting/crash_report.h"

// What a crash leaves for the next start. A process that dies of SIGSEGV,
// SIGABRT, SIGILL, SIGBUS or SIGFPE cannot show anything any more: its signal
// handler, with nothing but async-signal-safe calls, writes a small record
// (the signal, the time, the program's version and the raw stack) into the
// log folder and then lets the process die as it would have. The next start
// reads the newest record nobody has seen and shows it as a crash report.

// Installs the handlers; records go into `folder` ("crash-<time>-<pid>.record").
// Once per process; the stack of a record is only as good as the program's
// symbols.
void installCrashRecorder(const QString& folder, const QString& version);

// Records an error that ends the process before it aborts (an exception
// nobody caught): the record names `type` and `text` instead of SIGABRT.
void recordFatalError(const QString& type, const QString& text);

// The newest record in `folder` that has not been seen, as a report without
// the machine's parameters; every unseen record is marked seen (renamed with
// ".seen" after it). None when there is none.
std::optional<CrashReport> takeUnseenCrashRecord(const QString& folder);
