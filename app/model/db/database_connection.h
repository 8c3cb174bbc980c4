#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>

namespace SQLite {
class Database;
}

struct OpenedDatabase {
  std::unique_ptr<SQLite::Database> database;
  // Where a damaged file that stood at the path was kept; a new database took its place.
  std::optional<QString> keptAside;
  // What was wrong with the kept file.
  QString damage;
  // Why the file is opened for reading only: a newer schema than ours.
  std::optional<QString> readOnly;
  // Tables the file lacked, created again empty.
  QStringList recreatedTables;
};

// Runs on the database's own thread, so it logs nothing itself.
//
// Opens the database file at `path` (created when missing) at the current
// schema. A lock held by another connection is waited for up to
// `busyTimeout`, here and in every later statement. A file that is not a
// database, or fails the quick integrity check, is never written to: it is
// moved aside with its journal files and a new database is created at `path`.
// A file of a newer schema version is opened for reading only and nothing of
// it is changed; a table missing from a file of our version or an older one
// is created again. Any other failure (a read-only file, a lock held longer than the timeout)
// throws the database's error.
OpenedDatabase openDatabaseFile(const QString& path, std::chrono::milliseconds busyTimeout);

// An empty database in memory at the current schema.
std::unique_ptr<SQLite::Database> openMemoryDatabase();
