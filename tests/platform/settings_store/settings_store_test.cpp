#include "settings_store/settings_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/await_task.h"
#include "common/virtual_scheduler.h"
#include "support/log_capture.h"
#include "support/small_tmpfs.h"
#include "support/wait_until.h"

namespace {

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  SettingsStore::Opened open() { return awaitTask(SettingsStore::open(path_)); }

  QTemporaryDir folder_;
  QString path_ = folder_.filePath(QStringLiteral("nested/settings.json"));
};

}  // namespace

TEST_F(SettingsStoreTest, ValuesOfEveryTypeSurviveReopening) {
  {
    SettingsStore::Opened opened = open();
    ASSERT_FALSE(opened.warning);
    SettingsStore& store = *opened.store;
    store.setString("setting_contest_id", "CQ-WW-SSB");
    store.setInt("setting_question_seed", 9007199254740993LL);
    store.setDouble("setting_audio_volume", 1.0);
    store.setBool("setting_verbose_logging", true);
    store.setStringList("setting_session_history", {"{\"a\":1}", "ünïcode"});
    store.setString("setting_removed", "x");
    store.remove("setting_removed");
    awaitTask(store.flush());
  }
  SettingsStore::Opened reopened = open();
  const SettingsStore& store = *reopened.store;
  EXPECT_EQ(store.getString("setting_contest_id"), QStringLiteral("CQ-WW-SSB"));
  EXPECT_EQ(store.getInt("setting_question_seed"), 9007199254740993LL);
  EXPECT_EQ(store.getDouble("setting_audio_volume"), 1.0);
  EXPECT_EQ(store.getBool("setting_verbose_logging"), true);
  EXPECT_EQ(store.getStringList("setting_session_history"),
            (QStringList{"{\"a\":1}", QStringLiteral("ünïcode")}));
  EXPECT_FALSE(store.contains("setting_removed"));
}

TEST_F(SettingsStoreTest, ReadsComeFromMemoryAtOnceAndTypesDoNotMix) {
  SettingsStore::Opened opened = open();
  SettingsStore& store = *opened.store;
  store.setInt("setting_contest_duration", 30);
  EXPECT_EQ(store.getInt("setting_contest_duration"), 30) << "visible before it is on disk";
  EXPECT_EQ(store.getDouble("setting_contest_duration"), 30.0) << "an integer reads as a real";
  EXPECT_FALSE(store.getString("setting_contest_duration"));
  EXPECT_FALSE(store.getBool("setting_contest_duration"));
  store.setDouble("setting_audio_volume", 0.5);
  EXPECT_FALSE(store.getInt("setting_audio_volume"));
  EXPECT_FALSE(store.getString("setting_never_written"));
}

TEST_F(SettingsStoreTest, WritesReachTheFileInTheOrderTheyWereMade) {
  SettingsStore::Opened opened = open();
  for (int i = 0; i <= 200; ++i) opened.store->setInt("setting_contest_duration", i);
  awaitTask(opened.store->flush());
  EXPECT_TRUE(readAll(path_).contains("\"setting_contest_duration\": 200"));
}

TEST_F(SettingsStoreTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path_).path()));
  const QByteArray damaged("{\"setting_contest_id\": \"CQ-W");
  writeAll(path_, damaged);
  LogCapture log;

  SettingsStore::Opened opened = open();
  ASSERT_TRUE(opened.warning);
  EXPECT_FALSE(opened.store->contains("setting_contest_id"));
  const QStringList kept =
      QDir(QFileInfo(path_).path()).entryList({QStringLiteral("settings.json.corrupt-*")});
  ASSERT_EQ(kept.size(), 1);
  EXPECT_TRUE(opened.warning->contains(kept.first()));
  EXPECT_EQ(readAll(QFileInfo(path_).dir().filePath(kept.first())), damaged);
  EXPECT_EQ(log.linesContaining("settings file unreadable, kept aside").size(), 1);

  opened.store->setString("setting_contest_id", "JIDX");
  awaitTask(opened.store->flush());
  EXPECT_EQ(open().store->getString("setting_contest_id"), QStringLiteral("JIDX"));
}

TEST_F(SettingsStoreTest, AFileThatIsNotAnObjectIsAlsoKeptAside) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path_).path()));
  writeAll(path_, "[1, 2, 3]");
  EXPECT_TRUE(open().warning);
}

TEST_F(SettingsStoreTest, AFolderThatCannotBeCreatedFailsTheOpening) {
  writeAll(folder_.filePath("nested"), "a file where the folder should be");
  EXPECT_THROW(open(), SettingsStoreError);
}

TEST_F(SettingsStoreTest, AFailedWriteIsLoggedAndLeavesMemoryIntact) {
  SettingsStore::Opened opened = open();
  LogCapture log;
  // A folder in place of the file makes every later write fail.
  ASSERT_TRUE(QDir().mkpath(path_));
  opened.store->setBool("setting_verbose_logging", true);
  awaitTask(opened.store->flush());
  // The failure is reported from the event loop once the write has ended.
  EXPECT_TRUE(waitUntil([&] { return !log.linesContaining("settings write failed").isEmpty(); }));
  EXPECT_EQ(opened.store->getBool("setting_verbose_logging"), true);
}

TEST(SettingsStoreFullDiskTest, AFailedWriteLeavesTheFileWholeIsToldAndIsTriedAgain) {
  SmallTmpfs disk;
  SKIP_UNLESS_MOUNTED(disk);
  VirtualScheduler scheduler;
  const QString path = disk.filePath(QStringLiteral("settings.json"));
  writeAll(path, "{\n  \"setting_station_callsign\": \"DL1AB\"\n}\n");
  const QByteArray before = readAll(path);
  SettingsStore::Opened opened = awaitTask(SettingsStore::open(path, scheduler));
  SettingsStore& store = *opened.store;
  QList<std::optional<QString>> heard;
  const Subscription listening = store.watchWriteFailure(
      [&](const std::optional<QString>& failure) { heard.append(failure); });

  disk.fill();
  store.setString("setting_station_callsign", "DL1ABC");
  awaitTask(store.flush());
  EXPECT_EQ(readAll(path), before) << "byte for byte as it was";
  ASSERT_EQ(heard.size(), 1);
  ASSERT_TRUE(heard[0]);
  EXPECT_TRUE(heard[0]->contains("No space left")) << heard[0]->toStdString();
  EXPECT_EQ(store.writeFailure(), heard[0]);
  EXPECT_EQ(store.getString("setting_station_callsign"), QStringLiteral("DL1ABC"));

  // Still full: the retry fails as quietly as the first told loudly.
  scheduler.advance(SettingsStore::kRetryInterval);
  awaitTask(store.flush());
  EXPECT_EQ(heard.size(), 1);
  EXPECT_EQ(readAll(path), before);

  disk.empty();
  scheduler.advance(SettingsStore::kRetryInterval);
  awaitTask(store.flush());
  EXPECT_TRUE(readAll(path).contains("\"DL1ABC\""));
  ASSERT_EQ(heard.size(), 2);
  EXPECT_EQ(heard[1], std::nullopt);
  EXPECT_EQ(store.writeFailure(), std::nullopt);
}

TEST_F(SettingsStoreTest, ValuesOfNoStoredTypeAreLeftOutNamedAndTheFileIsKeptBesideIt) {
  const QByteArray original =
      "{\"setting_session_history\": [\"{}\", 42, \"{\\\"a\\\":1}\"], \"setting_x\": {}, "
      "\"setting_y\": null, \"setting_contest_id\": \"CQ-WW-SSB\"}";
  QDir().mkpath(QFileInfo(path_).absolutePath());
  writeAll(path_, original);
  SettingsStore::Opened opened = open();
  ASSERT_TRUE(opened.warning);
  for (const char* key : {"setting_session_history", "setting_x", "setting_y"}) {
    EXPECT_TRUE(opened.warning->contains(key)) << key;
  }
  EXPECT_FALSE(opened.warning->contains("setting_contest_id"));
  EXPECT_EQ(opened.store->getStringList("setting_session_history"),
            (QStringList{"{}", "{\"a\":1}"}))
      << "the texts of the list stay";
  EXPECT_EQ(opened.store->getString("setting_contest_id"), QStringLiteral("CQ-WW-SSB"));
  const std::optional<QString> copy = opened.store->keepCopyAside();
  ASSERT_TRUE(copy);
  EXPECT_TRUE(opened.warning->contains(QFileInfo(*copy).fileName()));
  EXPECT_EQ(readAll(*copy), original);
  EXPECT_EQ(opened.store->keepCopyAside(), copy) << "one copy per store";
}
