#include "db/app_database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <qcoro/qcorofuture.h>

#include <QCoreApplication>
#include <QFile>
#include <QFuture>
#include <QPromise>
#include <QTemporaryDir>
#include <QTimer>
#include <stdexcept>
#include <vector>

#include "common/await_task.h"
#include "support/log_capture.h"

namespace {

using ::testing::HasSubstr;

AppDatabase::PathProvider inMemory() {
  return []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
}

// The location becomes known when `gate` is finished.
AppDatabase::PathProvider fileAfter(QFuture<void> gate, QString path) {
  return [gate, path]() -> QCoro::Task<std::optional<QString>> {
    co_await gate;
    co_return path;
  };
}

QsoTableCompanion qso(const QString& runId, qint64 seconds, const QString& callsign) {
  return {seconds, runId, "DL1ABC", callsign, callsign, "5", "5"};
}

QsoTableData stored(qint64 id, const QString& runId, qint64 seconds, const QString& callsign) {
  return {id, seconds, runId, "DL1ABC", callsign, callsign, "5", "5"};
}

template <typename T>
std::string errorOf(QCoro::Task<T> task) {
  try {
    awaitTask(std::move(task));
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no error";
}

// Once this returns, every result and notice of the work issued before has been
// delivered. The first barrier passes the worker after the change notices of
// that work were posted; flushing them issues the live queries' refreshes,
// which the worker finishes before the second barrier; the second flush
// delivers their rows.
void settle(AppDatabase& database) {
  for (int barrier = 0; barrier < 2; ++barrier) {
    awaitTask(database.selectPrefixes());
    QCoreApplication::sendPostedEvents();
  }
}

template <typename T>
QCoro::Task<T> noting(QCoro::Task<T> task, std::vector<int>& finished, int number) {
  T result = co_await std::move(task);
  finished.push_back(number);
  co_return result;
}

TEST(AppDatabaseTest, ContactsAreReadBackPerRunInLoggingOrTimeOrder) {
  AppDatabase database(inMemory());

  const QsoTableData first = awaitTask(database.insertQso(qso("run-1", 30, "W1AW")));
  awaitTask(database.insertQso(qso("run-2", 10, "K1ABC")));
  awaitTask(database.insertQso(qso("run-1", 20, "G4ABC")));

  EXPECT_EQ(first, stored(1, "run-1", 30, "W1AW"));
  EXPECT_EQ(awaitTask(database.selectRunQsos("run-1")),
            QList<QsoTableData>({first, stored(3, "run-1", 20, "G4ABC")}));
  EXPECT_EQ(awaitTask(database.selectRunQsosByTime("run-1")),
            QList<QsoTableData>({stored(3, "run-1", 20, "G4ABC"), first}));
  EXPECT_EQ(awaitTask(database.selectRunQsos("run-3")), QList<QsoTableData>());
}

TEST(AppDatabaseTest, OperationsRunOneAtATimeInTheOrderIssued) {
  AppDatabase database(inMemory());
  std::vector<int> finished;

  auto insertA = noting(database.insertQso(qso("run-1", 1, "W1AW")), finished, 1);
  auto afterA = noting(database.selectRunQsos("run-1"), finished, 2);
  auto insertB = noting(database.insertQso(qso("run-1", 2, "K1ABC")), finished, 3);
  auto afterB = noting(database.selectRunQsos("run-1"), finished, 4);

  const QList<QsoTableData> rowsAfterB = awaitTask(std::move(afterB));
  const QList<QsoTableData> rowsAfterA = awaitTask(std::move(afterA));
  const QsoTableData a = awaitTask(std::move(insertA));
  const QsoTableData b = awaitTask(std::move(insertB));

  EXPECT_EQ(rowsAfterA, QList<QsoTableData>({a}));
  EXPECT_EQ(rowsAfterB, QList<QsoTableData>({a, b}));
  EXPECT_EQ(finished, std::vector<int>({1, 2, 3, 4}));
}

TEST(AppDatabaseTest, AFailedInsertReachesItsAwaiterAndLeavesTheRestWorking) {
  AppDatabase database(inMemory());
  QsoTableCompanion incomplete = qso("run-1", 5, "W1AW");
  incomplete.callsign.reset();

  EXPECT_THAT(errorOf(database.insertQso(incomplete)), HasSubstr("NOT NULL"));
  const QsoTableData complete = awaitTask(database.insertQso(qso("run-1", 6, "K1ABC")));

  EXPECT_EQ(awaitTask(database.selectRunQsos("run-1")), QList<QsoTableData>({complete}));
}

TEST(AppDatabaseTest, TheEventsOfARunAreWrittenAllOrNone) {
  AppDatabase database(inMemory());
  awaitTask(database.insertEvents({{"run-1", 1000, "answer", R"({"n":1})", 99},
                                   {"run-2", 1000, "answer", R"({"n":2})", 99},
                                   {"run-1", 2000, "answer", R"({"n":3})", 99}}));

  EXPECT_EQ(awaitTask(database.selectRunEvents("run-1")),
            QList<EventLogTableData>({{1, "run-1", 1000, "answer", R"({"n":1})", 99},
                                      {3, "run-1", 2000, "answer", R"({"n":3})", 99}}));

  EXPECT_THAT(errorOf(database.insertEvents({{"run-3", 1000, "answer", "{}", 99},
                                             {"run-3", 2000, "answer", std::nullopt, 99}})),
              HasSubstr("NOT NULL"));
  EXPECT_EQ(awaitTask(database.selectRunEvents("run-3")), QList<EventLogTableData>());
}

TEST(AppDatabaseTest, PrefixReplacementSwapsTheWholeCacheOrNothing) {
  AppDatabase database(inMemory());
  awaitTask(database.replacePrefixes(
      {{"DL", 230, "EU", 14, 28}, {"W", 291, "NA", std::nullopt, std::nullopt}}));
  const QList<PrefixTableData> cached{{1, "DL", 230, "EU", 14, 28},
                                      {2, "W", 291, "NA", std::nullopt, std::nullopt}};
  EXPECT_EQ(awaitTask(database.selectPrefixes()), cached);

  awaitTask(database.replacePrefixes({}));
  EXPECT_EQ(awaitTask(database.selectPrefixes()), cached);

  EXPECT_THAT(
      errorOf(database.replacePrefixes(
          {{"F", 227, "EU", 14, 27}, {"G", 223, std::nullopt, std::nullopt, std::nullopt}})),
      HasSubstr("NOT NULL"));
  EXPECT_EQ(awaitTask(database.selectPrefixes()), cached);

  awaitTask(database.replacePrefixes({{"F", 227, "EU", 14, 27}}));
  EXPECT_EQ(awaitTask(database.selectPrefixes()),
            QList<PrefixTableData>({{3, "F", 227, "EU", 14, 27}}));
}

// Long lists are written many rows to a statement; the rows keep their order
// and values across those statements, and a bad row in a later one still
// undoes the whole list.
TEST(AppDatabaseTest, LongListsAreWrittenInOrderAndAllOrNone) {
  AppDatabase database(inMemory());
  QList<PrefixTableCompanion> prefixes;
  QList<PrefixTableData> expected;
  for (int i = 0; i < 250; ++i) {
    const std::optional<int> zone = i % 3 == 0 ? std::nullopt : std::optional<int>(i % 40);
    const QString call = QStringLiteral("P%1").arg(i);
    prefixes.append({call, i, "EU", zone, zone});
    expected.append({i + 1, call, i, "EU", zone, zone});
  }
  awaitTask(database.replacePrefixes(prefixes));
  EXPECT_EQ(awaitTask(database.selectPrefixes()), expected);

  QList<EventLogTableCompanion> events;
  for (int i = 0; i < 201; ++i) events.append({"run-9", i, "answer", "{}", 99});
  events.last().payload = std::nullopt;
  EXPECT_THAT(errorOf(database.insertEvents(events)), HasSubstr("NOT NULL"));
  EXPECT_EQ(awaitTask(database.selectRunEvents("run-9")), QList<EventLogTableData>());
}

TEST(AppDatabaseTest, ALiveQueryRedeliversAfterEveryCommittedChangeUntilCancelled) {
  AppDatabase database(inMemory());
  std::vector<QList<QsoTableData>> delivered;
  std::vector<QList<QsoTableData>> deliveredToCancelled;

  Subscription cancelled = database.watchRunQsos(
      "run-1", [&](const QList<QsoTableData>& rows) { deliveredToCancelled.push_back(rows); });
  cancelled.cancel();
  Subscription watching = database.watchRunQsos(
      "run-1", [&](const QList<QsoTableData>& rows) { delivered.push_back(rows); });
  EXPECT_TRUE(delivered.empty()) << "deliveries come from the event loop";
  settle(database);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0], QList<QsoTableData>());

  const QsoTableData row = awaitTask(database.insertQso(qso("run-1", 12, "W1AW")));
  settle(database);
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_EQ(delivered[1], QList<QsoTableData>({row}));

  // A contact of another run changes the table too; nothing is committed by a failed insert.
  awaitTask(database.insertQso(qso("run-2", 3, "K1ABC")));
  QsoTableCompanion incomplete = qso("run-1", 13, "G4ABC");
  incomplete.exchange.reset();
  EXPECT_ANY_THROW(awaitTask(database.insertQso(incomplete)));
  awaitTask(database.replacePrefixes({{"DL", 230, "EU", 14, 28}}));
  settle(database);
  ASSERT_EQ(delivered.size(), 3u);
  EXPECT_EQ(delivered[2], QList<QsoTableData>({row}));

  watching.cancel();
  awaitTask(database.insertQso(qso("run-1", 20, "G4ABC")));
  settle(database);
  EXPECT_EQ(delivered.size(), 3u);
  EXPECT_TRUE(deliveredToCancelled.empty());
}

TEST(AppDatabaseTest, WithoutAFileEachDatabaseStartsEmpty) {
  {
    AppDatabase earlierLaunch(inMemory());
    awaitTask(earlierLaunch.insertQso(qso("run-1", 1, "W1AW")));
    awaitTask(earlierLaunch.insertEvents({{"run-1", 1000, "answer", "{}", 99}}));
  }
  AppDatabase database(inMemory());

  EXPECT_EQ(awaitTask(database.selectRunQsos("run-1")), QList<QsoTableData>());
  EXPECT_EQ(awaitTask(database.selectRunEvents("run-1")), QList<EventLogTableData>());
  EXPECT_EQ(awaitTask(database.selectPrefixes()), QList<PrefixTableData>());
}

TEST(AppDatabaseTest, OperationsIssuedBeforeTheLocationIsKnownWaitWithoutBlocking) {
  QTemporaryDir folder;
  QPromise<void> gate;
  gate.start();
  AppDatabase database(fileAfter(gate.future(), folder.filePath("voxtrail_database.sqlite")));

  QCoro::Task<QsoTableData> insert = database.insertQso(qso("run-1", 1, "W1AW"));
  QCoro::Task<QList<QsoTableData>> select = database.selectRunQsos("run-1");
  bool eventLoopRan = false;
  QTimer::singleShot(0, [&] { eventLoopRan = true; });
  QCoreApplication::processEvents();
  EXPECT_TRUE(eventLoopRan);
  EXPECT_FALSE(insert.isReady());

  gate.finish();
  const QsoTableData row = awaitTask(std::move(insert));
  EXPECT_EQ(awaitTask(std::move(select)), QList<QsoTableData>({row}));
  EXPECT_TRUE(QFile::exists(folder.filePath("voxtrail_database.sqlite")));
}

TEST(AppDatabaseTest, ClosingBeforeTheLocationIsKnownFailsThePendingOperations) {
  QPromise<void> gate;
  gate.start();
  std::optional<AppDatabase> database(std::in_place, fileAfter(gate.future(), "unused"));
  QCoro::Task<QList<PrefixTableData>> pending = database->selectPrefixes();

  database.reset();

  EXPECT_THAT(errorOf(std::move(pending)), HasSubstr("closed"));
}

TEST(AppDatabaseTest, AFailingLocationFailsTheOperations) {
  AppDatabase database([]() -> QCoro::Task<std::optional<QString>> {
    throw std::runtime_error("no location");
    co_return std::nullopt;
  });

  EXPECT_EQ(errorOf(database.selectPrefixes()), "no location");
  EXPECT_EQ(errorOf(database.selectRunQsos("run-1")), "no location");
}

}  // namespace
