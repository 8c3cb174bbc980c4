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
#include "logging/scoped_environment.h"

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

std::map<QString, LogValue> byName(const LogFields& fields) {
  return std::map<QString, LogValue>(fields.begin(), fields.end());
}

TEST(DescribeDirectoryTest, NamesTheKindWithAndWithoutFollowingLinks) {
  QTemporaryDir base;
  const QString folder = base.filePath(QStringLiteral("folder"));
  const QString file = base.filePath(QStringLiteral("file"));
  const QString link = base.filePath(QStringLiteral("link"));
  const QString dangling = base.filePath(QStringLiteral("dangling"));
  const QString loop = base.filePath(QStringLiteral("loop"));
  ASSERT_TRUE(QDir().mkpath(folder));
  writeFile(file);
  ASSERT_TRUE(QFile::link(folder, link));
  ASSERT_TRUE(QFile::link(base.filePath(QStringLiteral("gone")), dangling));
  ASSERT_EQ(symlink(loop.toUtf8().constData(), loop.toUtf8().constData()), 0);
  const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();

  struct Case {
    QString path;
    QString type;
    QString followedType;
    std::optional<QString> resolved;  // absent: a resolve_error instead
  };
  const Case cases[] = {
      {folder, "directory", "directory", canonicalFolder},
      {file, "file", "file", QFileInfo(file).canonicalFilePath()},
      {link, "link", "directory", canonicalFolder},
      {dangling, "link", "notFound", std::nullopt},
      {loop, "link", "error", std::nullopt},
      {base.filePath(QStringLiteral("missing")), "notFound", "notFound", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const LogFields fields = describeDirectory(c.path);
    const auto named = byName(fields);
    EXPECT_EQ(fields.front(), (std::pair<QString, LogValue>(QStringLiteral("path"), c.path)));
    EXPECT_EQ(named.at(QStringLiteral("type")), LogValue(c.type));
    EXPECT_EQ(named.at(QStringLiteral("followed_type")), LogValue(c.followedType));
    if (c.resolved) {
      EXPECT_EQ(named.at(QStringLiteral("resolved")), LogValue(*c.resolved));
      EXPECT_FALSE(named.contains(QStringLiteral("resolve_error")));
    } else {
      EXPECT_FALSE(named.contains(QStringLiteral("resolved")));
      const auto& error = named.at(QStringLiteral("resolve_error")).storage();
      ASSERT_TRUE(std::holds_alternative<QString>(error));
      EXPECT_FALSE(std::get<QString>(error).isEmpty());
    }
    EXPECT_EQ(fields.size(), 4u);
  }
}

}  // namespace
