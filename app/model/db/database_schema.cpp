#include "db/database_schema.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <string>

namespace {

const char* const createPrefixTable =
    "CREATE TABLE IF NOT EXISTS prefix_table ("
    "id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
    "call TEXT NOT NULL, "
    "dxcc_id INTEGER NOT NULL, "
    "continent TEXT NOT NULL, "
    "cqz INTEGER, "
    "ituz INTEGER)";

const char* const createQsoTable =
    "CREATE TABLE IF NOT EXISTS qso_table ("
    "id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
    "utc_in_seconds INTEGER NOT NULL, "
    "run_id TEXT NOT NULL, "
    "station_callsign TEXT NOT NULL, "
    "callsign TEXT NOT NULL, "
    "callsign_correct TEXT NOT NULL, "
    "exchange TEXT NOT NULL, "
    "exchange_correct TEXT NOT NULL)";

const char* const createEventLogTable =
    "CREATE TABLE IF NOT EXISTS event_log_table ("
    "id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
    "run_id TEXT NOT NULL, "
    "elapsed_ms INTEGER NOT NULL, "
    "event_type TEXT NOT NULL, "
    "payload TEXT NOT NULL, "
    "created_at_utc INTEGER NOT NULL)";

const char* const createRunTable =
    "CREATE TABLE IF NOT EXISTS run_table ("
    "id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
    "run_id TEXT NOT NULL, "
    "review TEXT NOT NULL, "
    "station_callsign TEXT NOT NULL, "
    "station_exchange TEXT NOT NULL)";

// A run's contacts and events are read by their run, in a table that keeps
// every run: without these the reads scan the whole history. Older programs
// ignore them.
const char* const createRunIndexes =
    "CREATE INDEX IF NOT EXISTS qso_table_run_id ON qso_table (run_id);"
    "CREATE INDEX IF NOT EXISTS event_log_table_run_id ON event_log_table (run_id)";

// Emptying the prefix cache makes the DXCC lookup reload its built-in table,
// which is how a new edition of that table reaches existing installs.
void clearPrefixCache(SQLite::Database& database) {
  database.exec("DELETE FROM prefix_table");
}

struct Table {
  const char* name;
  const char* create;
  // The first version that had it; an older file lacks it by design.
  int since;
};

const Table kTables[] = {
    {"prefix_table", createPrefixTable, 1},
    {"qso_table", createQsoTable, 1},
    {"event_log_table", createEventLogTable, 2},
    {"run_table", createRunTable, 7},
};

bool hasTable(SQLite::Database& database, const char* name) {
  SQLite::Statement query(database,
                          "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?");
  query.bind(1, name);
  query.executeStep();
  return query.getColumn(0).getInt() > 0;
}

// Creates the tables the file lacks, at their current form, and names those
// it should have had at its version `from`.
QStringList createMissingTables(SQLite::Database& database, int from) {
  QStringList recreated;
  for (const Table& table : kTables) {
    if (hasTable(database, table.name)) continue;
    database.exec(table.create);
    if (from >= table.since) recreated.append(QString::fromLatin1(table.name));
  }
  return recreated;
}

// Version 1 had prefix_table without zones and qso_table; version 2 added
// event_log_table, version 3 the zones; versions 4, 5 and 6 changed only the
// DXCC data (6 added the whole-call keys); version 7 added run_table. Every
// upgrade empties the cache. A table made just now already has its current
// columns.
void upgrade(SQLite::Database& database, int from, bool prefixTableRecreated) {
  if (from < 3 && !prefixTableRecreated) {
    database.exec("ALTER TABLE prefix_table ADD COLUMN cqz INTEGER");
    database.exec("ALTER TABLE prefix_table ADD COLUMN ituz INTEGER");
  }
  if (from < databaseSchemaVersion) {
    clearPrefixCache(database);
  }
}

}  // namespace

QStringList migrateSchema(SQLite::Database& database) {
  // Immediate: the write lock is taken (or waited for) before the version is
  // read, so that another connection holding it makes this wait rather than
  // fail at once when the version is written.
  SQLite::Transaction transaction(database, SQLite::TransactionBehavior::IMMEDIATE);
  const int version = database.execAndGet("PRAGMA user_version").getInt();
  const bool prefixTableMissing = !hasTable(database, "prefix_table");
  const QStringList recreated = createMissingTables(database, version);
  database.exec(createRunIndexes);
  if (version != 0 && version != databaseSchemaVersion) {
    upgrade(database, version, prefixTableMissing);
  }
  database.exec("PRAGMA user_version = " + std::to_string(databaseSchemaVersion));
  transaction.commit();
  return recreated;
}
