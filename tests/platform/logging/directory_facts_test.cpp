#include "logging/directory_facts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>

namespace {

void writeFile(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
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
