#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "common/await_task.h"
#include "db/app_database.h"
#include "db/database_opening.h"
#include "model/db/crashed_database.h"
#include "model/db/sqlite_file.h"
#include "support/file_bytes.h"
#include "support/log_capture.h"
#include "support/unwritable_path.h"

namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr std::chrono::milliseconds kBusyTimeout = 1000ms;
const QString kFileName = QStringLiteral("voxtrail_database.sqlite");

AppDatabase::PathProvider fileAt(QString path) {
  return [path]() -> QCoro::Task<std::optional<QString>> { co_return path; };
}

QsoTableCompanion qso(const QString& callsign) {
  return {1, QStringLiteral("run-1"), "DL1ABC", callsign, callsign, "5", "5"};
}

// The database file, then its write-ahead journal and that journal's index.
const QStringList kFileSuffixes = {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")};

// Holds the write lock of a database from another connection until released.
class WriteLock {
 public:
  explicit WriteLock(const QString& path) : file_(path) {
    file_.exec(QStringLiteral("BEGIN EXCLUSIVE"));
  }
  ~WriteLock() { release(); }
  void release() {
    if (held_) file_.exec(QStringLiteral("COMMIT"));
    held_ = false;
  }

 private:
  SqliteFile file_;
  bool held_ = true;
};

class DatabaseFaultsTest : public ::testing::Test {
 public:
  QString path() const { return folder_.filePath(kFileName); }

  // A database as the program leaves it, with `count` contacts.
  void storeContacts(int count) {
    AppDatabase database(fileAt(path()), kBusyTimeout);
    for (int index = 0; index < count; ++index) {
      awaitTask(database.insertQso(qso(QStringLiteral("K%1ABC").arg(index))));
    }
  }

  QStringList storedCallsigns() {
    return SqliteFile(path()).column(QStringLiteral("SELECT callsign FROM qso_table ORDER BY id"));
  }

  // The database files kept aside, without their journal files.
  QStringList keptFiles() const {
    QStringList kept =
        QDir(folder_.path()).entryList({kFileName + QStringLiteral(".corrupt-*")}, QDir::Files);
    kept.removeIf([](const QString& name) {
      return name.endsWith(QStringLiteral("-wal")) || name.endsWith(QStringLiteral("-shm"));
    });
    return kept;
  }

  QStringList folderFiles() const {
    QStringList files = QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    return files;
  }

  QTemporaryDir folder_;
  LogCapture log_;
};

enum class Outcome { opened, keptAside, unavailable };

struct FaultCase {
  const char* name;
  // Damages or blocks the database at `path`; what it returns lives until the
  // outcome has been checked.
  std::function<std::shared_ptr<void>(DatabaseFaultsTest& test, const QString& path)> arrange;
  Outcome outcome;
  const char* reason;
  int contactsStored = 0;
};

std::shared_ptr<void> nothing() {
  return nullptr;
}

}  // namespace

TEST_F(DatabaseFaultsTest, EachFaultIsToldToTheOperatorAndLosesNothingStored) {
  const std::vector<FaultCase> cases = {
      {"garbage",
       [](DatabaseFaultsTest&, const QString& path) {
         writeBytes(path, QByteArray("these are notes, not a database\n").repeated(64));
         return nothing();
       },
       Outcome::keptAside, "not a database"},
      {"truncated",
       [](DatabaseFaultsTest& test, const QString& path) {
         test.storeContacts(400);
         const QByteArray whole = bytesOf(path);
         writeBytes(path, whole.left(whole.size() / 2));
         return nothing();
       },
       Outcome::keptAside, ""},
      {"damaged inside, journalled without write-ahead logging",
       [](DatabaseFaultsTest&, const QString& path) {
         {
           SqliteFile file(path);
           file.exec("PRAGMA journal_mode = DELETE");
           file.exec("CREATE TABLE notes (text TEXT)");
           file.exec(
               "WITH RECURSIVE line(number) AS (SELECT 1 UNION ALL SELECT number + 1 FROM line "
               "WHERE number < 2000) INSERT INTO notes SELECT 'note ' || number FROM line");
         }
         overwriteBytes(path, 2 * 4096, QByteArray(4096, 'x'));
         return nothing();
       },
       Outcome::keptAside, ""},
      {"crashed with its latest commits in the journal, header overwritten",
       [](DatabaseFaultsTest&, const QString& path) {
         writeCrashedDatabase(path, 50);
         return nothing();
       },
       Outcome::keptAside, "not a database"},
      {"read-only file",
       [](DatabaseFaultsTest& test, const QString& path) -> std::shared_ptr<void> {
         test.storeContacts(3);
         auto unwritable = std::make_shared<UnwritablePath>(path);
         if (!unwritable->applied()) return nullptr;
         return unwritable;
       },
       Outcome::unavailable, "readonly", 3},
      {"read-only folder",
       [](DatabaseFaultsTest& test, const QString& path) -> std::shared_ptr<void> {
         test.storeContacts(3);
         auto unwritable = std::make_shared<UnwritablePath>(QFileInfo(path).path());
         if (!unwritable->applied()) return nullptr;
         return unwritable;
       },
       Outcome::unavailable, "unable to open", 3},
      {"locked for less than the timeout",
       [](DatabaseFaultsTest& test, const QString& path) {
         test.storeContacts(3);
         auto lock = std::make_shared<WriteLock>(path);
         QTimer::singleShot(300ms, [lock] { lock->release(); });
         return std::shared_ptr<void>(lock);
       },
       Outcome::opened, "", 3},
      {"locked for longer than the timeout",
       [](DatabaseFaultsTest& test, const QString& path) {
         test.storeContacts(3);
         return std::shared_ptr<void>(std::make_shared<WriteLock>(path));
       },
       Outcome::unavailable, "database is locked", 3},
  };

  QStringList notArranged;
  for (const FaultCase& fault : cases) {
    SCOPED_TRACE(fault.name);
    for (const QString& file : QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden)) {
      QFile::remove(folder_.filePath(file));
    }
    const qsizetype loggedBefore = log_.mainLines().size();
    std::shared_ptr<void> arranged = fault.arrange(*this, path());
    if (fault.contactsStored > 0 && !arranged) {
      notArranged.append(fault.name);
      continue;
    }
    QStringList before;
    for (int index = 0; index < fault.contactsStored; ++index) {
      before.append(QStringLiteral("K%1ABC").arg(index));
    }
    // The database file and each of its journal files that is there, by suffix.
    QMap<QString, QByteArray> filesBefore;
    for (const QString& suffix : kFileSuffixes) {
      if (QFile::exists(path() + suffix)) filesBefore.insert(suffix, bytesOf(path() + suffix));
    }

    std::optional<QString> warning;
    {
      AppDatabase database(fileAt(path()), kBusyTimeout);
      warning = awaitTask(openApplicationDatabase(database));
      // Whatever happened, the program goes on with a working database.
      const QsoTableData logged = awaitTask(database.insertQso(qso("W1AW")));
      EXPECT_EQ(awaitTask(database.selectRunQsos("run-1")).last(), logged);
    }
    arranged.reset();
    const QStringList newLines = log_.mainLines().mid(loggedBefore);

    switch (fault.outcome) {
      case Outcome::opened:
        EXPECT_EQ(warning, std::nullopt);
        EXPECT_EQ(storedCallsigns(), before + QStringList{"W1AW"});
        break;
      case Outcome::keptAside: {
        ASSERT_EQ(keptFiles().size(), 1);
        const QString kept = keptFiles().first();
        EXPECT_EQ(warning, QStringLiteral("The history database could not be read and was kept as "
                                          "%1; a new history was started.")
                               .arg(kept));
        // Kept together under one name, so that the kept file opens with its
        // journal; the new database starts without one.
        QStringList expectedFiles = {kFileName};
        for (const QString& suffix : filesBefore.keys()) expectedFiles.append(kept + suffix);
        expectedFiles.sort();
        EXPECT_EQ(folderFiles(), expectedFiles);
        for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
          EXPECT_EQ(bytesOf(folder_.filePath(kept + suffix)), filesBefore.value(suffix))
              << "kept byte for byte: " << (kept + suffix).toStdString();
        }
        EXPECT_EQ(storedCallsigns(), QStringList{"W1AW"});
        EXPECT_EQ(newLines.filter("damaged database kept aside").size(), 1);
        EXPECT_THAT(newLines.filter("damaged database kept aside").value(0).toStdString(),
                    HasSubstr(fault.reason));
        break;
      }
      case Outcome::unavailable:
        ASSERT_TRUE(warning.has_value());
        EXPECT_THAT(warning->toStdString(), StartsWith("History is unavailable: "));
        EXPECT_THAT(warning->toStdString(), HasSubstr(fault.reason));
        EXPECT_EQ(newLines.filter("database unavailable, using an in-memory database").size(), 1);
        EXPECT_EQ(storedCallsigns(), before) << "the file is left as it was";
        EXPECT_TRUE(keptFiles().isEmpty());
        break;
    }
  }
  if (!notArranged.isEmpty()) {
    GTEST_SKIP() << "cannot be arranged here: " << notArranged.join(", ").toStdString();
  }
}

TEST_F(DatabaseFaultsTest, AFailedOpenIsTriedAgainByTheNextOperation) {
  storeContacts(1);
  auto lock = std::make_unique<WriteLock>(path());
  AppDatabase database(fileAt(path()), 200ms);

  // The contact the locked file refused is kept, not lost.
  EXPECT_LT(awaitTask(database.insertQso(qso("W1AW"))).id, 0);
  EXPECT_THAT(database.unsavedStatus().failure.value_or(QString()).toStdString(),
              HasSubstr("database is locked"));

  lock.reset();
  awaitTask(database.insertQso(qso("K1ABC")));
  EXPECT_EQ(database.unsavedStatus(), UnsavedStatus());
  EXPECT_EQ(storedCallsigns(), (QStringList{"K0ABC", "W1AW", "K1ABC"}));
}
