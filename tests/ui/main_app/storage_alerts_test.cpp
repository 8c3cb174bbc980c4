#include "main_app/storage_alerts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

#include "common/await_task.h"
#include "contest_run/session/contest_manager.h"
#include "engine/contest_run/support/run_fixture.h"
#include "model/db/sqlite_file.h"
#include "settings_store/settings_store.h"
#include "support/file_bytes.h"
#include "support/small_tmpfs.h"
#include "support/wait_until.h"

namespace {

const ContestAnswer kK1abc{
    QStringLiteral("K1ABC"), QStringLiteral("123"), {QStringLiteral("K1ABC")}, TrainingMode::run};
const ContestAnswer kW9xyz{
    QStringLiteral("W9XYZ"), QStringLiteral("456"), {QStringLiteral("W9XYZ")}, TrainingMode::run};

// The alerts over a window, for a whole station on the virtual clock.
class StorageAlertsTest : public RunFixture {
 protected:
  QWidget window_;
  QTemporaryDir exports_;

  // Title and text of each toast on the window, oldest first.
  QStringList toasts() const {
    QStringList shown;
    for (QWidget* toast : window_.findChildren<QWidget*>(QStringLiteral("toast"))) {
      if (!toast->isVisible()) continue;
      QStringList texts;
      for (QLabel* label : toast->findChildren<QLabel*>()) texts.append(label->text());
      // Without the break points the toast puts after full stops.
      shown.append(texts.join(u'|').remove(QChar(0x200B)));
    }
    return shown;
  }
  bool showsToast(const QString& text) const { return toasts().join(u'\n').contains(text); }

  void SetUp() override {
    window_.resize(1280, 720);
    window_.show();
  }
};

}  // namespace

TEST_F(StorageAlertsTest, ContactsTheDatabaseRefusesAreToldAtOnceAndExportedWhenTheRunStops) {
  SettingsStore::Opened prefs =
      awaitTask(SettingsStore::open(exports_.filePath("settings.json"), station().scheduler()));
  StorageAlerts alerts(&window_, *prefs.store, station().database(), manager(),
                       station().scheduler(), [this] { return exports_.path(); });
  replay({kK1abc, kW9xyz});
  start();
  SqliteFile other(folder_.filePath(QStringLiteral("voxtrail.db")));
  other.exec(QStringLiteral("BEGIN EXCLUSIVE"));
  work(QStringLiteral("K1ABC"), QStringLiteral("123"));
  station().settle();
  ASSERT_TRUE(showsToast(QStringLiteral("Contacts are not being saved: ")))
      << toasts().join('\n').toStdString();

  manager().stopContest();
  ASSERT_TRUE(waitUntil([&] {
    station().settle();
    return showsToast(QStringLiteral("Unsaved contacts exported"));
  }));
  const QStringList files = QDir(exports_.path()).entryList({QStringLiteral("voxtrail-unsaved-*")});
  ASSERT_EQ(files.size(), 1);
  const QJsonObject exported =
      QJsonDocument::fromJson(bytesOf(exports_.filePath(files[0]))).object();
  const QJsonArray qsos = exported["qsos"].toArray();
  ASSERT_EQ(qsos.size(), 1);
  EXPECT_EQ(exported["runs"].toArray().size(), 1) << "with the stopped run's record";
  EXPECT_EQ(qsos[0].toObject()["callsign"].toString(), "K1ABC");

  other.exec(QStringLiteral("COMMIT"));
  // By the second, so that the toast of the retry is still up when it is looked for.
  ASSERT_TRUE(waitUntil([&] {
    advance(Milliseconds(1000));
    return station().database().unsavedStatus().isEmpty();
  }));
  station().settle();
  EXPECT_FALSE(showsToast(QStringLiteral("Contacts are not being saved"))) << "it is over";
  EXPECT_TRUE(showsToast(QStringLiteral("Contacts saved"))) << toasts().join(u'\n').toStdString();
  EXPECT_EQ(SqliteFile(folder_.filePath(QStringLiteral("voxtrail.db")))
                .column(QStringLiteral("SELECT callsign FROM qso_table")),
            QStringList{"K1ABC"});
}

TEST_F(StorageAlertsTest, ASettingsFileThatCannotBeWrittenIsNamedWithTheReasonUntilItIs) {
  SmallTmpfs disk;
  SKIP_UNLESS_MOUNTED(disk);
  SettingsStore::Opened prefs =
      awaitTask(SettingsStore::open(disk.filePath("settings.json"), station().scheduler()));
  StorageAlerts alerts(&window_, *prefs.store, station().database(), manager(),
                       station().scheduler(), [this] { return exports_.path(); });
  disk.fill();
  prefs.store->setString("setting_station_callsign", "DL1ABC");
  awaitTask(prefs.store->flush());
  ASSERT_TRUE(showsToast(QStringLiteral("Settings are not being saved")));
  EXPECT_TRUE(showsToast(QStringLiteral("Could not write settings.json: No space left on device")))
      << toasts().join('\n').toStdString();

  disk.empty();
  advance(SettingsStore::kRetryInterval);
  awaitTask(prefs.store->flush());
  EXPECT_TRUE(showsToast(QStringLiteral("Settings saved")));
  EXPECT_FALSE(showsToast(QStringLiteral("Settings are not being saved")));
}
