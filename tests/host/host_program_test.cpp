#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString kProgram = QStringLiteral(VOXTRAIL_BINARY_DIR "/voxtrail");

struct Finished {
  int exitCode;
  QString standardError;
};

// Runs a copy of the program from `folder`, so that it looks for its module there.
Finished runCopyIn(const QString& folder) {
  const QString copy = QDir(folder).filePath(QStringLiteral("voxtrail"));
  EXPECT_TRUE(QFile::copy(kProgram, copy));
  QProcess process;
  process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
  process.start(copy, {});
  EXPECT_TRUE(process.waitForFinished(30000));
  return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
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
  QProcess process;
  process.start(kProgram, {QStringLiteral("--some-argument")});
  ASSERT_TRUE(process.waitForStarted(10000));
  EXPECT_FALSE(process.waitForFinished(500)) << process.readAllStandardError().toStdString();
  process.kill();
  process.waitForFinished(10000);
}
