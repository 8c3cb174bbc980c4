#include "settings/app_settings.h"

#include <QStringList>
#include <algorithm>
#include <exception>

#include "common/error_text.h"
#include "contest_type/station_exchange_config.h"
#include "logging/app_logger.h"
#include "run_data/operation_event.h"
#include "settings/settings_store.h"
#include "training/session_review.h"

namespace {

const QString kDefaultContestId = QStringLiteral("CQ-WPX");
const QString kDefaultContestModeId = QStringLiteral("run");
const QString kDefaultDifficultyId = QStringLiteral("standard");
constexpr double kDefaultAudioVolume = 1.0;

QString keyBindingKey(QStringView actionId) {
  return AppSettings::kKeyBindingKeyPrefix + actionId.toString();
}

}  // namespace

QString AppSettings::contestId() const {
  return store_.getString(kContestIdKey).value_or(kDefaultContestId);
}

void AppSettings::setContestId(const QString& contestId) {
  store_.setString(kContestIdKey, contestId);
}

QString AppSettings::contestModeId() const {
  return store_.getString(kContestModeKey).value_or(kDefaultContestModeId);
}

void AppSettings::setContestModeId(const QString& modeId) {
  store_.setString(kContestModeKey, modeId);
}

QString AppSettings::difficultyId() const {
  return store_.getString(kDifficultyKey).value_or(kDefaultDifficultyId);
}

void AppSettings::setDifficulty(const QString& difficultyId) {
  store_.setString(kDifficultyKey, difficultyId);
}

int AppSettings::contestDuration() const {
  return int(std::min<qint64>(store_.getInt(kContestDurationKey).value_or(0), kMaxContestDuration));
}

void AppSettings::setContestDuration(int minutes) {
  store_.setInt(kContestDurationKey, std::min(minutes, kMaxContestDuration));
}

int AppSettings::phonicType() const {
  const qint64 index = store_.getInt(kPhonicTypeKey).value_or(0);
  return index == 1 || index == 2 ? int(index) : 0;
}

void AppSettings::setPhonicType(int index) {
  store_.setInt(kPhonicTypeKey, index);
}

double AppSettings::audioVolume() const {
  return store_.getDouble(kAudioVolumeKey).value_or(kDefaultAudioVolume);
}

void AppSettings::setAudioVolume(double volume) {
  store_.setDouble(kAudioVolumeKey, std::clamp(volume, kMinAudioVolume, kMaxAudioVolume));
}

QString AppSettings::stationCallsign() const {
  return store_.getString(kStationCallsignKey).value_or(QString());
}

void AppSettings::setStationCallsign(const QString& callsign) {
  store_.setString(kStationCallsignKey, callsign);
}

StationExchangeConfig AppSettings::stationExchangeConfig(const QString& contestId) const {
  return StationExchangeConfig::fromJsonText(
      store_.getString(kStationExchangeKeyPrefix + contestId).value_or(QString()));
}

void AppSettings::setStationExchangeValue(const QString& contestId, const QString& fieldId,
                                          const QString& value) {
  store_.setString(kStationExchangeKeyPrefix + contestId,
                   stationExchangeConfig(contestId).withValue(fieldId, value).toJsonText());
}

QString AppSettings::keyBinding(QStringView actionId) const {
  if (std::optional<QString> stored = store_.getString(keyBindingKey(actionId))) return *stored;
  const auto action = std::find_if(
      kOperationActions.begin(), kOperationActions.end(),
      [actionId](const OperationAction& entry) { return entry.settingsId == actionId; });
  return action == kOperationActions.end() ? QString() : action->defaultKey.toString();
}

void AppSettings::setKeyBinding(QStringView actionId, const QString& key) {
  store_.setString(keyBindingKey(actionId), key);
}

std::optional<qint64> AppSettings::questionSeed() const {
  return store_.getInt(kQuestionSeedKey);
}

void AppSettings::setQuestionSeed(std::optional<qint64> seed) {
  setOptionalInt(kQuestionSeedKey, seed);
}

std::optional<qint64> AppSettings::audioSeed() const {
  return store_.getInt(kAudioSeedKey);
}

void AppSettings::setAudioSeed(std::optional<qint64> seed) {
  setOptionalInt(kAudioSeedKey, seed);
}

std::optional<qint64> AppSettings::pendingQuestionSeed() const {
  return store_.getInt(kPendingQuestionSeedKey);
}

void AppSettings::setPendingQuestionSeed(std::optional<qint64> seed) {
  setOptionalInt(kPendingQuestionSeedKey, seed);
}

std::optional<qint64> AppSettings::pendingAudioSeed() const {
  return store_.getInt(kPendingAudioSeedKey);
}

void AppSettings::setPendingAudioSeed(std::optional<qint64> seed) {
  setOptionalInt(kPendingAudioSeedKey, seed);
}

bool AppSettings::lockQuestionSeed() const {
  return store_.getBool(kLockQuestionSeedKey).value_or(false);
}

void AppSettings::setLockQuestionSeed(bool locked) {
  store_.setBool(kLockQuestionSeedKey, locked);
}

bool AppSettings::lockAudioSeed() const {
  return store_.getBool(kLockAudioSeedKey).value_or(false);
}

void AppSettings::setLockAudioSeed(bool locked) {
  store_.setBool(kLockAudioSeedKey, locked);
}

std::optional<QString> AppSettings::pendingReplayRunId() const {
  return store_.getString(kPendingReplayRunIdKey);
}

void AppSettings::setPendingReplayRunId(const std::optional<QString>& runId) {
  if (runId) {
    store_.setString(kPendingReplayRunIdKey, *runId);
  } else {
    store_.remove(kPendingReplayRunIdKey);
  }
}

QString AppSettings::practiceSeedSummary() const {
  const std::optional<qint64> question = questionSeed();
  if (!question) return QString();
  const std::optional<qint64> audio = audioSeed();
  if (audio && *audio != *question) {
    return QStringLiteral("q%1 / a%2").arg(*question).arg(*audio);
  }
  return QString::number(*question);
}

bool AppSettings::verboseLogging() const {
  return store_.getBool(kVerboseLoggingKey).value_or(false);
}

void AppSettings::setVerboseLogging(bool verbose) {
  store_.setBool(kVerboseLoggingKey, verbose);
  log().setVerbose(verbose);
}

void AppSettings::saveSessionReview(const TrainingRunReview& review) {
  QStringList texts{review.encode()};
  for (const TrainingRunReview& older : sessionHistory()) {
    if (texts.size() == kMaxSessionHistory) break;
    texts.append(older.encode());
  }
  store_.setStringList(kSessionHistoryKey, texts);
}

QList<TrainingRunReview> AppSettings::sessionHistory() const {
  const QStringList texts = store_.getStringList(kSessionHistoryKey).value_or(QStringList());
  QList<TrainingRunReview> reviews;
  for (qsizetype index = 0; index < texts.size(); ++index) {
    try {
      reviews.append(TrainingRunReview::decode(texts[index]));
    } catch (const std::exception& error) {
      log().warn(QStringLiteral("session history entry skipped"), QStringLiteral("settings"),
                 errorText(error), {{QStringLiteral("index"), index}});
    }
  }
  return reviews;
}

std::optional<TrainingRunReview> AppSettings::unfinishedRun() const {
  const std::optional<QString> text = store_.getString(kUnfinishedRunKey);
  if (!text) return std::nullopt;
  try {
    return TrainingRunReview::decode(*text);
  } catch (const std::exception& error) {
    log().warn(QStringLiteral("unfinished run record skipped"), QStringLiteral("settings"),
               errorText(error));
    return std::nullopt;
  }
}

void AppSettings::setUnfinishedRun(const std::optional<TrainingRunReview>& run) {
  if (run) {
    store_.setString(kUnfinishedRunKey, run->encode());
  } else {
    store_.remove(kUnfinishedRunKey);
  }
}

void AppSettings::setOptionalInt(const QString& key, std::optional<qint64> value) {
  if (value) {
    store_.setInt(key, *value);
  } else {
    store_.remove(key);
  }
}
