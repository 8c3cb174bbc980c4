#include <QFile>
#include <QFileInfo>

#include "host/real_display_fixture.h"

namespace {

const QString kAlreadyRunning = QStringLiteral("Voxtrail is already running");

}  // namespace

TEST_F(RealDisplayTest, TheWindowIsShownOpaqueAndCentredWithinASecondOfBeingReady) {
  QProcess program;
  start(program, {{"VOXTRAIL_TEST_CLOSE_WINDOW_AFTER", "4"}});
  const std::optional<XWindowState> window = awaitRevealedWindow(program);
  const QDateTime shownBy = QDateTime::currentDateTimeUtc();
  ASSERT_TRUE(window);

  ASSERT_TRUE(program.waitForFinished(30'000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  const std::optional<QDateTime> ready = loggedAt(home_.readLog(), "application ready");
  ASSERT_TRUE(ready) << home_.readLog().toStdString();
  EXPECT_LE(ready->msecsTo(shownBy), 1000);
}

TEST_F(RealDisplayTest, ASecondStartSaysVoxtrailIsAlreadyRunningAndLeavesTheFirstAlone) {
  QProcess first;
  start(first);
  const std::optional<XWindowState> firstWindow = awaitRevealedWindow(first);
  ASSERT_TRUE(firstWindow);
  ASSERT_TRUE(pollWhileRunning(
      first, [&] { return loggedAt(home_.readLog(), "application ready").has_value(); }, 30'000));

  // However long the first one has been running, its lock holds.
  QFile lock(home_.support() + "/voxtrail.lock");
  ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
  const QByteArray lockContents = lock.readAll();
  const QDateTime hoursAgo = QDateTime::currentDateTimeUtc().addSecs(-3 * 3600);
  ASSERT_TRUE(lock.setFileTime(hoursAgo, QFileDevice::FileModificationTime));
  lock.close();

  QProcess second;
  start(second);
  std::optional<XWindowState> message;
  ASSERT_TRUE(pollWhileRunning(
      second,
      [&] {
        message = viewableWindow(display_, second.processId(), kTitle);
        return message.has_value();
      },
      30'000))
      << "no message box; stderr: " << second.readAllStandardError().toStdString();
  EXPECT_TRUE(second.state() == QProcess::Running) << "the message box waits for the user";
  display_.requestClose(message->id);
  ASSERT_TRUE(second.waitForFinished(30'000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 1);
  const QString said = QString::fromLocal8Bit(second.readAllStandardError());
  EXPECT_EQ(said.count(kAlreadyRunning), 1) << said.toStdString();

  QFile lockAfter(home_.support() + "/voxtrail.lock");
  ASSERT_TRUE(lockAfter.open(QIODevice::ReadOnly));
  EXPECT_EQ(lockAfter.readAll(), lockContents);
  EXPECT_EQ(QFileInfo(lockAfter).lastModified().toUTC().toSecsSinceEpoch(),
            hoursAgo.toSecsSinceEpoch());

  ASSERT_EQ(first.state(), QProcess::Running);
  ASSERT_TRUE(viewableWindow(display_, first.processId(), kTitle));
  display_.requestClose(firstWindow->id);
  ASSERT_TRUE(first.waitForFinished(30'000));
  EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
  const QString log = home_.readLog();
  EXPECT_EQ(log.count("# app="), 1) << "the second start wrote nothing to the log";
  EXPECT_TRUE(log.contains(R"(msg="exit requested")")) << log.toStdString();
  EXPECT_FALSE(QFile::exists(home_.support() + "/voxtrail.lock")) << "released at exit";
}
