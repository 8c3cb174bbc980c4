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

const QStringList kJournalSuffixes = {QStringLiteral("-wal"), QStringLiteral("-shm")};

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

std::unique_ptr<SQLite::Database> openChecked(const QString& path,
                                              std::chrono::milliseconds busyTimeout) {
  // Without SQLite's locks around every call: only the database worker's
  // thread uses the connection.
  auto database = std::make_unique<SQLite::Database>(
      path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX,
      static_cast<int>(busyTimeout.count()));
  // Write-ahead logging, synced at checkpoints rather than at every commit:
  // a crash of the program loses nothing, a power cut at most the latest
  // contacts, and logging a contact stays far below its 2 ms budget.
  database->exec("PRAGMA journal_mode = WAL");
  database->exec("PRAGMA synchronous = NORMAL");
  checkIntegrity(*database);
  migrateSchema(*database);
  return database;
}

// Moves the damaged file and its journal files aside; nothing is deleted.
QString keepAside(const QString& path, const QString& reason) {
  const QString keptAs = keptAsidePath(path, QDateTime::currentDateTimeUtc());
  QFile file(path);
  if (!file.rename(keptAs)) {
    throw std::runtime_error(QStringLiteral("the history database %1 is damaged (%2) and cannot "
                                            "be moved aside: %3")
                                 .arg(path, reason, file.errorString())
                                 .toStdString());
  }
  for (const QString& suffix : kJournalSuffixes) {
    if (QFile::exists(path + suffix)) QFile::rename(path + suffix, keptAs + suffix);
  }
  return keptAs;
}

}  // namespace

OpenedDatabase openDatabaseFile(const QString& path, std::chrono::milliseconds busyTimeout) {
  QString damage;
  try {
    return {openChecked(path, busyTimeout), std::nullopt, QString()};
  } catch (const SQLite::Exception& error) {
    if (!isDamage(error)) throw;
    damage = QString::fromUtf8(error.what());
  } catch (const DamagedDatabase& error) {
    damage = QString::fromUtf8(error.what());
  }
  const QString keptAs = keepAside(path, damage);
  return {openChecked(path, busyTimeout), keptAs, damage};
}

std::unique_ptr<SQLite::Database> openMemoryDatabase() {
  auto database =
      std::make_unique<SQLite::Database>(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  migrateSchema(*database);
  return database;
}
