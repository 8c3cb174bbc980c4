#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/await_task.h"
#include "host/program_home.h"
#include "logging/log_export.h"
#include "logging/log_session.h"
#include "model/db/sqlite_file.h"
#include "support/zip_contents.h"

namespace {

// The real program in a private home, without audio, closed by its test hook.
class StartupTest : public ::testing::Test {
 protected:
  struct Run {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    qint64 elapsedMs = 0;
  };

  QString support() const { return home_.support(); }
  QString latestLog() const { return home_.latestLog(); }
  QString readLog() const { return home_.readLog(); }

  QProcessEnvironment environment(const QList<std::pair<QString, QString>>& extra = {}) const {
    // Long enough for a first start under the sanitizers on a busy machine,
    // which fills the DXCC cache, to be ready before the window closes.
    QList<std::pair<QString, QString>> settings = {{"QT_QPA_PLATFORM", "offscreen"},
                                                   {"VOXTRAIL_TEST_CLOSE_WINDOW_AFTER", "3"}};
    settings.append(extra);
    return home_.environment(settings);
  }

  Run start(const QList<std::pair<QString, QString>>& extra = {}) {
    QProcess process;
    process.setProcessEnvironment(environment(extra));
    QElapsedTimer timer;
    timer.start();
    process.start(kVoxtrailProgram, {});
    EXPECT_TRUE(process.waitForFinished(60'000)) << "the program did not end";
    return {process.exitCode(), process.exitStatus(), timer.elapsed()};
  }

  // A file where the application-support folder should be.
  void blockSupportFolder() const {
    ASSERT_TRUE(QDir().mkpath(home_.filePath("data/com.pilewright")));
    QFile blocker(support());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }

  ProgramHome home_;
};

int countMatches(const QString& text, const QString& pattern) {
  return static_cast<int>(
      text.count(QRegularExpression(pattern, QRegularExpression::MultilineOption)));
}

}  // namespace

TEST_F(StartupTest, StartsLogsEveryBootStepAndExitsCleanly) {
  const Run run = start();
  EXPECT_EQ(run.status, QProcess::NormalExit);
  EXPECT_EQ(run.exitCode, 0);

  const QString log = readLog();
  EXPECT_EQ(countMatches(log, "^# app=voxtrail version=0\\.2\\.1\\+201003$"), 1);
  EXPECT_EQ(countMatches(log, "^# "), 10);
  const QStringList steps = {"log_ready",   "platform",       "runtime_env_probe", "storage_probe",
                             "soloud_init", "prefs_ready",    "worker_pool_ready", "db_ready",
                             "dxcc_loaded", "callsign_loaded"};
  for (int i = 0; i < steps.size(); ++i) {
    for (const char* phase : {"start", "ok"}) {
      const QString line = QStringLiteral("BOOT %1 %2 %3")
                               .arg(i + 1, 2, 10, QLatin1Char('0'))
                               .arg(steps[i], QString::fromUtf8(phase));
      EXPECT_TRUE(log.contains(line)) << line.toStdString();
    }
  }
  EXPECT_TRUE(log.contains(R"(library_count=1 libraries="data/app.so")")) << "the logic module";
  EXPECT_TRUE(log.contains(R"(msg="SoLoud init skipped by environment")"));
  EXPECT_TRUE(log.contains(R"(msg="application ready")"));
  EXPECT_TRUE(log.contains(R"(msg="closing window by test hook")"));
  EXPECT_TRUE(log.contains(R"(msg="exit requested")"));
  EXPECT_FALSE(log.contains(" ERROR ")) << log.toStdString();
  EXPECT_FALSE(log.contains(home_.path())) << "the home folder is redacted";

  const QString database = support() + "/db/voxtrail_database.sqlite";
  ASSERT_TRUE(QFile::exists(database));
  SqliteFile file(database);
  EXPECT_EQ(file.rows("PRAGMA user_version"), (QList<QStringList>{{"7"}}));
}

TEST_F(StartupTest, ASecondStartAppendsAHeaderAndAnOversizedLogIsRotated) {
  start();
  start();
  EXPECT_EQ(countMatches(readLog(), "^# app="), 2);

  QFile latest(latestLog());
  ASSERT_TRUE(latest.open(QIODevice::Append));
  ASSERT_TRUE(latest.write(QByteArray(5 * 1024 * 1024, 'x')));
  latest.close();
  start();
  const QString log = readLog();
  EXPECT_TRUE(log.startsWith("# app=")) << "rotated at once: a fresh file";
  EXPECT_EQ(countMatches(log, "^# app="), 1);
  const QStringList rotated =
      QDir(support() + "/log")
          .entryList(QDir::Files)
          .filter(QRegularExpression(R"(^\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d-\d{3}\.log$)"));
  EXPECT_EQ(rotated.size(), 1);
}

TEST_F(StartupTest, AnExitThatHangsIsEndedFiveSecondsAfterTheRequest) {
  const Run run = start({{"VOXTRAIL_TEST_EXIT_HANG", "1"}});
  const QString log = readLog();
  EXPECT_TRUE(log.contains(R"(msg="exit fallback fired")")) << log.toStdString();
  EXPECT_FALSE(log.contains(R"(msg="exit requested")"));
  EXPECT_GE(run.elapsedMs, 8000) << "three seconds to the close request, five to the fallback";
}

TEST_F(StartupTest, AnUnusableSettingsFolderEndsOnTheFailureScreen) {
  blockSupportFolder();

  const Run run = start();
  EXPECT_EQ(run.exitCode, 0);
  QFile file(home_.filePath("tmp/voxtrail/log/latest.log"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString log = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(log.contains("fallback_index=1"));
  EXPECT_TRUE(log.contains(R"(msg="BOOT 06 prefs_ready failed")")) << log.toStdString();
  EXPECT_TRUE(log.contains(R"(msg="startup failed")"));
  EXPECT_FALSE(log.contains(R"(msg="application ready")"));
  EXPECT_TRUE(log.contains(R"(msg="exit requested")"));
}

TEST_F(StartupTest, AFailedStartLeavesTheHomeNameNowhereInTheLogFolderOrTheExport) {
  blockSupportFolder();
  start();

  const QString logs = home_.filePath("tmp/voxtrail/log");
  const QFileInfoList files = QDir(logs).entryInfoList(QDir::Files | QDir::Hidden);
  ASSERT_FALSE(files.isEmpty());
  for (const QFileInfo& file : files) {
    QFile content(file.filePath());
    ASSERT_TRUE(content.open(QIODevice::ReadOnly));
    EXPECT_FALSE(content.readAll().contains(ProgramHome::kMarker.toUtf8()))
        << file.fileName().toStdString();
  }
  QFile latest(logs + "/latest.log");
  ASSERT_TRUE(latest.open(QIODevice::ReadOnly));
  const QString log = QString::fromUtf8(latest.readAll());
  EXPECT_TRUE(log.contains(R"(msg="startup failed")"));
  EXPECT_TRUE(log.contains(QRegularExpression("^    error: .*~/data/com\\.pilewright/voxtrail",
                                              QRegularExpression::MultilineOption)))
      << "the error names the folder, redacted: " << log.toStdString();

  const LogSession saved = logSession();
  logSession().currentLocation = LogLocation{logs, 1};
  QTemporaryDir output;
  const QString archive = output.filePath("diagnostics.zip");
  awaitTask(exportLogArchive(archive));
  logSession() = saved;
  const QList<ZipContent> contents = readZip(archive);
  ASSERT_GE(contents.size(), 2);
  EXPECT_EQ(contents[0].name, "diagnostic-summary.txt");
  EXPECT_TRUE(contents[0].bytes.contains(R"(msg="startup failed")"));
  for (const ZipContent& content : contents) {
    EXPECT_FALSE(content.bytes.contains(ProgramHome::kMarker.toUtf8()))
        << content.name.toStdString();
  }
}

TEST_F(StartupTest, ALockLeftByAKilledProgramDoesNotBlockTheNextStart) {
  QProcess killed;
  killed.setProcessEnvironment(environment({{"VOXTRAIL_TEST_CLOSE_WINDOW_AFTER", ""}}));
  killed.start(kVoxtrailProgram, {});
  ASSERT_TRUE(pollWhileRunning(
      killed, [&] { return loggedAt(readLog(), "application ready").has_value(); }, 60'000));
  killed.kill();
  ASSERT_TRUE(killed.waitForFinished(10'000));
  const QString lock = support() + "/voxtrail.lock";
  ASSERT_TRUE(QFile::exists(lock)) << "a killed program leaves its lock behind";

  const Run run = start();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(countMatches(readLog(), R"(msg="application ready")"), 2);
  EXPECT_FALSE(QFile::exists(lock)) << "released at exit";
}
