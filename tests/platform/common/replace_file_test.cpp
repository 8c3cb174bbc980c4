#include "common/replace_file.h"

#include <gtest/gtest.h>

#include <QDir>

#include "support/file_bytes.h"
#include "support/small_tmpfs.h"

// Qt's buffered writes lose the last flush's failure for files below its
// 16 KB buffer: both sides of that size are faults of their own.
TEST(ReplaceFileTest, OnAFullDiskTheOldFileStaysWholeAndTheReasonIsGiven) {
  for (const qsizetype size : {qsizetype(100), qsizetype(15'000), qsizetype(40'000)}) {
    SCOPED_TRACE(size);
    SmallTmpfs disk;
    SKIP_UNLESS_MOUNTED(disk);
    const QString path = disk.filePath(QStringLiteral("settings.json"));
    const QByteArray old(3000, 'o');
    ASSERT_EQ(replaceFile(path, old), std::nullopt);
    disk.fill();

    const std::optional<QString> error = replaceFile(path, QByteArray(size, 'n'));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->contains(QStringLiteral("No space left"))) << error->toStdString();
    EXPECT_EQ(bytesOf(path), old);
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{".filler", "settings.json"}))
        << "no partial file is left beside it";

    disk.empty();
    EXPECT_EQ(replaceFile(path, QByteArray(size, 'n')), std::nullopt);
    EXPECT_EQ(bytesOf(path), QByteArray(size, 'n'));
  }
}

TEST(ReplaceFileTest, AFolderThatCannotBeWrittenGivesTheReason) {
  const std::optional<QString> error =
      replaceFile(QStringLiteral("/proc/voxtrail/x.json"), QByteArray("{}"));
  ASSERT_TRUE(error);
  EXPECT_FALSE(error->isEmpty());
}
