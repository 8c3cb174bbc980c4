#include "settings/app_settings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <optional>

#include "common/await_task.h"
#include "contest_type/station_exchange_config.h"
#include "settings/settings_store.h"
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
                           "stopped");
}

QStringList runIds(const QList<TrainingRunReview>& reviews) {
  QStringList ids;
  for (const TrainingRunReview& review : reviews) ids.append(review.metadata().runId());
  return ids;
}

TEST_F(AppSettingsTest, AFreshStoreGivesTheDefaults) {
  EXPECT_EQ(settings_.contestId(), "CQ-WPX");
  EXPECT_EQ(settings_.contestModeId(), "run");
  EXPECT_EQ(settings_.difficultyId(), "standard");
  EXPECT_EQ(settings_.contestDuration(), 0);
  EXPECT_EQ(settings_.phonicType(), 0);
  EXPECT_EQ(settings_.audioVolume(), 1.0);
  EXPECT_EQ(settings_.stationCallsign(), "");
  EXPECT_EQ(settings_.questionSeed(), std::nullopt);
  EXPECT_EQ(settings_.audioSeed(), std::nullopt);
  EXPECT_EQ(settings_.pendingQuestionSeed(), std::nullopt);
  EXPECT_EQ(settings_.pendingAudioSeed(), std::nullopt);
  EXPECT_FALSE(settings_.lockQuestionSeed());
  EXPECT_FALSE(settings_.lockAudioSeed());
  EXPECT_EQ(settings_.pendingReplayRunId(), std::nullopt);
  EXPECT_EQ(settings_.practiceSeedSummary(), "");
  EXPECT_FALSE(settings_.verboseLogging());
  EXPECT_TRUE(settings_.sessionHistory().isEmpty());
  QStringList bindings;
  for (const char* action :
       {"cq", "exchange", "tu", "my-call", "his-call", "before", "again", "no-copy"}) {
    bindings.append(settings_.keyBinding(QString::fromUtf8(action)));
  }
  EXPECT_EQ(bindings, (QStringList{"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8"}));
}

// Other parts read these keys from the store directly, so their texts are fixed.
TEST_F(AppSettingsTest, WritesUnderTheStoredKeys) {
  settings_.setContestId("CQ-WW-SSB");
  settings_.setContestModeId("pileup");
  settings_.setDifficulty("advanced");
  settings_.setContestDuration(30);
  settings_.setPhonicType(2);
  settings_.setAudioVolume(0.5);
  settings_.setStationCallsign(" dl1abc ");
  settings_.setKeyBinding(u"my-call", "F8");
  settings_.setQuestionSeed(42);
  settings_.setAudioSeed(7);
  settings_.setPendingQuestionSeed(43);
  settings_.setPendingAudioSeed(8);
  settings_.setLockQuestionSeed(true);
  settings_.setLockAudioSeed(true);
  settings_.setPendingReplayRunId("run-9");
  settings_.setVerboseLogging(true);
  settings_.setVerboseLogging(false);

  const SettingsStore& store = *store_;
  EXPECT_EQ(store.getString("setting_contest_id"), "CQ-WW-SSB");
  EXPECT_EQ(store.getString("setting_contest_mode"), "pileup");
  EXPECT_EQ(store.getString("setting_difficulty"), "advanced");
  EXPECT_EQ(store.getInt("setting_contest_duration"), 30);
  EXPECT_EQ(store.getInt("setting_phonic_type"), 2);
  EXPECT_EQ(store.getDouble("setting_audio_volume"), 0.5);
  EXPECT_EQ(store.getString("setting_station_callsign"), " dl1abc ");
  EXPECT_EQ(store.getString("setting_key_binding_my-call"), "F8");
  EXPECT_EQ(store.getInt("setting_question_seed"), 42);
  EXPECT_EQ(store.getInt("setting_audio_seed"), 7);
  EXPECT_EQ(store.getInt("setting_pending_question_seed"), 43);
  EXPECT_EQ(store.getInt("setting_pending_audio_seed"), 8);
  EXPECT_EQ(store.getBool("setting_lock_question_seed"), true);
  EXPECT_EQ(store.getBool("setting_lock_audio_seed"), true);
  EXPECT_EQ(store.getString("setting_pending_replay_run_id"), "run-9");
  EXPECT_EQ(store.getBool("setting_verbose_logging"), false);

  EXPECT_EQ(settings_.contestId(), "CQ-WW-SSB");
  EXPECT_EQ(settings_.contestModeId(), "pileup");
  EXPECT_EQ(settings_.difficultyId(), "advanced");
  EXPECT_EQ(settings_.phonicType(), 2);
  EXPECT_EQ(settings_.audioVolume(), 0.5);
  EXPECT_EQ(settings_.stationCallsign(), " dl1abc ");
  EXPECT_EQ(settings_.keyBinding(u"my-call"), "F8");
  EXPECT_EQ(settings_.keyBinding(u"his-call"), "F5");
  EXPECT_EQ(settings_.pendingQuestionSeed(), 43);
  EXPECT_EQ(settings_.pendingAudioSeed(), 8);
  EXPECT_TRUE(settings_.lockQuestionSeed());
  EXPECT_TRUE(settings_.lockAudioSeed());
}

TEST_F(AppSettingsTest, StationExchangeValuesAreStoredPerContestAsJson) {
  settings_.setStationExchangeValue("CQ-WW-SSB", "cqZone", " 5 ");
  settings_.setStationExchangeValue("CQ-WW-SSB", "power", "100");
  settings_.setStationExchangeValue("ARRL-DX-SSB", "power", "KW");
  EXPECT_EQ(store_->getString("setting_station_exchange_CQ-WW-SSB"),
            R"({"values":{"cqZone":"5","power":"100"}})");
  EXPECT_EQ(settings_.stationExchangeConfig("CQ-WW-SSB").value("cqZone"), "5");
  EXPECT_EQ(settings_.stationExchangeConfig("ARRL-DX-SSB").value("power"), "KW");
  EXPECT_EQ(settings_.stationExchangeConfig("ARRL-DX-SSB").value("cqZone"), std::nullopt);

  settings_.setStationExchangeValue("CQ-WW-SSB", "cqZone", "  ");
  EXPECT_EQ(store_->getString("setting_station_exchange_CQ-WW-SSB"),
            R"({"values":{"power":"100"}})");
}

TEST_F(AppSettingsTest, AnUnreadableStationExchangeIsTheEmptyConfiguration) {
  for (const char* stored : {"", "not json", "[1,2]", R"({"values":[]})"}) {
    SCOPED_TRACE(stored);
    store_->setString("setting_station_exchange_IARU-HF", QString::fromUtf8(stored));
    EXPECT_EQ(settings_.stationExchangeConfig("IARU-HF"), StationExchangeConfig());
  }
  settings_.setStationExchangeValue("IARU-HF", "ituZone", "28");
  EXPECT_EQ(store_->getString("setting_station_exchange_IARU-HF"),
            R"({"values":{"ituZone":"28"}})");
}

TEST_F(AppSettingsTest, DurationIsCappedAt120OnWriteAndRead) {
  settings_.setContestDuration(150);
  EXPECT_EQ(store_->getInt("setting_contest_duration"), 120);
  EXPECT_EQ(settings_.contestDuration(), 120);

  store_->setInt("setting_contest_duration", 200);
  EXPECT_EQ(settings_.contestDuration(), 120);

  settings_.setContestDuration(120);
  EXPECT_EQ(settings_.contestDuration(), 120);
}

TEST_F(AppSettingsTest, VolumeIsClampedOnWrite) {
  for (const auto& [written, stored] : {std::pair{5.0, 1.2}, {0.0, 0.2}, {0.2, 0.2}, {1.1, 1.1}}) {
    settings_.setAudioVolume(written);
    EXPECT_EQ(store_->getDouble("setting_audio_volume"), stored) << written;
  }
}

TEST_F(AppSettingsTest, PhonicIndexOutsideLocationAndMixedReadsAsStandard) {
  for (const auto& [stored, read] : {std::pair{7, 0}, {-1, 0}, {0, 0}, {1, 1}, {2, 2}}) {
    store_->setInt("setting_phonic_type", stored);
    EXPECT_EQ(settings_.phonicType(), read) << stored;
  }
}

TEST_F(AppSettingsTest, PracticeSeedSummary) {
  struct Case {
    std::optional<qint64> question;
    std::optional<qint64> audio;
    QString summary;
  };
  for (const Case& c : {Case{42, 42, "42"}, Case{42, std::nullopt, "42"}, Case{42, 7, "q42 / a7"},
                        Case{std::nullopt, 7, ""}, Case{std::nullopt, std::nullopt, ""}}) {
    settings_.setQuestionSeed(c.question);
    settings_.setAudioSeed(c.audio);
    EXPECT_EQ(settings_.practiceSeedSummary(), c.summary) << c.summary.toStdString();
  }
}

TEST_F(AppSettingsTest, SettingAnAbsentOptionalValueRemovesTheKey) {
  settings_.setQuestionSeed(1);
  settings_.setPendingAudioSeed(2);
  settings_.setPendingReplayRunId("run-1");
  settings_.setQuestionSeed(std::nullopt);
  settings_.setPendingAudioSeed(std::nullopt);
  settings_.setPendingReplayRunId(std::nullopt);
  EXPECT_FALSE(store_->contains("setting_question_seed"));
  EXPECT_FALSE(store_->contains("setting_pending_audio_seed"));
  EXPECT_FALSE(store_->contains("setting_pending_replay_run_id"));
  EXPECT_EQ(settings_.pendingReplayRunId(), std::nullopt);
}

TEST_F(AppSettingsTest, VerboseLoggingSwitchesTheLoggerAtOnce) {
  LogCapture capture;
  settings_.setVerboseLogging(true);
  EXPECT_TRUE(settings_.verboseLogging());
  log().debug("probe while verbose", "test");
  settings_.setVerboseLogging(false);
  EXPECT_FALSE(settings_.verboseLogging());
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
