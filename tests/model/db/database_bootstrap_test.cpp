#include "db/database_bootstrap.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>

#include "common/await_task.h"
#include "platform/logging/scoped_environment.h"
#include "support/log_capture.h"
#include "support/small_tmpfs.h"

namespace {

using namespace std::chrono_literals;

const QString fileName = QStringLiteral("voxtrail_database.sqlite");

void writeFile(const QString& path, const QByteArray& content) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(content);
}

QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class DatabaseBootstrapTest : public ::testing::Test {
 protected:
  QString path(const QString& relative) const { return base_.filePath(relative); }
  QString documents() const { return path(QStringLiteral("documents")); }
  QString legacy() const { return documents() + QStringLiteral("/voxtrail/db/") + fileName; }

  // A start of the program whose candidate roots are `roots`.
  DatabaseBootstrapper bootstrapper(QStringList roots) {
    return DatabaseBootstrapper(
        [this, roots]() -> QCoro::Task<QStringList> {
          ++rootLookups_;
          co_await QCoro::sleepFor(1ms);
          co_return roots;
        },
        [this]() -> QCoro::Task<std::optional<QString>> {
          ++documentLookups_;
          co_return hasDocuments_ ? std::optional<QString>(documents()) : std::nullopt;
        });
  }

  DatabaseBootstrap decide(QStringList roots) {
    DatabaseBootstrapper start = bootstrapper(std::move(roots));
    return awaitTask(start.ensureDatabaseReady());
  }

  void writeLegacy(const QStringList& suffixes) {
    for (const QString& suffix : suffixes) writeFile(legacy() + suffix, "legacy" + suffix.toUtf8());
  }

  QTemporaryDir base_;
  LogCapture log_;
  bool hasDocuments_ = true;
  int rootLookups_ = 0;
  int documentLookups_ = 0;
};

TEST_F(DatabaseBootstrapTest, ThePreferredWritableRootIsUsedWithoutWarning) {
  const QString folder = path(QStringLiteral("support/db"));

  const DatabaseBootstrap result = decide({path(QStringLiteral("support")), path("tmp")});

  EXPECT_EQ(result,
            (DatabaseBootstrap{folder, folder + u'/' + fileName, 0, std::nullopt, std::nullopt}));
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/.write_probe")));
  const QStringList resolved = log_.linesWithMessage(QStringLiteral("database directory resolved"));
  ASSERT_EQ(resolved.size(), 1);
  EXPECT_TRUE(resolved[0].endsWith(QStringLiteral(" INFO  db        msg=\"database directory "
                                                  "resolved\" db_dir=\"") +
                                   folder + QStringLiteral("\" fallback_index=0")))
      << resolved[0].toStdString();
}

TEST_F(DatabaseBootstrapTest, AnUnusableRootFallsBackToTheNextWithAWarning) {
  const QString blocked = path(QStringLiteral("support"));
  writeFile(blocked, "a file where the folder should be");
  const QString folder = path(QStringLiteral("tmp/db"));

  const DatabaseBootstrap result = decide({blocked, path(QStringLiteral("tmp")), path("exe")});

  EXPECT_EQ(result.directory, folder);
  EXPECT_EQ(result.fallbackIndex, 1);
  const QString warning = QStringLiteral("History is stored in a fallback folder: ") + folder +
                          QStringLiteral("\n") + blocked +
                          QStringLiteral("/db is not used: it cannot be created.");
  EXPECT_EQ(result.warning, warning);
  const QStringList unavailable =
      log_.linesWithMessage(QStringLiteral("database directory unavailable"));
  ASSERT_EQ(unavailable.size(), 1);
  EXPECT_TRUE(unavailable[0].contains(QStringLiteral(" WARN  db        msg=\"database directory "
                                                     "unavailable\" path=\"") +
                                      blocked + QStringLiteral("/db\" type=\"notFound\"")))
      << unavailable[0].toStdString();
  const QStringList resolved = log_.linesWithMessage(QStringLiteral("database directory resolved"));
  ASSERT_EQ(resolved.size(), 1);
  // The log writes the line break as "\n".
  EXPECT_TRUE(resolved[0].endsWith(QStringLiteral("fallback_index=1 warning=\"") +
                                   QString(warning).replace(u'\n', QStringLiteral("\\n")) + u'"'))
      << resolved[0].toStdString();
}

TEST_F(DatabaseBootstrapTest, AFullDiskIsNamedAsTheReasonForTheFallback) {
  SmallTmpfs disk;
  SKIP_UNLESS_MOUNTED(disk);
  disk.fill();
  const DatabaseBootstrap result = decide({disk.path(), path(QStringLiteral("tmp"))});
  EXPECT_EQ(result.fallbackIndex, 1);
  EXPECT_TRUE(result.warning.value_or(QString()).endsWith(
      disk.path() + QStringLiteral("/db is not used: its disk is full.")))
      << result.warning.value_or(QString()).toStdString();
}

TEST_F(DatabaseBootstrapTest, AMissingRootIsCreated) {
  const QString root = path(QStringLiteral("vanished/support"));

  const DatabaseBootstrap result = decide({root});

  EXPECT_EQ(result.directory, root + QStringLiteral("/db"));
  EXPECT_EQ(result.fallbackIndex, 0);
  EXPECT_TRUE(QFileInfo(root + QStringLiteral("/db")).isDir());
}

TEST_F(DatabaseBootstrapTest, NoUsableRootMeansAnInMemoryDatabase) {
  const QStringList roots = {path(QStringLiteral("a")), path(QStringLiteral("b"))};
  for (const QString& root : roots) writeFile(root, "not a folder");

  const DatabaseBootstrap result = decide(roots);

  EXPECT_EQ(result,
            (DatabaseBootstrap{
                std::nullopt, std::nullopt, -1, std::nullopt,
                QStringLiteral("History is unavailable: no writable data folder was found.")}));
  EXPECT_EQ(log_.linesWithMessage(QStringLiteral("database directory unavailable")).size(), 2);
  const QStringList failed = log_.linesWithMessage(
      QStringLiteral("no writable database directory, using an in-memory database"));
  ASSERT_EQ(failed.size(), 1);
  EXPECT_TRUE(failed[0].contains(QStringLiteral(" ERROR db        msg=")));
  EXPECT_TRUE(failed[0].endsWith(QStringLiteral(" roots=\"[") + roots.join(QStringLiteral(", ")) +
                                 QStringLiteral("]\"")))
      << failed[0].toStdString();
}

TEST_F(DatabaseBootstrapTest, ALegacyDatabaseIsCopiedOnceWithItsJournalFiles) {
  writeLegacy({"", "-wal", "-shm"});
  const QString root = path(QStringLiteral("support"));
  const QString target = root + QStringLiteral("/db/") + fileName;

  const DatabaseBootstrap first = decide({root});

  EXPECT_EQ(first.migratedFrom, legacy());
  EXPECT_EQ(first.warning, std::nullopt);
  for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
    EXPECT_EQ(contentOf(target + suffix), "legacy" + suffix.toUtf8());
    EXPECT_TRUE(QFileInfo::exists(legacy() + suffix));
  }
  const QStringList migrated = log_.linesWithMessage(QStringLiteral("legacy database migrated"));
  ASSERT_EQ(migrated.size(), 1);
  EXPECT_TRUE(migrated[0].endsWith(QStringLiteral(" from=\"") + legacy() +
                                   QStringLiteral("\" to=\"") + target + u'"'))
      << migrated[0].toStdString();
  EXPECT_TRUE(log_.linesWithMessage(QStringLiteral("database directory resolved"))[0].endsWith(
      QStringLiteral(" migrated_from=\"") + legacy() + u'"'));

  writeFile(legacy(), "changed after the first start");
  const DatabaseBootstrap next = decide({root});

  EXPECT_EQ(next.migratedFrom, std::nullopt);
  EXPECT_EQ(contentOf(target), "legacy");
}

TEST_F(DatabaseBootstrapTest, OnlyTheLegacyFilesThatExistAreCopied) {
  writeLegacy({"", "-wal"});
  const QString target = path(QStringLiteral("support/db/")) + fileName;

  EXPECT_EQ(decide({path(QStringLiteral("support"))}).migratedFrom, legacy());

  EXPECT_EQ(contentOf(target), "legacy");
  EXPECT_EQ(contentOf(target + QStringLiteral("-wal")), "legacy-wal");
  EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("-shm")));
}

TEST_F(DatabaseBootstrapTest, NothingIsCopiedOverAnExistingDatabaseOrWithoutDocuments) {
  writeLegacy({"", "-wal", "-shm"});
  const QString target = path(QStringLiteral("support/db/")) + fileName;
  writeFile(target, "current");

  EXPECT_EQ(decide({path(QStringLiteral("support"))}).migratedFrom, std::nullopt);
  EXPECT_EQ(contentOf(target), "current");
  EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("-wal")));

  hasDocuments_ = false;
  EXPECT_EQ(decide({path(QStringLiteral("other"))}).migratedFrom, std::nullopt);
  EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("other/db/")) + fileName));
  EXPECT_TRUE(log_.linesWithMessage(QStringLiteral("legacy database migrated")).isEmpty());
}

TEST_F(DatabaseBootstrapTest, AFailedCopyLeavesNothingBehindAndTheNextStartRetries) {
  writeLegacy({"", "-wal"});
  const QString folder = path(QStringLiteral("support/db"));
  const QString target = folder + u'/' + fileName;
  // A folder where the journal copy should go makes that copy fail.
  ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("-wal")));

  const DatabaseBootstrap result = decide({path(QStringLiteral("support"))});

  EXPECT_EQ(result.directory, folder);
  EXPECT_EQ(result.databasePath, target);
  EXPECT_EQ(result.migratedFrom, legacy());
  const QString prefix = QStringLiteral("Could not migrate the existing history: ");
  ASSERT_TRUE(result.warning.has_value());
  ASSERT_TRUE(result.warning->startsWith(prefix));
  const QString error = result.warning->mid(prefix.size());
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList())
      << "no partial database is left behind";
  const QStringList failed =
      log_.linesWithMessage(QStringLiteral("legacy database migration failed"));
  ASSERT_EQ(failed.size(), 1);
  EXPECT_TRUE(failed[0].endsWith(QStringLiteral(" from=\"") + legacy() +
                                 QStringLiteral("\" to=\"") + target +
                                 QStringLiteral("\" error=\"") + error + u'"'))
      << failed[0].toStdString();

  ASSERT_TRUE(QDir(target + QStringLiteral("-wal")).removeRecursively());
  const DatabaseBootstrap retried = decide({path(QStringLiteral("support"))});
  EXPECT_EQ(retried.warning, std::nullopt);
  EXPECT_EQ(contentOf(target), "legacy");
  EXPECT_EQ(contentOf(target + QStringLiteral("-wal")), "legacy-wal");
}

TEST_F(DatabaseBootstrapTest, ConcurrentCallersShareOneDecision) {
  writeLegacy({""});
  DatabaseBootstrapper start = bootstrapper({path(QStringLiteral("support"))});

  QCoro::Task<DatabaseBootstrap> first = start.ensureDatabaseReady();
  QCoro::Task<DatabaseBootstrap> second = start.ensureDatabaseReady();
  ASSERT_FALSE(first.isReady());
  const DatabaseBootstrap secondResult = awaitTask(std::move(second));
  const DatabaseBootstrap firstResult = awaitTask(std::move(first));
  const DatabaseBootstrap later = awaitTask(start.ensureDatabaseReady());

  EXPECT_EQ(firstResult.migratedFrom, legacy());
  EXPECT_EQ(secondResult, firstResult);
  EXPECT_EQ(later, firstResult);
  EXPECT_EQ(rootLookups_, 1);
  EXPECT_EQ(documentLookups_, 1);
  EXPECT_EQ(log_.linesWithMessage(QStringLiteral("legacy database migrated")).size(), 1);
  EXPECT_EQ(log_.linesWithMessage(QStringLiteral("database directory resolved")).size(), 1);
}

// The process decides only once: whichever test asks first fixes the folder.
TEST(ProcessDatabaseBootstrapTest, PrefersTheApplicationSupportFolderAndKeepsItsDecision) {
  QTemporaryDir base;
  ScopedEnvironment environment({{"HOME", base.filePath(QStringLiteral("home"))},
                                 {"XDG_DATA_HOME", base.filePath(QStringLiteral("data"))},
                                 {"XDG_CONFIG_HOME", base.filePath(QStringLiteral("config"))},
                                 {"TMPDIR", base.filePath(QStringLiteral("tmp"))}});

  const DatabaseBootstrap result = awaitTask(ensureDatabaseReady());

  ASSERT_TRUE(result.directory.has_value());
  EXPECT_TRUE(result.directory->endsWith(QStringLiteral("/com.pilewright/voxtrail/db")))
      << result.directory->toStdString();
  EXPECT_EQ(result.fallbackIndex, 0);
  EXPECT_EQ(awaitTask(ensureDatabaseReady()), result);
}

}  // namespace
