#include "db/database_schema.h"

#include <SQLiteCpp/Database.h>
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

// Emptying the prefix cache makes the DXCC lookup reload its built-in table,
// which is how a new edition of that table reaches existing installs.
void clearPrefixCache(SQLite::Database& database) {
  database.exec("DELETE FROM prefix_table");
}

// Version 1 had prefix_table without zones and qso_table; version 2 added
// event_log_table, version 3 the zones; versions 4, 5 and 6 changed only the
// DXCC data (6 added the whole-call keys); version 7 added run_table. Every
// upgrade empties the cache.
void upgrade(SQLite::Database& database, int from) {
  if (from < 2) {
    database.exec(createEventLogTable);
  }
  // Missing before version 7; a file of a later version keeps its own.
  database.exec(createRunTable);
  if (from < 3) {
    database.exec("ALTER TABLE prefix_table ADD COLUMN cqz INTEGER");
    database.exec("ALTER TABLE prefix_table ADD COLUMN ituz INTEGER");
  }
  if (from < databaseSchemaVersion) {
    clearPrefixCache(database);
  }
}

}  // namespace

void migrateSchema(SQLite::Database& database) {
  // Immediate: the write lock is taken (or waited for) before the version is
  // read, so that another connection holding it makes this wait rather than
  // fail at once when the version is written.
  SQLite::Transaction transaction(database, SQLite::TransactionBehavior::IMMEDIATE);
  const int version = database.execAndGet("PRAGMA user_version").getInt();
  if (version == 0) {
    database.exec(createPrefixTable);
    database.exec(createQsoTable);
    database.exec(createEventLogTable);
    database.exec(createRunTable);
  } else if (version != databaseSchemaVersion) {
    upgrade(database, version);
  }
  database.exec("PRAGMA user_version = " + std::to_string(databaseSchemaVersion));
  transaction.commit();
}
