#include "settings/app_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "common/await_task.h"
#include "contest_type/station_exchange_config.h"
#include "settings_store/settings_store.h"
#include "support/log_capture.h"
#include "training/session_review.h"

namespace {

class AppSettingsTest : public ::testing::Test {
 protected:
  std::unique_ptr<SettingsStore> openStore() {
    return awaitTask(SettingsStore::open(folder_.filePath("settings.json"))).store;
  }

  QTemporaryDir folder_;
  std::unique_ptr<SettingsStore> store_ = openStore();
  AppSettings settings_{*store_};
};

TrainingRunReview reviewOfRun(const QString& runId) {
  return TrainingRunReview(TrainingRunMetadata(runId, "CQ-WPX", "CQ WPX", "run", "standard", 1, 2,
                                               "", UtcTime(std::chrono::seconds(1'700'000'000))),
                           UtcTime(std::chrono::seconds(1'700'000'600)), 5, 4, 1, 0, 50, 0,
                           "stopped", 40);
}

QStringList runIds(const QList<TrainingRunReview>& reviews) {
  QStringList ids;
  for (const TrainingRunReview& review : reviews) ids.append(review.metadata().runId());
  return ids;
}

TEST_F(AppSettingsTest, AFreshStoreGivesTheDefaults) {
  EXPECT_EQ(settings_.contestId().get(), "CQ-WPX");
  EXPECT_EQ(settings_.trainingMode().get(), TrainingMode::run);
  EXPECT_EQ(settings_.difficulty().get(), TrainingDifficulty::standard);
  EXPECT_EQ(settings_.contestDuration().get(), 30);
  EXPECT_EQ(settings_.phonicType().get(), PhonicType::standard);
  EXPECT_EQ(settings_.audioVolume().get(), 1.0);
  EXPECT_EQ(settings_.stationCallsign().get(), "");
  EXPECT_EQ(settings_.audioDevice().get(), "") << "the system default";
  EXPECT_EQ(settings_.questionSeed().get(), std::nullopt);
  EXPECT_EQ(settings_.audioSeed().get(), std::nullopt);
  EXPECT_EQ(settings_.pendingQuestionSeed().get(), std::nullopt);
  EXPECT_EQ(settings_.pendingAudioSeed().get(), std::nullopt);
  EXPECT_FALSE(settings_.lockQuestionSeed().get());
  EXPECT_FALSE(settings_.lockAudioSeed().get());
  EXPECT_EQ(settings_.pendingReplayRunId().get(), std::nullopt);
  EXPECT_EQ(settings_.practiceSeedSummary(), "");
  EXPECT_FALSE(settings_.verboseLogging().get());
  EXPECT_TRUE(settings_.sessionHistory().isEmpty());
  QStringList bindings;
  for (const char* action :
       {"cq", "exchange", "tu", "my-call", "his-call", "before", "again", "no-copy"}) {
    bindings.append(settings_.keyBinding(QString::fromUtf8(action)).get());
  }
  EXPECT_EQ(bindings, (QStringList{"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8"}));
}

// Other parts read these keys from the store directly, so their texts are fixed.
TEST_F(AppSettingsTest, WritesUnderTheStoredKeys) {
  settings_.contestId().set("CQ-WW-SSB");
  settings_.trainingMode().set(TrainingMode::pileup);
  settings_.difficulty().set(TrainingDifficulty::advanced);
  settings_.contestDuration().set(30);
  settings_.phonicType().set(PhonicType::mixed);
  settings_.audioVolume().set(0.5);
  settings_.stationCallsign().set(" dl1abc ");
  settings_.audioDevice().set("USB Audio CODEC Analog Stereo");
  settings_.keyBinding(u"my-call").set("F8");
  settings_.questionSeed().set(42);
  settings_.audioSeed().set(7);
  settings_.pendingQuestionSeed().set(43);
  settings_.pendingAudioSeed().set(8);
  settings_.lockQuestionSeed().set(true);
  settings_.lockAudioSeed().set(true);
  settings_.pendingReplayRunId().set("run-9");
  settings_.verboseLogging().set(true);
  settings_.verboseLogging().set(false);

  const SettingsStore& store = *store_;
  EXPECT_EQ(store.getString("setting_contest_id"), "CQ-WW-SSB");
  EXPECT_EQ(store.getString("setting_contest_mode"), "pileup");
  EXPECT_EQ(store.getString("setting_difficulty"), "advanced");
  EXPECT_EQ(store.getInt("setting_contest_duration"), 30);
  EXPECT_EQ(store.getInt("setting_phonic_type"), 2);
  EXPECT_EQ(store.getDouble("setting_audio_volume"), 0.5);
  EXPECT_EQ(store.getString("setting_station_callsign"), " dl1abc ");
  EXPECT_EQ(store.getString("setting_audio_device"), "USB Audio CODEC Analog Stereo");
  EXPECT_EQ(store.getString("setting_key_binding_my-call"), "F8");
  EXPECT_EQ(store.getInt("setting_question_seed"), 42);
  EXPECT_EQ(store.getInt("setting_audio_seed"), 7);
  EXPECT_EQ(store.getInt("setting_pending_question_seed"), 43);
  EXPECT_EQ(store.getInt("setting_pending_audio_seed"), 8);
  EXPECT_EQ(store.getBool("setting_lock_question_seed"), true);
  EXPECT_EQ(store.getBool("setting_lock_audio_seed"), true);
  EXPECT_EQ(store.getString("setting_pending_replay_run_id"), "run-9");
  EXPECT_EQ(store.getBool("setting_verbose_logging"), false);

  EXPECT_EQ(settings_.contestId().get(), "CQ-WW-SSB");
  EXPECT_EQ(settings_.trainingMode().get(), TrainingMode::pileup);
  EXPECT_EQ(settings_.difficulty().get(), TrainingDifficulty::advanced);
  EXPECT_EQ(settings_.phonicType().get(), PhonicType::mixed);
  EXPECT_EQ(settings_.audioVolume().get(), 0.5);
  EXPECT_EQ(settings_.stationCallsign().get(), "DL1ABC") << "read as its field takes it";
  EXPECT_EQ(settings_.keyBinding(u"my-call").get(), "F8");
  EXPECT_EQ(settings_.keyBinding(u"his-call").get(), "F5");
  EXPECT_EQ(settings_.pendingQuestionSeed().get(), 43);
  EXPECT_EQ(settings_.pendingAudioSeed().get(), 8);
  EXPECT_TRUE(settings_.lockQuestionSeed().get());
  EXPECT_TRUE(settings_.lockAudioSeed().get());
}

TEST_F(AppSettingsTest, StationExchangeValuesAreStoredPerContestAsJson) {
  settings_.setStationExchangeValue("CQ-WW-SSB", "cqZone", " 5 ");
  settings_.setStationExchangeValue("CQ-WW-SSB", "power", "100");
  settings_.setStationExchangeValue("ARRL-DX-SSB", "power", "KW");
  EXPECT_EQ(store_->getString("setting_station_exchange_CQ-WW-SSB"),
            R"({"values":{"cqZone":"5","power":"100"}})");
  EXPECT_EQ(settings_.stationExchange("CQ-WW-SSB").get().value("cqZone"), "5");
  EXPECT_EQ(settings_.stationExchange("ARRL-DX-SSB").get().value("power"), "KW");
  EXPECT_EQ(settings_.stationExchange("ARRL-DX-SSB").get().value("cqZone"), std::nullopt);

  settings_.setStationExchangeValue("CQ-WW-SSB", "cqZone", "  ");
  EXPECT_EQ(store_->getString("setting_station_exchange_CQ-WW-SSB"),
            R"({"values":{"power":"100"}})");
}

TEST_F(AppSettingsTest, AnUnreadableStationExchangeIsTheEmptyConfiguration) {
  for (const char* stored : {"", "not json", "[1,2]", R"({"values":[]})"}) {
    SCOPED_TRACE(stored);
    store_->setString("setting_station_exchange_IARU-HF", QString::fromUtf8(stored));
    EXPECT_EQ(settings_.stationExchange("IARU-HF").get(), StationExchangeConfig());
  }
  settings_.setStationExchangeValue("IARU-HF", "ituZone", "28");
  EXPECT_EQ(store_->getString("setting_station_exchange_IARU-HF"),
            R"({"values":{"ituZone":"28"}})");
}

TEST_F(AppSettingsTest, LimitsHoldForWhatIsWrittenAndForWhatIsRead) {
  for (const auto& [written, stored] : {std::pair{150, 120}, {120, 120}, {-5, 0}, {30, 30}}) {
    settings_.contestDuration().set(written);
    EXPECT_EQ(store_->getInt("setting_contest_duration"), stored) << written;
  }
  for (const auto& [written, stored] : {std::pair{5.0, 1.2}, {0.0, 0.2}, {0.2, 0.2}, {1.1, 1.1}}) {
    settings_.audioVolume().set(written);
    EXPECT_EQ(store_->getDouble("setting_audio_volume"), stored) << written;
  }

  // A hand-edited file is held to the same limits.
  store_->setInt("setting_contest_duration", 200);
  store_->setDouble("setting_audio_volume", 9.0);
  EXPECT_EQ(settings_.contestDuration().get(), 120);
  EXPECT_EQ(settings_.audioVolume().get(), 1.2);
  store_->setInt("setting_contest_duration", 5'000'000'000);
  EXPECT_EQ(settings_.contestDuration().get(), 30) << "out of range reads as the default";

  // The station's callsign as its field would take it.
  store_->setString("setting_station_callsign", QString(100'000, u'K'));
  EXPECT_EQ(settings_.stationCallsign().get(), QString(15, u'K'));
  store_->setString("setting_station_callsign", " dl1abc/p <script>");
  EXPECT_EQ(settings_.stationCallsign().get(), "DL1ABC/PSCRIPT");
  // Seeds are 31-bit numbers.
  for (const auto& [stored, read] : {std::pair<qint64, std::optional<qint64>>{-1, std::nullopt},
                                     {qint64(1) << 40, std::nullopt},
                                     {AppSettings::kMaxSeed, AppSettings::kMaxSeed},
                                     {0, 0}}) {
    store_->setInt("setting_question_seed", stored);
    store_->setInt("setting_pending_audio_seed", stored);
    EXPECT_EQ(settings_.questionSeed().get(), read) << stored;
    EXPECT_EQ(settings_.pendingAudioSeed().get(), read) << stored;
  }
}

TEST_F(AppSettingsTest, WhatDoesNotReadAsTheSettingsTypeReadsAsItsDefault) {
  store_->setString("setting_contest_mode", "Pileup");
  store_->setString("setting_difficulty", "expert");
  store_->setInt("setting_contest_id", 3);
  store_->setString("setting_contest_duration", "45");
  store_->setString("setting_lock_question_seed", "true");
  store_->setString("setting_question_seed", "42");
  EXPECT_EQ(settings_.trainingMode().get(), TrainingMode::run);
  EXPECT_EQ(settings_.difficulty().get(), TrainingDifficulty::standard);
  EXPECT_EQ(settings_.contestId().get(), "CQ-WPX");
  EXPECT_EQ(settings_.contestDuration().get(), 30);
  EXPECT_FALSE(settings_.lockQuestionSeed().get());
  EXPECT_EQ(settings_.questionSeed().get(), std::nullopt);

  for (const auto& [stored, read] : {std::pair{7, 0}, {-1, 0}, {0, 0}, {1, 1}, {2, 2}}) {
    store_->setInt("setting_phonic_type", stored);
    EXPECT_EQ(settings_.phonicType().get().index(), read) << stored;
  }
}

TEST(AppSettingsShapeTest, ValuesOfTheWrongShapeAreNamedAndTheFileIsKeptBesideIt) {
  const QByteArray good = reviewOfRun("run-good").encode().toUtf8();
  struct Case {
    const char* stored;
    QString named;
  };
  const Case cases[] = {
      {R"("setting_contest_duration": "5")", "setting_contest_duration"},
      {R"("setting_contest_duration": 5.5)", "setting_contest_duration"},
      {R"("setting_station_callsign": 5)", "setting_station_callsign"},
      {R"("setting_lock_audio_seed": 1)", "setting_lock_audio_seed"},
      {R"("setting_key_binding_cq": true)", "setting_key_binding_cq"},
      {R"("setting_session_history": ["not a review", GOOD])", "setting_session_history entry 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    QTemporaryDir folder;
    const QString path = folder.filePath("settings.json");
    QByteArray text = QByteArray("{") + c.stored + "}";
    QByteArray quoted = good;
    quoted.replace("\\", "\\\\").replace("\"", "\\\"");
    text.replace("GOOD", "\"" + quoted + "\"");
    {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(text);
    }
    SettingsStore::Opened opened = awaitTask(SettingsStore::open(path));
    AppSettings settings(*opened.store);
    const std::optional<QString> warning = settings.keepUnreadableAside();
    ASSERT_TRUE(warning);
    EXPECT_TRUE(warning->contains(c.named)) << warning->toStdString();
    const QStringList kept = QDir(folder.path()).entryList({"settings.json.corrupt-*"});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(warning->contains(kept[0]));
    QFile copy(folder.filePath(kept[0]));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), text) << "the file as it was";
  }

  // The good entry of a history with a bad one stays.
  QTemporaryDir folder;
  auto store = awaitTask(SettingsStore::open(folder.filePath("settings.json"))).store;
  store->setStringList("setting_session_history", {"not json", QString::fromUtf8(good)});
  AppSettings settings(*store);
  EXPECT_EQ(runIds(settings.sessionHistory()), QStringList{"run-good"});
  store->setStringList("setting_session_history", {QString::fromUtf8(good)});
  store->setInt("setting_contest_duration", 30);
  EXPECT_EQ(settings.keepUnreadableAside(), std::nullopt) << "nothing to say of a sound file";
}

TEST_F(AppSettingsTest, PracticeSeedSummary) {
  struct Case {
    std::optional<qint64> question;
    std::optional<qint64> audio;
    QString summary;
  };
  for (const Case& c : {Case{42, 42, "42"}, Case{42, std::nullopt, "42"}, Case{42, 7, "q42 / a7"},
                        Case{std::nullopt, 7, ""}, Case{std::nullopt, std::nullopt, ""}}) {
    settings_.questionSeed().set(c.question);
    settings_.audioSeed().set(c.audio);
    EXPECT_EQ(settings_.practiceSeedSummary(), c.summary) << c.summary.toStdString();
  }
}

TEST_F(AppSettingsTest, SettingAnAbsentOptionalValueRemovesTheKey) {
  settings_.questionSeed().set(1);
  settings_.pendingAudioSeed().set(2);
  settings_.pendingReplayRunId().set("run-1");
  settings_.questionSeed().set(std::nullopt);
  settings_.pendingAudioSeed().set(std::nullopt);
  settings_.pendingReplayRunId().set(std::nullopt);
  EXPECT_FALSE(store_->contains("setting_question_seed"));
  EXPECT_FALSE(store_->contains("setting_pending_audio_seed"));
  EXPECT_FALSE(store_->contains("setting_pending_replay_run_id"));
  EXPECT_EQ(settings_.pendingReplayRunId().get(), std::nullopt);
}

TEST_F(AppSettingsTest, VerboseLoggingSwitchesTheLoggerAtOnce) {
  LogCapture capture;
  settings_.verboseLogging().set(true);
  EXPECT_TRUE(settings_.verboseLogging().get());
  log().debug("probe while verbose", "test");
  settings_.verboseLogging().set(false);
  EXPECT_FALSE(settings_.verboseLogging().get());
  log().debug("probe while quiet", "test");

  EXPECT_EQ(capture.linesContaining("probe while verbose").size(), 1);
  EXPECT_TRUE(capture.linesContaining("probe while quiet").isEmpty());
}

TEST_F(AppSettingsTest, TheHistoryKeepsThe30NewestReviewsNewestFirst) {
  for (int run = 1; run <= 31; ++run) {
    settings_.saveSessionReview(reviewOfRun(QStringLiteral("run-%1").arg(run)));
  }
  const QStringList ids = runIds(settings_.sessionHistory());
  ASSERT_EQ(ids.size(), 30);
  EXPECT_EQ(ids.first(), "run-31");
  EXPECT_EQ(ids.last(), "run-2");
  EXPECT_EQ(store_->getStringList("setting_session_history")->size(), 30);
  EXPECT_EQ(settings_.sessionHistory().first(), reviewOfRun("run-31"));
}

TEST_F(AppSettingsTest, AnUnreadableHistoryEntryIsSkippedWithAWarning) {
  LogCapture capture;
  store_->setStringList("setting_session_history",
                        {reviewOfRun("run-new").encode(), R"({"runId":"run-broken"})",
                         reviewOfRun("run-old").encode()});

  EXPECT_EQ(runIds(settings_.sessionHistory()), (QStringList{"run-new", "run-old"}));
  const QStringList warnings = capture.linesContaining("session history entry skipped");
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings.first().contains("WARN")) << warnings.first().toStdString();
  EXPECT_TRUE(warnings.first().contains(" settings ")) << warnings.first().toStdString();
  EXPECT_TRUE(warnings.first().contains("index=1")) << warnings.first().toStdString();
}

TEST_F(AppSettingsTest, TheHistorySurvivesReopeningTheStore) {
  settings_.saveSessionReview(reviewOfRun("run-a"));
  settings_.saveSessionReview(reviewOfRun("run-b"));
  awaitTask(store_->flush());
  store_.reset();

  const std::unique_ptr<SettingsStore> reopened = openStore();
  const AppSettings settings(*reopened);
  EXPECT_EQ(settings.sessionHistory(),
            (QList<TrainingRunReview>{reviewOfRun("run-b"), reviewOfRun("run-a")}));
}

}  // namespace
