#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <optional>

class AppDatabase;

// Opens the application's database at start-up. A damaged file is kept aside
// and replaced by a new database; a database that cannot be used at all (a
// read-only file, a lock held past the busy timeout) is given up for the rest
// of the process, and runs go on with a history in memory. The result is what
// the operator should be told, absent when all went well.
QCoro::Task<std::optional<QString>> openApplicationDatabase(AppDatabase& database);
