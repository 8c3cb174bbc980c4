#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "host/program_home.h"

namespace {

struct Finished {
  int exitCode;
  QString standardError;
};

// Runs a copy of the program from `folder`, so that it looks for its module there.
Finished runCopyIn(const QString& folder) {
  const QString copy = QDir(folder).filePath(QStringLiteral("voxtrail"));
  EXPECT_TRUE(QFile::copy(kVoxtrailProgram, copy));
  QProcess process;
  process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
  process.start(copy, {});
  EXPECT_TRUE(process.waitForFinished(30000));
  return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
}

// A display name that no X server answers to.
QString unusedDisplay() {
  for (int number = 700;; ++number) {
    if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) &&
        !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) {
      return QStringLiteral(":%1").arg(number);
    }
  }
}

}  // namespace

TEST(HostProgram, ExitsWithCode1NamingTheMissingModule) {
  QTemporaryDir folder;
  const Finished finished = runCopyIn(folder.path());
  EXPECT_EQ(finished.exitCode, 1);
  EXPECT_TRUE(finished.standardError.contains(QStringLiteral("data/app.so")))
      << finished.standardError.toStdString();
}

TEST(HostProgram, ExitsWithCode1WhenTheModuleHasNoEntryPoint) {
  QTemporaryDir folder;
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("data")));
  ASSERT_TRUE(QFile::copy(QStringLiteral(MODULE_WITHOUT_ENTRY),
                          QDir(folder.path()).filePath(QStringLiteral("data/app.so"))));
  const Finished finished = runCopyIn(folder.path());
  EXPECT_EQ(finished.exitCode, 1);
  EXPECT_TRUE(finished.standardError.contains(QStringLiteral("voxtrail_app_main")))
      << finished.standardError.toStdString();
}

TEST(HostProgram, StartsWithTheBuiltModuleAndKeepsRunning) {
  const ProgramHome home;
  QProcess process;
  process.setProcessEnvironment(home.environment());
  process.start(kVoxtrailProgram, {QStringLiteral("--some-argument")});
  ASSERT_TRUE(process.waitForStarted(10000));
  EXPECT_FALSE(process.waitForFinished(500)) << process.readAllStandardError().toStdString();
  process.kill();
  process.waitForFinished(10000);
}

TEST(HostProgram, WithoutADisplayItSaysSoInOneSentenceAndExitsWithCode1) {
  for (const QString& display : {QString(), unusedDisplay()}) {
    SCOPED_TRACE(("DISPLAY=" + display).toStdString());
    ProgramHome home;
    QProcessEnvironment environment = home.environment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
      environment.remove(QString::fromLatin1(name));
    }
    if (!display.isEmpty()) environment.insert("DISPLAY", display);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(kVoxtrailProgram, {});
    ASSERT_TRUE(process.waitForFinished(30'000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    const QString said = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_TRUE(said.startsWith("voxtrail: no display is available")) << said.toStdString();
    EXPECT_EQ(said.count('\n'), 1) << said.toStdString();
    EXPECT_FALSE(QDir(home.filePath("data")).exists()) << "nothing written";
  }
}
