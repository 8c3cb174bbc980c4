#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "model/db/crashed_database.h"
#include "model/db/sqlite_file.h"
#include "support/file_bytes.h"
#include "support/unwritable_path.h"
#include "tools/run_program.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

ProgramResult simulateOn(const QString& database) {
  return runProgram(QStringLiteral("tools/voxtrail-tool"),
                    {"simulate", "--contest", "CQ-WPX", "--mode", "run", "--difficulty", "standard",
                     "--seed", "7", "--minutes", "2", "--station", "DL1ABC", "--db", database});
}

int contactsIn(const QString& database) {
  return SqliteFile(database).column("SELECT COUNT(*) FROM qso_table").value(0).toInt();
}

}  // namespace

TEST(SimulateDatabase, AFileThatIsNotADatabaseIsKeptAsideAndTheRunGoesOnAFreshOne) {
  QTemporaryDir folder;
  const QString database = folder.filePath("run.db");
  const QByteArray garbage = QByteArray("not a database at all\n").repeated(100);
  {
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(garbage);
  }

  const ProgramResult result = simulateOn(database);
  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_THAT(result.err.toStdString(), HasSubstr("damaged database kept aside"));
  const QStringList kept = QDir(folder.path()).entryList({"run.db.corrupt-*"}, QDir::Files);
  ASSERT_EQ(kept.size(), 1);
  QFile keptFile(folder.filePath(kept.first()));
  ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
  EXPECT_EQ(keptFile.readAll(), garbage);
  EXPECT_GT(contactsIn(database), 0);
}

TEST(SimulateDatabase, ACrashedDamagedDatabaseIsKeptAsideWithItsJournal) {
  QTemporaryDir folder;
  const QString database = folder.filePath("run.db");
  writeCrashedDatabase(database, 50);
  const QByteArray fileBefore = bytesOf(database);
  const QByteArray journalBefore = bytesOf(database + "-wal");

  const ProgramResult result = simulateOn(database);
  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_THAT(result.err.toStdString(), HasSubstr("damaged database kept aside"));
  QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
  const QStringList kept = files.filter(QRegularExpression("^run\\.db\\.corrupt-[0-9-]+$"));
  ASSERT_EQ(kept.size(), 1) << files.join(", ").toStdString();
  const QString keptAs = kept.first();
  files.sort();
  EXPECT_EQ(files, (QStringList{"run.db", keptAs, keptAs + "-shm", keptAs + "-wal"}));
  EXPECT_EQ(bytesOf(folder.filePath(keptAs)), fileBefore);
  EXPECT_EQ(bytesOf(folder.filePath(keptAs + "-wal")), journalBefore);
  EXPECT_GT(contactsIn(database), 0);
}

TEST(SimulateDatabase, AReadOnlyDatabaseEndsTheToolWithTheDatabasesOwnError) {
  QTemporaryDir folder;
  const QString database = folder.filePath("run.db");
  ASSERT_EQ(simulateOn(database).exitCode, 0);
  const int stored = contactsIn(database);
  ProgramResult result;
  {
    const UnwritablePath readOnly(database);
    if (!readOnly.applied()) GTEST_SKIP() << "files cannot be made read-only here";
    result = simulateOn(database);
  }
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, QString());
  EXPECT_THAT(result.err.toStdString(),
              HasSubstr("voxtrail-tool simulate: database error: attempt to write a readonly "
                        "database"));
  EXPECT_EQ(contactsIn(database), stored);
}

TEST(SimulateDatabase, ADatabaseMissingATableIsRepairedAndTakesTheRunsContacts) {
  for (const QString table : {"qso_table", "event_log_table", "run_table"}) {
    SCOPED_TRACE(table.toStdString());
    QTemporaryDir folder;
    const QString database = folder.filePath("run.db");
    ASSERT_EQ(simulateOn(database).exitCode, 0);
    SqliteFile(database).exec("DROP TABLE " + table);

    const ProgramResult result = simulateOn(database);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_THAT(result.err.toStdString(), Not(HasSubstr("Uncaught")));
    EXPECT_EQ(SqliteFile(database)
                  .column("SELECT COUNT(*) FROM sqlite_master WHERE name = '" + table + "'")
                  .value(0),
              "1");
    EXPECT_GT(contactsIn(database), 0);
  }
}

TEST(SimulateDatabase, ADatabaseOfANewerVersionEndsTheToolAndIsNotChanged) {
  QTemporaryDir folder;
  const QString database = folder.filePath("run.db");
  ASSERT_EQ(simulateOn(database).exitCode, 0);
  SqliteFile(database).exec("PRAGMA user_version = 99");
  const QByteArray before = bytesOf(database);

  const ProgramResult result = simulateOn(database);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, QString());
  EXPECT_THAT(result.err.toStdString(),
              HasSubstr("voxtrail-tool simulate: database error: the history database was made "
                        "by a newer Voxtrail"));
  EXPECT_EQ(bytesOf(database), before);
}
