#pragma once

#include <qcoro/qcorotask.h>

#include "common/scheduler.h"

// Awaits `work` for at most `limit`: true when it finished in time, false when
// the limit passed first. An error of work that finished in time is rethrown.
// Work past its limit is abandoned, not cancelled: it goes on in the background.
QCoro::Task<bool> completesWithin(QCoro::Task<> work, Milliseconds limit, Scheduler& scheduler);
