#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "common/await_task.h"
#include "common/virtual_scheduler.h"
#include "db/app_database.h"
#include "model/db/sqlite_file.h"
#include "support/file_bytes.h"
#include "support/small_tmpfs.h"
#include "support/wait_until.h"

namespace {

using ::testing::HasSubstr;

QsoTableCompanion qso(const QString& call, qint64 seconds) {
  return {seconds, QStringLiteral("run-1"), QStringLiteral("DL1ABC"), call,
          call,    QStringLiteral("5"),     QStringLiteral("5")};
}

EventLogTableCompanion event(qint64 elapsedMs) {
  return {QStringLiteral("run-1"), elapsedMs, QStringLiteral("answer"), QStringLiteral("{}"),
          1700000000000};
}

const RunTableData kRun{QStringLiteral("run-1"), QStringLiteral("{}"), QStringLiteral("DL1ABC"),
                        QStringLiteral("{}")};

// The database on a 1 MB file system that a test fills.
class UnsavedWritesTest : public ::testing::Test {
 protected:
  QString path() const { return disk_.filePath(QStringLiteral("voxtrail_database.sqlite")); }
  QStringList storedCallsigns() {
    return SqliteFile(path()).column(QStringLiteral("SELECT callsign FROM qso_table ORDER BY id"));
  }
  void retry() {
    scheduler_.advance(AppDatabase::kRetryInterval);
    ASSERT_TRUE(waitUntil([&] { return database_->unsavedStatus().isEmpty(); }));
  }

  SmallTmpfs disk_;
  VirtualScheduler scheduler_;
  std::unique_ptr<AppDatabase> database_;
  QList<UnsavedStatus> heard_;
  Subscription listening_;

  void SetUp() override {
    SKIP_UNLESS_MOUNTED(disk_);
    database_ = std::make_unique<AppDatabase>(AppDatabase::fileAt(path()),
                                              AppDatabase::kDefaultBusyTimeout, scheduler_);
    listening_ =
        database_->watchUnsaved([this](const UnsavedStatus& status) { heard_.append(status); });
    awaitTask(database_->insertQso(qso(QStringLiteral("W1AW"), 10)));
  }
};

}  // namespace

TEST_F(UnsavedWritesTest, WritesAFullDiskRefusesAreKeptReadBackAndStoredInOrderOnceItHasRoom) {
  disk_.fill();
  const QsoTableData kept = awaitTask(database_->insertQso(qso(QStringLiteral("K1ABC"), 20)));
  EXPECT_EQ(kept.id, -1);
  EXPECT_EQ(kept.callsign, "K1ABC");
  ASSERT_FALSE(heard_.isEmpty()) << "told at once";
  EXPECT_THAT(heard_.last().failure.value_or(QString()).toStdString(), HasSubstr("full"));

  awaitTask(database_->insertEvents({event(1000), event(2000)}));
  awaitTask(database_->saveRun(kRun));
  awaitTask(database_->insertQso(qso(QStringLiteral("G4ABC"), 30)));
  const UnsavedStatus status = database_->unsavedStatus();
  EXPECT_EQ(status.qsos, 2);
  EXPECT_EQ(status.events, 2);
  EXPECT_EQ(status.runs, 1);

  // The run's table, score and review read them as if they were stored.
  QStringList calls;
  for (const QsoTableData& row : awaitTask(database_->selectRunQsos("run-1"))) {
    calls.append(row.callsign);
  }
  EXPECT_EQ(calls, (QStringList{"W1AW", "K1ABC", "G4ABC"}));
  EXPECT_EQ(awaitTask(database_->selectRunEvents("run-1")).size(), 2);
  EXPECT_EQ(awaitTask(database_->selectRun("run-1")), kRun);
  EXPECT_EQ(storedCallsigns(), QStringList{"W1AW"});

  // A retry on the still full disk keeps them all.
  scheduler_.advance(AppDatabase::kRetryInterval);
  awaitTask(database_->selectPrefixes());
  EXPECT_EQ(database_->unsavedStatus().qsos, 2);

  disk_.empty();
  retry();
  EXPECT_EQ(storedCallsigns(), (QStringList{"W1AW", "K1ABC", "G4ABC"}));
  EXPECT_EQ(SqliteFile(path()).column(QStringLiteral("SELECT elapsed_ms FROM event_log_table")),
            (QStringList{"1000", "2000"}));
  EXPECT_EQ(SqliteFile(path()).column(QStringLiteral("SELECT run_id FROM run_table")),
            QStringList{"run-1"});
  EXPECT_EQ(heard_.last(), UnsavedStatus()) << "told that everything is stored";
}

TEST_F(UnsavedWritesTest, WhatIsKeptCanBeExportedToAFileElsewhere) {
  disk_.fill();
  awaitTask(database_->insertQso(qso(QStringLiteral("K1ABC"), 20)));
  awaitTask(database_->insertEvents({event(1000)}));

  // Onto the full disk itself it cannot go, and says so.
  EXPECT_THROW(awaitTask(database_->exportUnsaved(disk_.path())), std::exception);

  QTemporaryDir elsewhere;
  const QString file = awaitTask(database_->exportUnsaved(elsewhere.path()));
  EXPECT_TRUE(QFileInfo(file).fileName().startsWith("voxtrail-unsaved-"));
  const QJsonObject document = QJsonDocument::fromJson(bytesOf(file)).object();
  ASSERT_EQ(document["qsos"].toArray().size(), 1);
  EXPECT_EQ(document["qsos"].toArray()[0].toObject()["callsign"].toString(), "K1ABC");
  EXPECT_EQ(document["qsos"].toArray()[0].toObject()["utcInSeconds"].toInt(), 20);
  EXPECT_EQ(document["events"].toArray().size(), 1);
  EXPECT_FALSE(database_->unsavedStatus().isEmpty()) << "still kept for the database";
}

TEST_F(UnsavedWritesTest, ARowThatCanNeverBeStoredFailsAsBeforeAndIsNotKept) {
  QsoTableCompanion incomplete = qso(QStringLiteral("K1ABC"), 20);
  incomplete.callsign.reset();
  EXPECT_THROW(awaitTask(database_->insertQso(incomplete)), std::exception);
  EXPECT_EQ(database_->unsavedStatus(), UnsavedStatus());
  EXPECT_TRUE(heard_.isEmpty());
}
