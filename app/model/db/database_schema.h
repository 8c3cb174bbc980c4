#pragma once

#include <QStringList>

namespace SQLite {
class Database;
}

// The schema version this program reads and writes, kept in user_version.
inline constexpr int databaseSchemaVersion = 7;

// Brings an opened database of our schema version or an older one to the
// current schema in one transaction: a new database gets the tables, an older
// one the upgrade steps from its version; a table missing from a file that
// had a version is created again, and is named in the result; then the
// version is stamped. (A file of a newer version is never handed here.)
QStringList migrateSchema(SQLite::Database& database);
