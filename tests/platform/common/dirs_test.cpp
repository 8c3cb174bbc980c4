#include "common/dirs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>

#include "common/await_task.h"
#include "platform/logging/scoped_environment.h"

namespace {

void writeFile(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("x");
}

// The platform folders, redirected into a temporary folder.
class PlatformFoldersTest : public ::testing::Test {
 protected:
  PlatformFoldersTest() {
    QDir().mkpath(home());
    QDir().mkpath(temporary());
  }

  QString home() const { return base_.filePath(QStringLiteral("home")); }
  QString dataHome() const { return base_.filePath(QStringLiteral("data")); }
  QString temporary() const { return base_.filePath(QStringLiteral("tmp")); }

  QTemporaryDir base_;
  ScopedEnvironment environment_{{{"HOME", home()},
                                  {"XDG_DATA_HOME", dataHome()},
                                  {"XDG_CONFIG_HOME", base_.filePath(QStringLiteral("config"))},
                                  {"TMPDIR", temporary()}}};
};

TEST_F(PlatformFoldersTest, RootsAreTheCreatedSupportFolderTheTemporaryAndTheProgramFolder) {
  const QString applicationName = QCoreApplication::applicationName();

  const QStringList roots = awaitTask(appDataRoots());

  const QString support = dataHome() + QStringLiteral("/com.pilewright/voxtrail");
  EXPECT_EQ(roots, QStringList({support, temporary(), QCoreApplication::applicationDirPath()}));
  EXPECT_TRUE(QFileInfo(support).isDir());
  EXPECT_EQ(QCoreApplication::applicationName(), applicationName);
}

TEST_F(PlatformFoldersTest, DocumentsAreInTheHomeFolder) {
  EXPECT_EQ(awaitTask(documentsPath()), home() + QStringLiteral("/Documents"));
}

TEST(PrepareDirectoryTest, CreatesMissingFoldersAndLeavesNoProbe) {
  QTemporaryDir base;
  const QString existing = base.filePath(QStringLiteral("existing"));
  ASSERT_TRUE(QDir().mkpath(existing));

  for (const QString& folder : {existing, base.filePath(QStringLiteral("new/nested/db"))}) {
    SCOPED_TRACE(folder.toStdString());
    EXPECT_EQ(awaitTask(prepareDirectory(folder)), WritableDirectory{folder});
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
  }
}

TEST(PrepareDirectoryTest, AFileWhereAFolderShouldBeMakesItUnusable) {
  QTemporaryDir base;
  const QString blocker = base.filePath(QStringLiteral("blocker"));
  writeFile(blocker);

  EXPECT_EQ(awaitTask(prepareDirectory(blocker)), std::nullopt);
  EXPECT_EQ(awaitTask(prepareDirectory(blocker + QStringLiteral("/db"))), std::nullopt);
  EXPECT_TRUE(QFileInfo(blocker).isFile());
}

}  // namespace
