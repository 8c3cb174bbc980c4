#include "crash_reporting/crash_record.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

namespace {

void writeFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

// Runs `crash` in a child process with the recorder installed over `folder`;
// the signal that ended the child.
template <typename Crash>
int crashInChild(const QString& folder, Crash crash) {
  const pid_t child = ::fork();
  if (child == 0) {
    installCrashRecorder(folder, QStringLiteral("0.2.1+7"));
    crash();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

}  // namespace

TEST(CrashRecord, AProcessKilledByASignalLeavesARecordAndStillDiesOfIt) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  EXPECT_EQ(crashInChild(folder.path(), [] { std::raise(SIGSEGV); }), SIGSEGV);

  const std::optional<CrashReport> report = takeUnseenCrashRecord(folder.path());
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->errorType, "SIGSEGV");
  EXPECT_EQ(report->errorText, "Voxtrail was ended by SIGSEGV (segmentation fault)");
  EXPECT_EQ(report->applicationParameters.value("version"), "0.2.1+7");
  EXPECT_LE(std::abs(report->caughtAt.secsTo(QDateTime::currentDateTimeUtc())), 60);
  ASSERT_TRUE(report->stackTrace.has_value());
  EXPECT_TRUE(report->stackTrace->startsWith("#0 ")) << report->stackTrace->toStdString();
  EXPECT_FALSE(takeUnseenCrashRecord(folder.path()).has_value()) << "a record is shown once";
}

TEST(CrashRecord, AnErrorThatEndsTheProcessIsRecordedInsteadOfItsAbort) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const int signal = crashInChild(folder.path(), [] {
    recordFatalError(QStringLiteral("std::out_of_range"), QStringLiteral("vector::at"));
    std::abort();
  });
  EXPECT_EQ(signal, SIGABRT);
  const std::optional<CrashReport> report = takeUnseenCrashRecord(folder.path());
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->errorType, "std::out_of_range");
  EXPECT_EQ(report->errorText, "vector::at");
  EXPECT_EQ(QDir(folder.path()).entryList({"crash-*"}).size(), 1) << "no second record";
}

TEST(CrashRecord, TheNewestUnseenRecordIsShownAndEveryUnseenOneMarkedSeen) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  writeFile(folder.filePath("crash-100-1.record"), "type=SIGBUS\ntext=old\ntime=100\n");
  writeFile(folder.filePath("crash-200-2.record"),
            "type=SIGILL\ntext=new\ntime=200\nversion=0.2.0+1\nstack:\nvoxtrail(+0x1) [0x1]\n");
  writeFile(folder.filePath("crash-300-3.record.seen"), "type=SIGFPE\ntext=seen\ntime=300\n");
  writeFile(folder.filePath("crash-400-4.record"), "not a record");

  const std::optional<CrashReport> report = takeUnseenCrashRecord(folder.path());
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->errorText, "new");
  EXPECT_EQ(report->caughtAt, QDateTime::fromSecsSinceEpoch(200, Qt::UTC));
  EXPECT_EQ(report->stackTrace, "#0 voxtrail(+0x1) [0x1]");
  EXPECT_TRUE(QDir(folder.path()).entryList({"*.record"}).isEmpty());
  EXPECT_FALSE(takeUnseenCrashRecord(folder.path()).has_value());
}
