#include "db/database_connection.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <stdexcept>

#include "common/kept_aside.h"
#include "db/database_schema.h"

namespace {

// Beside the database file: its write-ahead journal and that journal's index.
const QString kJournalSuffix = QStringLiteral("-wal");
const QString kJournalIndexSuffix = QStringLiteral("-shm");
// The database file itself, then the files beside it.
const QStringList kFileSuffixes = {QString(), kJournalSuffix, kJournalIndexSuffix};

// The file opened but its content is not sound.
class DamagedDatabase : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

bool isDamage(const SQLite::Exception& error) {
  const int primary = error.getErrorCode() & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void checkIntegrity(SQLite::Database& database) {
  SQLite::Statement check(database, "PRAGMA quick_check");
  while (check.executeStep()) {
    const std::string line = check.getColumn(0).getString();
    if (line != "ok") throw DamagedDatabase(line);
  }
}

void setCheckpointOnClose(SQLite::Database& database, bool checkpoint) {
  database.check(sqlite3_db_config(database.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE,
                                   checkpoint ? 0 : 1, nullptr));
}

// Opened for reading only: a newer program's file, which this one must not change.
OpenedDatabase openNewer(const QString& path, int version, std::chrono::milliseconds busyTimeout) {
  OpenedDatabase opened;
  opened.database = std::make_unique<SQLite::Database>(path.toStdString(),
                                                       SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX,
                                                       static_cast<int>(busyTimeout.count()));
  opened.readOnly = QStringLiteral(
                        "the history database was made by a newer Voxtrail (schema version %1, "
                        "ours is %2)")
                        .arg(version)
                        .arg(databaseSchemaVersion);
  return opened;
}

OpenedDatabase openChecked(const QString& path, std::chrono::milliseconds busyTimeout) {
  // A journal left by a crash may hold the latest contacts. Until the file has
  // passed its check, closing the connection leaves such a journal and the
  // file as they were found: the last connection to close otherwise copies
  // the journal into the file and deletes it, and a damaged file would lose
  // those contacts before it is moved aside. Without a journal found, closing
  // writes nothing and removes the empty one this connection made.
  const bool journalFound = QFile::exists(path + kJournalSuffix);
  // Without SQLite's locks around every call: only the database worker's
  // thread uses the connection.
  auto database = std::make_unique<SQLite::Database>(
      path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX,
      static_cast<int>(busyTimeout.count()));
  setCheckpointOnClose(*database, !journalFound);
  // Checked before anything below can write to the file.
  checkIntegrity(*database);
  const int version = database->execAndGet("PRAGMA user_version").getInt();
  if (version > databaseSchemaVersion) {
    // Closing leaves the file and any journal of it as they were.
    setCheckpointOnClose(*database, false);
    database.reset();
    return openNewer(path, version, busyTimeout);
  }
  setCheckpointOnClose(*database, true);
  // Write-ahead logging, synced at checkpoints rather than at every commit:
  // a crash of the program loses nothing, a power cut at most the latest
  // contacts, and logging a contact stays far below its 2 ms budget.
  database->exec("PRAGMA journal_mode = WAL");
  database->exec("PRAGMA synchronous = NORMAL");
  OpenedDatabase opened;
  opened.recreatedTables = migrateSchema(*database);
  opened.database = std::move(database);
  return opened;
}

// Moves the damaged file and its journal files aside together, under one
// name, so that the kept file opens with its journal and the new database
// starts without it. Nothing is deleted: when one of them cannot be moved,
// those already moved are put back.
QString keepAside(const QString& path, const QString& reason) {
  const QString keptAs = keptAsidePath(path, QDateTime::currentDateTimeUtc());
  QStringList moved;
  for (const QString& suffix : kFileSuffixes) {
    if (!suffix.isEmpty() && !QFile::exists(path + suffix)) continue;
    QFile file(path + suffix);
    if (!file.rename(keptAs + suffix)) {
      for (const QString& back : moved) QFile::rename(keptAs + back, path + back);
      throw std::runtime_error(QStringLiteral("the history database %1 is damaged (%2) and "
                                              "cannot be moved aside: %3")
                                   .arg(path, reason, file.errorString())
                                   .toStdString());
    }
    moved.append(suffix);
  }
  return keptAs;
}

}  // namespace

OpenedDatabase openDatabaseFile(const QString& path, std::chrono::milliseconds busyTimeout) {
  QString damage;
  try {
    return openChecked(path, busyTimeout);
  } catch (const SQLite::Exception& error) {
    if (!isDamage(error)) throw;
    damage = QString::fromUtf8(error.what());
  } catch (const DamagedDatabase& error) {
    damage = QString::fromUtf8(error.what());
  }
  const QString keptAs = keepAside(path, damage);
  OpenedDatabase opened = openChecked(path, busyTimeout);
  opened.keptAside = keptAs;
  opened.damage = damage;
  return opened;
}

std::unique_ptr<SQLite::Database> openMemoryDatabase() {
  auto database =
      std::make_unique<SQLite::Database>(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  migrateSchema(*database);
  return database;
}
