#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <functional>

#include "common/scheduler.h"

using ExitCleanupStep = std::function<QCoro::Task<>()>;
// Told the name of a clean-up step that failed or ran out of time, and why.
using ExitCleanupFailure = std::function<void(const QString& name, const QString& error)>;

// The clean-up before the process ends, each step bounded so that a hanging
// one cannot hold the exit: "run stop" (1 s, when there is a run to stop),
// "audio deinit" (2 s), then "log flush" (1.5 s). A step that fails or
// overruns is reported and the next one still runs.
QCoro::Task<> runBoundedExitCleanup(ExitCleanupStep stopRun, ExitCleanupStep deinitAudio,
                                    ExitCleanupFailure onFailure,
                                    Scheduler& scheduler = Scheduler::real());
// The clean-up with no run to stop.
QCoro::Task<> runBoundedExitCleanup(ExitCleanupStep deinitAudio, ExitCleanupFailure onFailure,
                                    Scheduler& scheduler = Scheduler::real());
