#pragma once

namespace SQLite {
class Database;
}

// The schema version this program reads and writes, kept in user_version.
inline constexpr int databaseSchemaVersion = 7;

// Brings an opened database to the current schema in one transaction: a new
// database gets the tables, an older one the upgrade steps from its version, a
// later one none; then the version is stamped.
void migrateSchema(SQLite::Database& database);
