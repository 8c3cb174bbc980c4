#include "logging/log_session.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/await_task.h"
#include "common/virtual_scheduler.h"
#include "logging/boot_trace.h"
#include "logging/log_location.h"
#include "logging/logging_bootstrap.h"
#include "platform/logging/scoped_environment.h"
#include "support/log_capture.h"

namespace {

// Private support and temporary folders under a private home.
class LogSessionTest : public ::testing::Test {
 protected:
  QString home() const { return folder_.path(); }

  QTemporaryDir folder_;
  ScopedEnvironment environment_{{
      {"HOME", folder_.path()},
      {"XDG_DATA_HOME", folder_.filePath("data")},
      {"TMPDIR", folder_.filePath("tmp")},
  }};
  bool madeTemporary_ = QDir().mkpath(folder_.filePath("tmp"));
};

QString supportLog(const QString& home) {
  return home + QStringLiteral("/data/com.pilewright/voxtrail/log");
}

}  // namespace

TEST_F(LogSessionTest, TheLogGoesToTheFirstUsableCandidate) {
  EXPECT_EQ(awaitTask(resolveLogDirectory()), (LogLocation{supportLog(home()), 0}));

  // A file where the support folder's log folder should be.
  QDir(supportLog(home())).removeRecursively();
  QFile blocker(supportLog(home()));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  EXPECT_EQ(awaitTask(resolveLogDirectory()),
            (LogLocation{home() + QStringLiteral("/tmp/voxtrail/log"), 1}));
  EXPECT_FALSE(QFile::exists(home() + QStringLiteral("/tmp/voxtrail/log/.write_probe")));
}

TEST_F(LogSessionTest, TheHeaderDescribesTheProgramAndPlatformWithoutTheHome) {
  const QStringList lines = awaitTask(buildSessionHeader(LogLocation{supportLog(home()), 0}));
  ASSERT_EQ(lines.size(), 10);
  EXPECT_EQ(lines[0], "app=voxtrail version=0.2.1+201003");
  EXPECT_TRUE(lines[1].contains(QRegularExpression("^qt=6\\.\\d+\\.\\d+$")))
      << lines[1].toStdString();
  EXPECT_TRUE(lines[2].startsWith("os=linux ")) << lines[2].toStdString();
  EXPECT_TRUE(lines[3].contains(QRegularExpression("^arch=linux_\\w+$"))) << lines[3].toStdString();
  EXPECT_TRUE(lines[4].contains(QRegularExpression("^processors=[1-9]\\d*$")));
  EXPECT_TRUE(lines[5].startsWith("locale="));
  EXPECT_TRUE(lines[6].startsWith("tz="));
  EXPECT_TRUE(lines[7].startsWith("exe="));
  EXPECT_TRUE(lines[8].startsWith("cwd="));
  EXPECT_EQ(lines[9], "log_dir=~/data/com.pilewright/voxtrail/log fallback_index=0");
  EXPECT_EQ(logSession().headerLines, lines);
  EXPECT_EQ(logSession().currentLocation, (LogLocation{supportLog(home()), 0}));
}

TEST(BootTrace, NumbersStepsAndLogsFailuresWithTheirDuration) {
  LogCapture capture;
  BootTrace trace;
  EXPECT_EQ(awaitTask(trace.step("first", []() -> QCoro::Task<int> { co_return 7; })), 7);
  awaitTask(trace.step("second", []() -> QCoro::Task<> { co_return; }));
  EXPECT_THROW(awaitTask(trace.step("runtime_env_probe",
                                    []() -> QCoro::Task<> {
                                      throw std::runtime_error("no folder");
                                      co_return;
                                    })),
               std::runtime_error);
  const QStringList main = capture.mainLines();
  ASSERT_GE(main.size(), 6);
  EXPECT_TRUE(main[0].contains(R"(msg="BOOT 01 first start")")) << main[0].toStdString();
  EXPECT_TRUE(main[1].contains(R"(msg="BOOT 01 first ok" durMs=)")) << main[1].toStdString();
  EXPECT_TRUE(main[3].contains(R"(msg="BOOT 02 second ok")"));
  EXPECT_TRUE(main[5].contains(R"(msg="BOOT 03 runtime_env_probe failed" durMs=)"))
      << main[5].toStdString();
  EXPECT_TRUE(main[5].contains("ERROR"));
  EXPECT_TRUE(capture.lines().join('\n').contains("no folder"));
  EXPECT_TRUE(main.last().startsWith("--- CONTEXT DUMP")) << main.last().toStdString();
}

TEST_F(LogSessionTest, BootstrapWritesTheHeaderAndTheFirstFourSteps) {
  VirtualScheduler scheduler;
  awaitTask(bootstrapLogging(scheduler));
  flushLogs();
  installLogger(AppLogger::consoleOnly());

  QFile file(supportLog(home()) + QStringLiteral("/latest.log"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(text.startsWith("# app=voxtrail version=0.2.1+201003\n# qt="));
  EXPECT_EQ(text.count(QRegularExpression("^# ", QRegularExpression::MultilineOption)), 10);
  const char* const steps[] = {"log_ready", "platform", "runtime_env_probe", "storage_probe"};
  for (int i = 0; i < 4; ++i) {
    for (const char* phase : {"start", "ok"}) {
      const QString line = QStringLiteral("BOOT %1 %2 %3")
                               .arg(i + 1, 2, 10, QLatin1Char('0'))
                               .arg(QString::fromUtf8(steps[i]), QString::fromUtf8(phase));
      EXPECT_TRUE(text.contains(line)) << line.toStdString();
    }
  }
  EXPECT_TRUE(text.contains(R"(msg="log directory resolved" log_dir="~/data/)"))
      << text.toStdString();
  EXPECT_TRUE(text.contains(R"(msg="platform snapshot" os="linux")"));
  EXPECT_TRUE(text.contains(R"(msg="runtime environment probe")"));
  EXPECT_TRUE(text.contains(R"(msg="storage probe")"));
  EXPECT_FALSE(text.contains(home())) << "the home folder is redacted";
}

TEST(RuntimeLibraries, ListsTheProgramFolderAndTheDataFolderOfTheLogicModule) {
  QTemporaryDir program;
  const auto create = [&program](const QString& relativePath) {
    QFile file(program.filePath(relativePath));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  };
  EXPECT_EQ(runtimeLibraries(program.path()), QStringList()) << "no data folder: none";

  for (const char* path : {"Qt6Core.DLL", "libfoo.so", "libbar.so.6", "readme.txt", "data/app.so",
                           "data/Extra.dylib", "data/notes.txt", "data/assets/deep.so"}) {
    create(QString::fromUtf8(path));
  }
  ASSERT_TRUE(QDir().mkpath(program.filePath("plugins.so")));

  EXPECT_EQ(runtimeLibraries(program.path()),
            (QStringList{"data/app.so", "data/extra.dylib", "libfoo.so", "qt6core.dll"}));
}
