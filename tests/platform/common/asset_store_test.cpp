#include "common/asset_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/await_task.h"

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

}  // namespace

TEST(DirectoryAssetStore, ReadsAssetsBelowItsDataFolderAsBytesAndText) {
  QTemporaryDir data;
  writeFile(data.filePath("assets/callsign/callsigns.txt"), "W1AW\nK1ABC\n");
  DirectoryAssetStore store(data.path());
  EXPECT_EQ(awaitTask(store.loadBytes("assets/callsign/callsigns.txt")),
            QByteArray("W1AW\nK1ABC\n"));
  EXPECT_EQ(awaitTask(store.loadText("assets/callsign/callsigns.txt")),
            QStringLiteral("W1AW\nK1ABC\n"));
}

TEST(DirectoryAssetStore, MissingAndOutsideKeysAreNotFound) {
  QTemporaryDir root;
  writeFile(root.filePath("secret.txt"), "outside");
  writeFile(root.filePath("data/assets/x.txt"), "inside");
  DirectoryAssetStore store(root.filePath("data"));
  for (const QString& key :
       {QStringLiteral("assets/missing.txt"), QStringLiteral("assets"),
        QStringLiteral("../secret.txt"), QStringLiteral("assets/../../secret.txt"),
        root.filePath("secret.txt"), QString()}) {
    EXPECT_THROW(awaitTask(store.loadBytes(key)), AssetNotFound) << key.toStdString();
  }
}

TEST(DirectoryAssetStore, KeepsWhatItReadOnlyWhenAskedTo) {
  QTemporaryDir data;
  const QString file = data.filePath("assets/voice/US/ICAO/A.wav");
  for (const auto& [reads, second] :
       {std::pair{AssetReads::everyTime, "changed"}, {AssetReads::keptInMemory, "first"}}) {
    writeFile(file, "first");
    DirectoryAssetStore store(data.path(), reads);
    EXPECT_EQ(awaitTask(store.loadBytes("assets/voice/US/ICAO/A.wav")), "first");
    writeFile(file, "changed");
    EXPECT_EQ(awaitTask(store.loadBytes("assets/voice/US/ICAO/A.wav")), second);
    EXPECT_THROW(awaitTask(store.loadBytes("assets/voice/US/ICAO/B.wav")), AssetNotFound);
  }
}

TEST(AssetStore, InvalidUtf8IsAReadErrorNotText) {
  MemoryAssetStore store;
  store.put("assets/bad.txt", QByteArray("W1AW\n\xff\xfe\n"));
  EXPECT_EQ(awaitTask(store.loadBytes("assets/bad.txt")).size(), 8);
  EXPECT_THROW(awaitTask(store.loadText("assets/bad.txt")), AssetReadError);
  EXPECT_THROW(awaitTask(store.loadText("assets/absent.txt")), AssetNotFound);
}
