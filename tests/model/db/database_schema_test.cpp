#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "common/await_task.h"
#include "db/app_database.h"
#include "model/db/sqlite_file.h"
#include "support/file_bytes.h"

namespace {

// The tables as they are specified, to compare with what SQLite reports.
struct Column {
  QString name;
  QString type;
  bool notNull;
  bool primaryKey;
};
struct Table {
  QString name;
  std::vector<Column> columns;
};

const std::vector<Table>& specifiedTables() {
  static const std::vector<Table> tables = {
      {"prefix_table",
       {{"id", "INTEGER", true, true},
        {"call", "TEXT", true, false},
        {"dxcc_id", "INTEGER", true, false},
        {"continent", "TEXT", true, false},
        {"cqz", "INTEGER", false, false},
        {"ituz", "INTEGER", false, false}}},
      {"qso_table",
       {{"id", "INTEGER", true, true},
        {"utc_in_seconds", "INTEGER", true, false},
        {"run_id", "TEXT", true, false},
        {"station_callsign", "TEXT", true, false},
        {"callsign", "TEXT", true, false},
        {"callsign_correct", "TEXT", true, false},
        {"exchange", "TEXT", true, false},
        {"exchange_correct", "TEXT", true, false}}},
      {"event_log_table",
       {{"id", "INTEGER", true, true},
        {"run_id", "TEXT", true, false},
        {"elapsed_ms", "INTEGER", true, false},
        {"event_type", "TEXT", true, false},
        {"payload", "TEXT", true, false},
        {"created_at_utc", "INTEGER", true, false}}},
      {"run_table",
       {{"id", "INTEGER", true, true},
        {"run_id", "TEXT", true, false},
        {"review", "TEXT", true, false},
        {"station_callsign", "TEXT", true, false},
        {"station_exchange", "TEXT", true, false}}},
  };
  return tables;
}

void expectSpecifiedSchema(const QString& path) {
  SqliteFile file(path);
  EXPECT_EQ(file.userVersion(), 7);

  QStringList tableNames;
  for (const Table& table : specifiedTables()) tableNames.append(table.name);
  EXPECT_EQ(file.column("SELECT name FROM sqlite_master WHERE type = 'table' "
                        "AND name NOT LIKE 'sqlite_%' ORDER BY rowid"),
            tableNames);
  // Beside the tables, the indexes by run of the contacts and the events.
  EXPECT_EQ(file.column("SELECT name FROM sqlite_master WHERE type <> 'table' ORDER BY name"),
            QStringList({"event_log_table_run_id", "qso_table_run_id"}));
  const QString plan =
      file.rows("EXPLAIN QUERY PLAN SELECT * FROM qso_table WHERE run_id = 'run-1'")
          .value(0)
          .join(u' ');
  EXPECT_TRUE(plan.contains("USING INDEX qso_table_run_id")) << plan.toStdString();

  for (const Table& table : specifiedTables()) {
    SCOPED_TRACE(table.name.toStdString());
    QList<QStringList> expected;
    for (const Column& column : table.columns) {
      expected.append({column.name, column.type, column.notNull ? "1" : "0",
                       column.primaryKey ? "1" : "0", SqliteFile::null});
    }
    EXPECT_EQ(file.rows("SELECT name, type, \"notnull\", pk, dflt_value FROM pragma_table_info('" +
                        table.name + "') ORDER BY cid"),
              expected);
    EXPECT_TRUE(file.column("SELECT sql FROM sqlite_master WHERE name = '" + table.name + "'")
                    .value(0)
                    .contains(QStringLiteral("AUTOINCREMENT"), Qt::CaseInsensitive));
  }
}

// The schema as earlier versions of the program left it.
const QString historicalQsoTable =
    "CREATE TABLE qso_table (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
    "utc_in_seconds INTEGER NOT NULL, run_id TEXT NOT NULL, station_callsign TEXT NOT NULL, "
    "callsign TEXT NOT NULL, callsign_correct TEXT NOT NULL, exchange TEXT NOT NULL, "
    "exchange_correct TEXT NOT NULL)";
const QString historicalEventLogTable =
    "CREATE TABLE event_log_table (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
    "run_id TEXT NOT NULL, elapsed_ms INTEGER NOT NULL, event_type TEXT NOT NULL, "
    "payload TEXT NOT NULL, created_at_utc INTEGER NOT NULL)";
const QString prefixTableWithoutZones =
    "CREATE TABLE prefix_table (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
    "call TEXT NOT NULL, dxcc_id INTEGER NOT NULL, continent TEXT NOT NULL)";
const QString prefixTableWithZones =
    "CREATE TABLE prefix_table (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
    "call TEXT NOT NULL, dxcc_id INTEGER NOT NULL, continent TEXT NOT NULL, cqz INTEGER, "
    "ituz INTEGER)";

const QsoTableData storedQso{1, 75, "run-1", "DL1ABC", "W1AW", "W1AW", "5", "5"};
const EventLogTableData storedEvent{1, "run-1", 3000, "answer", "{}", 1700000000000};

// A file as `version` left it, with one row in each of its tables.
void writeHistoricalFile(const QString& path, int version) {
  const bool hasEvents = version >= 2;
  const bool hasZones = version >= 3;
  SqliteFile file(path);
  file.exec(hasZones ? prefixTableWithZones : prefixTableWithoutZones);
  file.exec(historicalQsoTable);
  if (hasEvents) file.exec(historicalEventLogTable);
  file.exec(hasZones
                ? "INSERT INTO prefix_table (call, dxcc_id, continent, cqz, ituz) "
                  "VALUES ('DL', 230, 'EU', 14, 28)"
                : "INSERT INTO prefix_table (call, dxcc_id, continent) VALUES ('DL', 230, 'EU')");
  file.exec(
      "INSERT INTO qso_table (utc_in_seconds, run_id, station_callsign, callsign, "
      "callsign_correct, exchange, exchange_correct) "
      "VALUES (75, 'run-1', 'DL1ABC', 'W1AW', 'W1AW', '5', '5')");
  if (hasEvents) {
    file.exec(
        "INSERT INTO event_log_table (run_id, elapsed_ms, event_type, payload, "
        "created_at_utc) VALUES ('run-1', 3000, 'answer', '{}', 1700000000000)");
  }
  file.exec("PRAGMA user_version = " + QString::number(version));
}

AppDatabase::PathProvider fileAt(QString path) {
  return [path]() -> QCoro::Task<std::optional<QString>> { co_return path; };
}

struct Contents {
  QList<PrefixTableData> prefixes;
  QList<QsoTableData> qsos;
  QList<EventLogTableData> events;
};

// Opens the file as the program does and reads what it holds.
Contents openAndRead(const QString& path) {
  AppDatabase database(fileAt(path));
  return Contents{awaitTask(database.selectPrefixes()), awaitTask(database.selectRunQsos("run-1")),
                  awaitTask(database.selectRunEvents("run-1"))};
}

TEST(DatabaseSchemaTest, ANewFileGetsTheSpecifiedTablesAndOpeningItAgainChangesNothing) {
  QTemporaryDir folder;
  const QString path = folder.filePath("voxtrail_database.sqlite");
  {
    AppDatabase database(fileAt(path));
    awaitTask(database.replacePrefixes({{"DL", 230, "EU", 14, 28}}));
  }
  expectSpecifiedSchema(path);

  // An upgrade step would have emptied the prefix cache.
  EXPECT_EQ(openAndRead(path).prefixes, QList<PrefixTableData>({{1, "DL", 230, "EU", 14, 28}}));
  EXPECT_EQ(SqliteFile(path).userVersion(), 7);
}

TEST(DatabaseSchemaTest, OlderFilesAreUpgradedKeepingTheirContactsAndEvents) {
  struct Case {
    int version;
    bool prefixesKept;
  };
  for (const Case c : {Case{1, false}, Case{2, false}, Case{3, false}, Case{4, false},
                       Case{5, false}, Case{6, false}}) {
    SCOPED_TRACE("version " + std::to_string(c.version));
    QTemporaryDir folder;
    const QString path = folder.filePath("voxtrail_database.sqlite");
    writeHistoricalFile(path, c.version);

    const Contents contents = openAndRead(path);

    EXPECT_EQ(contents.prefixes, c.prefixesKept
                                     ? QList<PrefixTableData>({{1, "DL", 230, "EU", 14, 28}})
                                     : QList<PrefixTableData>());
    EXPECT_EQ(contents.qsos, QList<QsoTableData>({storedQso}));
    EXPECT_EQ(contents.events, c.version >= 2 ? QList<EventLogTableData>({storedEvent})
                                              : QList<EventLogTableData>());
    expectSpecifiedSchema(path);
  }
}

TEST(DatabaseSchemaTest, AFileOfANewerVersionIsOnlyReadAndWritesToItAreKeptInMemory) {
  for (const int version : {8, 99}) {
    SCOPED_TRACE("version " + std::to_string(version));
    QTemporaryDir folder;
    const QString path = folder.filePath("voxtrail_database.sqlite");
    writeHistoricalFile(path, 4);
    SqliteFile(path).exec("PRAGMA user_version = " + QString::number(version));
    const QByteArray before = bytesOf(path);
    {
      AppDatabase database(fileAt(path));
      const DatabaseOpened opened = awaitTask(database.open());
      ASSERT_TRUE(opened.readOnly);
      EXPECT_TRUE(opened.readOnly->contains("newer Voxtrail")) << opened.readOnly->toStdString();
      const QsoTableData kept =
          awaitTask(database.insertQso({80, "run-1", "DL1ABC", "K1ABC", "K1ABC", "6", "6"}));
      EXPECT_LT(kept.id, 0);
      EXPECT_EQ(awaitTask(database.selectRunQsos("run-1")), QList<QsoTableData>({storedQso, kept}));
      EXPECT_EQ(database.unsavedStatus().qsos, 1);
      EXPECT_THROW(awaitTask(database.replacePrefixes({{"K", 291, "NA", 5, 8}})), std::exception);
    }
    EXPECT_EQ(bytesOf(path), before) << "not one byte of it changes";
    EXPECT_FALSE(QFile::exists(path + "-wal"));
  }
}

TEST(DatabaseSchemaTest, ATableMissingFromAFileIsCreatedAgainAndTheOthersKeepTheirRows) {
  for (const Table& missing : specifiedTables()) {
    SCOPED_TRACE(missing.name.toStdString());
    QTemporaryDir folder;
    const QString path = folder.filePath("voxtrail_database.sqlite");
    {
      AppDatabase database(fileAt(path));
      awaitTask(database.insertQso({75, "run-1", "DL1ABC", "W1AW", "W1AW", "5", "5"}));
      awaitTask(database.insertEvents({{"run-1", 3000, "answer", "{}", 1700000000000}}));
    }
    SqliteFile(path).exec("DROP TABLE " + missing.name);

    AppDatabase database(fileAt(path));
    EXPECT_EQ(awaitTask(database.open()).recreatedTables, QStringList{missing.name});
    awaitTask(database.insertQso({80, "run-1", "DL1ABC", "K1ABC", "K1ABC", "6", "6"}));
    EXPECT_EQ(database.unsavedStatus(), UnsavedStatus()) << "stored, not kept in memory";
    EXPECT_EQ(awaitTask(database.selectRunQsos("run-1")).size(),
              missing.name == "qso_table" ? 1 : 2);
    EXPECT_EQ(awaitTask(database.selectRunEvents("run-1")).size(),
              missing.name == "event_log_table" ? 0 : 1);
    EXPECT_EQ(awaitTask(database.open()).recreatedTables, QStringList()) << "told once";
  }
}

TEST(DatabaseSchemaTest, AnUpgradedFileTakesZonesAndNewEvents) {
  QTemporaryDir folder;
  const QString path = folder.filePath("voxtrail_database.sqlite");
  writeHistoricalFile(path, 1);
  AppDatabase database(fileAt(path));

  awaitTask(database.replacePrefixes({{"K", 291, "NA", 5, 8}}));
  awaitTask(database.insertEvents({{"run-1", 4000, "answer", "{}", 1700000001000}}));

  // The cleared row's id is not given out again.
  EXPECT_EQ(awaitTask(database.selectPrefixes()),
            QList<PrefixTableData>({{2, "K", 291, "NA", 5, 8}}));
  EXPECT_EQ(awaitTask(database.selectRunEvents("run-1")),
            QList<EventLogTableData>({{1, "run-1", 4000, "answer", "{}", 1700000001000}}));
}

}  // namespace
