#include "logging/log_export.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/await_task.h"
#include "logging/log_session.h"
#include "support/small_tmpfs.h"
#include "support/zip_contents.h"

namespace {

class LogExportTest : public ::testing::Test {
 protected:
  LogExportTest() {
    saved_ = logSession();
    logSession().headerLines = {"app=voxtrail version=0.2.1+201003", "qt=6.4.2"};
    logSession().currentLocation = LogLocation{logs_.path(), 0};
  }
  ~LogExportTest() override { logSession() = saved_; }

  void writeLog(const QString& name, const QByteArray& bytes) const {
    QFile file(QDir(logs_.path()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  static QByteArray numberedLines(int count, const char* ending = "\n") {
    QByteArray text;
    for (int i = 1; i <= count; ++i) text += "line " + QByteArray::number(i) + ending;
    return text;
  }

  QTemporaryDir logs_;
  QTemporaryDir output_;
  LogSession saved_;
};

}  // namespace

TEST_F(LogExportTest, TheSummaryCarriesTheHeaderAndTheTailOfTheLog) {
  writeLog("latest.log", numberedLines(40, "\r\n"));
  const QString shortLog = awaitTask(diagnosticSummary());
  EXPECT_TRUE(shortLog.startsWith("Voxtrail diagnostic summary\ngenerated="));
  EXPECT_TRUE(shortLog.contains("Z\napp=voxtrail version=0.2.1+201003\nqt=6.4.2\n"));
  EXPECT_TRUE(shortLog.endsWith("--- latest.log (last 40 of 40 lines) ---\n" +
                                QString::fromUtf8(numberedLines(40))));

  writeLog("latest.log", numberedLines(500));
  const QString longLog = awaitTask(diagnosticSummary());
  EXPECT_TRUE(longLog.contains("--- latest.log (last 100 of 500 lines) ---\nline 401\n"));
  EXPECT_TRUE(longLog.endsWith("line 500\n"));

  QFile::remove(QDir(logs_.path()).filePath("latest.log"));
  EXPECT_TRUE(awaitTask(diagnosticSummary()).endsWith("qt=6.4.2\n--- latest.log not found ---\n"));
}

TEST_F(LogExportTest, TheCurrentSessionStartsAfterTheLastHeaderBlock) {
  writeLog("latest.log", "# app=voxtrail\n# qt=6.4\nold\n# app=voxtrail\n# qt=6.4\nnew 1\nnew 2\n");
  EXPECT_TRUE(awaitTask(diagnosticSummary(true))
                  .endsWith("--- latest.log (current session 2 of 2 lines) ---\nnew 1\nnew 2\n"));
  writeLog("latest.log", "# app=voxtrail\nold\n# app=voxtrail\n# qt=6.4\n");
  EXPECT_TRUE(awaitTask(diagnosticSummary(true))
                  .endsWith("--- latest.log (current session 0 of 0 lines) ---\n"));
  EXPECT_EQ(currentSessionLines({"a", "b"}), (QStringList{"a", "b"})) << "no header: all lines";
}

TEST_F(LogExportTest, TheArchiveHoldsTheSummaryThenEveryLogFileOldestFirst) {
  writeLog("latest.log", "now\n");
  writeLog("2025-03-07-21-05-09-042.log", "older\n");
  writeLog("2025-03-01-08-00-00-000.log", "oldest\n");
  writeLog("notes.txt", "not a log\n");
  const QString target = output_.filePath("diagnostics.zip");

  awaitTask(exportLogArchive(target));
  EXPECT_TRUE(defaultArchiveName().contains(
      QRegularExpression(R"(^voxtrail-diagnostics-\d{8}-\d{6}\.zip$)")))
      << defaultArchiveName().toStdString();
  const QList<ZipContent> contents = readZip(target);
  ASSERT_EQ(contents.size(), 4);
  EXPECT_EQ(contents[0].name, "diagnostic-summary.txt");
  EXPECT_TRUE(contents[0].bytes.startsWith("Voxtrail diagnostic summary\n"));
  EXPECT_EQ(contents[1].name, "logs/2025-03-01-08-00-00-000.log");
  EXPECT_EQ(contents[2].name, "logs/2025-03-07-21-05-09-042.log");
  EXPECT_EQ(contents[3].name, "logs/latest.log");
  EXPECT_EQ(contents[3].bytes, "now\n");
  for (const ZipContent& content : contents) {
    EXPECT_EQ(content.method, ZIP_CM_DEFLATE) << content.name.toStdString();
    EXPECT_EQ(content.mode, 0100644u) << content.name.toStdString();
  }

  QProcess unzip;
  unzip.start("unzip", {"-t", target});
  ASSERT_TRUE(unzip.waitForFinished(30000));
  EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardOutput().toStdString();
}

TEST_F(LogExportTest, AMissingFolderGivesTheSummaryAlone) {
  logSession().currentLocation = LogLocation{output_.filePath("missing"), 0};
  const QString target = output_.filePath("summary-only.zip");
  awaitTask(exportLogArchive(target));
  const QList<ZipContent> contents = readZip(target);
  ASSERT_EQ(contents.size(), 1);
  EXPECT_TRUE(contents[0].bytes.contains("--- latest.log not found ---"));
}

TEST_F(LogExportTest, AnUnwritableTargetFails) {
  EXPECT_ANY_THROW(awaitTask(exportLogArchive(QStringLiteral("/proc/voxtrail/diagnostics.zip"))));
}

TEST(LogExportNames, ListAndTimestamp) {
  EXPECT_EQ(listLogFiles("/nonexistent/voxtrail"), QStringList());
  EXPECT_EQ(archiveTimestamp(QDateTime(QDate(2025, 3, 7), QTime(21, 5, 9))), "20250307-210509");
}

TEST_F(LogExportTest, OntoAFullDiskTheExportFailsAndAnOlderArchiveStaysWhole) {
  SmallTmpfs disk;
  SKIP_UNLESS_MOUNTED(disk);
  const QString target = disk.filePath("diagnostics.zip");
  const QByteArray old(16 * 1024, 'z');
  {
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(old), old.size());
  }
  disk.fill();
  EXPECT_ANY_THROW(awaitTask(exportLogArchive(target)));
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), old);
}
