// What the real program does with an error that escapes it: one that kills
// the process leaves a record that the next start shows, one thrown from an
// event handler is reported while the program goes on.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include "host/program_home.h"

namespace {

class CrashTest : public ::testing::Test {
 protected:
  // Starts the program offscreen and waits for its end.
  QProcess::ExitStatus start(const QList<std::pair<QString, QString>>& extra, int& exitCode) {
    QList<std::pair<QString, QString>> settings = {{"QT_QPA_PLATFORM", "offscreen"},
                                                   {"VOXTRAIL_TEST_CLOSE_WINDOW_AFTER", "4"}};
    settings.append(extra);
    QProcess process;
    process.setProcessEnvironment(home_.environment(settings));
    process.start(kVoxtrailProgram, {});
    EXPECT_TRUE(process.waitForFinished(60'000)) << "the program did not end";
    exitCode = process.exitCode();
    return process.exitStatus();
  }

  QStringList records(const QString& pattern) const {
    return QDir(home_.support() + "/log").entryList({pattern}, QDir::Files);
  }

  ProgramHome home_;
};

}  // namespace

TEST_F(CrashTest, ASegmentationFaultLeavesARecordThatTheNextStartShowsOnce) {
  int exitCode = 0;
  EXPECT_EQ(start({{"VOXTRAIL_TEST_CRASH", "segv"}}, exitCode), QProcess::CrashExit);
  ASSERT_EQ(records("crash-*.record").size(), 1) << home_.readLog().toStdString();

  EXPECT_EQ(start({}, exitCode), QProcess::NormalExit);
  EXPECT_EQ(exitCode, 0);
  const QString log = home_.readLog();
  const qsizetype shown = log.indexOf(R"(msg="Unhandled error")");
  ASSERT_GE(shown, 0) << log.toStdString();
  const QString line = log.mid(shown, log.indexOf(u'\n', shown) - shown);
  EXPECT_TRUE(line.contains(R"(error_type="SIGSEGV")")) << line.toStdString();
  EXPECT_TRUE(log.contains("error: Voxtrail was ended by SIGSEGV (segmentation fault)"));
  EXPECT_TRUE(records("crash-*.record").isEmpty());
  EXPECT_EQ(records("crash-*.record.seen").size(), 1);

  start({}, exitCode);
  const QString thirdStart = home_.readLog().section(QStringLiteral("# app="), -1);
  EXPECT_FALSE(thirdStart.contains(R"(msg="Unhandled error")")) << "shown once";
}

TEST_F(CrashTest, AnExceptionFromAnEventHandlerIsReportedAndTheProgramGoesOn) {
  int exitCode = -1;
  EXPECT_EQ(start({{"VOXTRAIL_TEST_CRASH", "exception"}}, exitCode), QProcess::NormalExit);
  EXPECT_EQ(exitCode, 0);
  const QString log = home_.readLog();
  EXPECT_TRUE(log.contains("error: test crash requested by VOXTRAIL_TEST_CRASH"))
      << log.toStdString();
  EXPECT_TRUE(log.contains(R"(error_type="std::runtime_error")"));
  EXPECT_TRUE(log.contains(R"(msg="exit requested")")) << "closed normally after the error";
}
