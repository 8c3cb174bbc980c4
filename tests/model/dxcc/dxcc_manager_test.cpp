#include "dxcc/dxcc_manager.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/await_task.h"
#include "db/app_database.h"
#include "dxcc/prefix_data.h"
#include "support/log_capture.h"

namespace {

AppDatabase::PathProvider inMemory() {
  return []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
}

AppDatabase::PathProvider fileAt(QString path) {
  return [path]() -> QCoro::Task<std::optional<QString>> { co_return path; };
}

const qsizetype kBuiltInRows = parsePrefixRows().size();

}  // namespace

TEST(DxccManager, FindsNothingBeforeLoading) {
  AppDatabase database(inMemory());
  DxccManager dxcc(database);
  EXPECT_EQ(dxcc.findCallsignDxccId("W1AW"), -1);
  EXPECT_EQ(dxcc.findCallSignContinent("W1AW"), QString());
  EXPECT_FALSE(dxcc.findCallsignCqZone("W1AW"));
}

TEST(DxccManager, FirstStartSeedsTheCacheAndTheNextStartReadsIt) {
  QTemporaryDir folder;
  const QString path = folder.filePath("voxtrail_database.sqlite");
  {
    LogCapture log;
    AppDatabase database(fileAt(path));
    DxccManager dxcc(database);
    awaitTask(dxcc.loadDxcc());
    EXPECT_EQ(dxcc.findCallsignDxccId("W1AW"), 291);
    EXPECT_EQ(awaitTask(database.selectPrefixes()).size(), kBuiltInRows);
    const QStringList loaded = log.linesWithMessage("dxcc loaded");
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_TRUE(loaded[0].endsWith(
        QStringLiteral("source=\"bundled\" rows=%1 dataVersion=1").arg(kBuiltInRows)))
        << loaded[0].toStdString();
  }
  LogCapture log;
  AppDatabase database(fileAt(path));
  DxccManager dxcc(database);
  awaitTask(dxcc.loadDxcc());
  EXPECT_EQ(dxcc.findCallSignContinent("UA9ABC"), QStringLiteral("AS"));
  // The cache keeps the table's order, in which an entity's main prefix comes first.
  EXPECT_EQ(dxcc.findCallsignDxccPrefix("RA9ABC"), QStringLiteral("UA9"));
  EXPECT_EQ(dxcc.findCallsignDxccPrefix("DK2XY"), QStringLiteral("DL"));
  const QStringList loaded = log.linesWithMessage("dxcc loaded");
  ASSERT_EQ(loaded.size(), 1);
  EXPECT_TRUE(loaded[0].endsWith(QStringLiteral("source=\"db\" rows=%1").arg(kBuiltInRows)))
      << loaded[0].toStdString();
}

TEST(DxccManager, AnUnusableCacheFallsBackToTheBuiltInTable) {
  QTemporaryDir folder;
  // A file stands where the database's folder should be: it cannot be opened.
  QFile notAFolder(folder.filePath("db"));
  ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
  notAFolder.close();
  const QString path = folder.filePath("db/voxtrail_database.sqlite");

  LogCapture log;
  AppDatabase database(fileAt(path));
  DxccManager dxcc(database);
  awaitTask(dxcc.loadDxcc());

  EXPECT_EQ(log.linesWithMessage("dxcc cache read failed, loading bundled data").size(), 1);
  EXPECT_EQ(log.linesWithMessage("dxcc cache write failed, continuing without cache").size(), 1);
  EXPECT_EQ(dxcc.findCallsignItuZone("VE2XYZ"), 4);
  EXPECT_EQ(log.linesWithMessage("dxcc loaded").size(), 1);
}

TEST(DxccManager, ReplacingWithNoRowsKeepsTheCache) {
  AppDatabase database(inMemory());
  DxccManager dxcc(database);
  awaitTask(dxcc.replacePrefixes({{"K", 291, "NA", 5, 8}}));
  awaitTask(dxcc.replacePrefixes({}));
  const QList<PrefixTableData> cached = awaitTask(database.selectPrefixes());
  ASSERT_EQ(cached.size(), 1);
  EXPECT_EQ(cached[0].call, QStringLiteral("K"));
  EXPECT_EQ(cached[0].ituz, 8);
}
