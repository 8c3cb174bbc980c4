#pragma once

#include <qcoro/qcorotask.h>

#include "settings/app_settings.h"

class AppDatabase;
class DxccManager;

// Looks for a run that a crash or a kill cut short before it could end, and
// puts its review in the session history with the end reason "interrupted":
// its QSOs and events are already in the database, so it can be replayed.
// The run counts as ended at its last QSO or event. A database that cannot
// be read gives a review without QSOs, which is logged.
QCoro::Task<> recoverInterruptedRun(AppSettings settings, AppDatabase& database,
                                    DxccManager& dxccManager);
