#include "settings/app_settings.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <exception>
#include <utility>

#include "common/error_text.h"
#include "logging/app_logger.h"
#include "run_data/operation_event.h"
#include "settings_store/settings_store.h"
#include "training/session_review.h"

namespace {

const QString kKeyBindingKeyPrefix = QStringLiteral("setting_key_binding_");
const QString kStationExchangeKeyPrefix = QStringLiteral("setting_station_exchange_");
const QString kSessionHistoryKey = QStringLiteral("setting_session_history");

const SettingSpec<QString> kContestId{QStringLiteral("setting_contest_id"),
                                      QStringLiteral("CQ-WPX")};
const SettingSpec<TrainingMode> kTrainingMode{QStringLiteral("setting_contest_mode"),
                                              TrainingMode::run};
const SettingSpec<TrainingDifficulty> kDifficulty{QStringLiteral("setting_difficulty"),
                                                  TrainingDifficulty::standard};
const SettingSpec<int> kContestDuration{
    QStringLiteral("setting_contest_duration"), AppSettings::kDefaultContestDuration,
    [](const int& minutes) { return std::clamp(minutes, 0, AppSettings::kMaxContestDuration); }};
const SettingSpec<PhonicType> kPhonicType{QStringLiteral("setting_phonic_type"),
                                          PhonicType::standard};
const SettingSpec<double> kAudioVolume{
    QStringLiteral("setting_audio_volume"), 1.0, [](const double& volume) {
      return std::clamp(volume, AppSettings::kMinAudioVolume, AppSettings::kMaxAudioVolume);
    }};
// What the callsign field would have made of the text.
QString boundedCallsign(const QString& text) {
  QString callsign;
  for (const QChar character : text.toUpper()) {
    if (callsign.size() == AppSettings::kMaxStationCallsignLength) break;
    if ((character >= u'A' && character <= u'Z') || (character >= u'0' && character <= u'9') ||
        character == u'/') {
      callsign.append(character);
    }
  }
  return callsign;
}

std::optional<qint64> boundedSeed(const std::optional<qint64>& seed) {
  if (seed && (*seed < 0 || *seed > AppSettings::kMaxSeed)) return std::nullopt;
  return seed;
}

const SettingSpec<QString> kStationCallsign{QStringLiteral("setting_station_callsign"), QString(),
                                            nullptr, nullptr, boundedCallsign};
const SettingSpec<QString> kAudioDevice{QStringLiteral("setting_audio_device"), QString()};
const SettingSpec<std::optional<qint64>> kQuestionSeed{QStringLiteral("setting_question_seed"),
                                                       std::nullopt, boundedSeed};
const SettingSpec<std::optional<qint64>> kAudioSeed{QStringLiteral("setting_audio_seed"),
                                                    std::nullopt, boundedSeed};
const SettingSpec<std::optional<qint64>> kPendingQuestionSeed{
    QStringLiteral("setting_pending_question_seed"), std::nullopt, boundedSeed};
const SettingSpec<std::optional<qint64>> kPendingAudioSeed{
    QStringLiteral("setting_pending_audio_seed"), std::nullopt, boundedSeed};
const SettingSpec<bool> kLockQuestionSeed{QStringLiteral("setting_lock_question_seed"), false};
const SettingSpec<bool> kLockAudioSeed{QStringLiteral("setting_lock_audio_seed"), false};
const SettingSpec<std::optional<QString>> kPendingReplayRunId{
    QStringLiteral("setting_pending_replay_run_id"), std::nullopt};
const SettingSpec<bool> kRecordAudio{QStringLiteral("setting_record_audio"), false};
const SettingSpec<bool> kVerboseLogging{QStringLiteral("setting_verbose_logging"), false, nullptr,
                                        [](const bool& verbose) { log().setVerbose(verbose); }};
const SettingSpec<std::optional<TrainingRunReview>> kUnfinishedRun{
    QStringLiteral("setting_unfinished_run"), std::nullopt};

}  // namespace

std::optional<PhonicType> SettingCodec<PhonicType>::read(const SettingsStore& store,
                                                         const QString& key) {
  const std::optional<qint64> index = store.getInt(key);
  return index ? PhonicType::withIndex(*index) : std::nullopt;
}

void SettingCodec<PhonicType>::write(SettingsStore& store, const QString& key, PhonicType value) {
  store.setInt(key, value.index());
}

std::optional<StationExchangeConfig> SettingCodec<StationExchangeConfig>::read(
    const SettingsStore& store, const QString& key) {
  const std::optional<QString> text = store.getString(key);
  return text ? std::optional(StationExchangeConfig::fromJsonText(*text)) : std::nullopt;
}

void SettingCodec<StationExchangeConfig>::write(SettingsStore& store, const QString& key,
                                                const StationExchangeConfig& value) {
  store.setString(key, value.toJsonText());
}

std::optional<TrainingRunReview> SettingCodec<TrainingRunReview>::read(const SettingsStore& store,
                                                                       const QString& key) {
  const std::optional<QString> text = store.getString(key);
  if (!text) return std::nullopt;
  try {
    return TrainingRunReview::decode(*text);
  } catch (const std::exception& error) {
    log().warn(QStringLiteral("unfinished run record skipped"), QStringLiteral("settings"),
               errorText(error));
    return std::nullopt;
  }
}

void SettingCodec<TrainingRunReview>::write(SettingsStore& store, const QString& key,
                                            const TrainingRunReview& value) {
  store.setString(key, value.encode());
}

Setting<QString> AppSettings::contestId() const {
  return {store_, kContestId};
}

Setting<TrainingMode> AppSettings::trainingMode() const {
  return {store_, kTrainingMode};
}

Setting<TrainingDifficulty> AppSettings::difficulty() const {
  return {store_, kDifficulty};
}

Setting<int> AppSettings::contestDuration() const {
  return {store_, kContestDuration};
}

Setting<PhonicType> AppSettings::phonicType() const {
  return {store_, kPhonicType};
}

Setting<double> AppSettings::audioVolume() const {
  return {store_, kAudioVolume};
}

Setting<QString> AppSettings::stationCallsign() const {
  return {store_, kStationCallsign};
}

Setting<QString> AppSettings::audioDevice() const {
  return {store_, kAudioDevice};
}

Setting<StationExchangeConfig> AppSettings::stationExchange(const QString& contestId) const {
  return {store_, {kStationExchangeKeyPrefix + contestId, StationExchangeConfig()}};
}

void AppSettings::setStationExchangeValue(const QString& contestId, const QString& fieldId,
                                          const QString& value) {
  const Setting<StationExchangeConfig> exchange = stationExchange(contestId);
  exchange.set(exchange.get().withValue(fieldId, value));
}

Setting<QString> AppSettings::keyBinding(QStringView actionId) const {
  const auto action = std::find_if(
      kOperationActions.begin(), kOperationActions.end(),
      [actionId](const OperationAction& entry) { return entry.settingsId == actionId; });
  return {store_,
          {kKeyBindingKeyPrefix + actionId.toString(),
           action == kOperationActions.end() ? QString() : action->defaultKey.toString()}};
}

Setting<std::optional<qint64>> AppSettings::questionSeed() const {
  return {store_, kQuestionSeed};
}

Setting<std::optional<qint64>> AppSettings::audioSeed() const {
  return {store_, kAudioSeed};
}

Setting<std::optional<qint64>> AppSettings::pendingQuestionSeed() const {
  return {store_, kPendingQuestionSeed};
}

Setting<std::optional<qint64>> AppSettings::pendingAudioSeed() const {
  return {store_, kPendingAudioSeed};
}

Setting<bool> AppSettings::lockQuestionSeed() const {
  return {store_, kLockQuestionSeed};
}

Setting<bool> AppSettings::lockAudioSeed() const {
  return {store_, kLockAudioSeed};
}

Setting<std::optional<QString>> AppSettings::pendingReplayRunId() const {
  return {store_, kPendingReplayRunId};
}

QString AppSettings::practiceSeedSummary() const {
  const std::optional<qint64> question = questionSeed().get();
  if (!question) return QString();
  const std::optional<qint64> audio = audioSeed().get();
  if (audio && *audio != *question) {
    return QStringLiteral("q%1 / a%2").arg(*question).arg(*audio);
  }
  return QString::number(*question);
}

Setting<bool> AppSettings::recordAudio() const {
  return {store_, kRecordAudio};
}

Setting<bool> AppSettings::verboseLogging() const {
  return {store_, kVerboseLogging};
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

Setting<std::optional<TrainingRunReview>> AppSettings::unfinishedRun() const {
  return {store_, kUnfinishedRun};
}

namespace {

enum class StoredType { text, integer, real, boolean, textList };

// The type each key is stored as; keys that begin with a prefix are listed by it.
const std::pair<const char*, StoredType> kStoredTypes[] = {
    {"setting_contest_id", StoredType::text},
    {"setting_contest_mode", StoredType::text},
    {"setting_difficulty", StoredType::text},
    {"setting_contest_duration", StoredType::integer},
    {"setting_phonic_type", StoredType::integer},
    {"setting_audio_volume", StoredType::real},
    {"setting_station_callsign", StoredType::text},
    {"setting_audio_device", StoredType::text},
    {"setting_question_seed", StoredType::integer},
    {"setting_audio_seed", StoredType::integer},
    {"setting_pending_question_seed", StoredType::integer},
    {"setting_pending_audio_seed", StoredType::integer},
    {"setting_lock_question_seed", StoredType::boolean},
    {"setting_lock_audio_seed", StoredType::boolean},
    {"setting_pending_replay_run_id", StoredType::text},
    {"setting_record_audio", StoredType::boolean},
    {"setting_verbose_logging", StoredType::boolean},
    {"setting_unfinished_run", StoredType::text},
    {"setting_session_history", StoredType::textList},
};

bool readsAs(const SettingsStore& store, const QString& key, StoredType type) {
  switch (type) {
    case StoredType::text:
      return store.getString(key).has_value();
    case StoredType::integer:
      return store.getInt(key).has_value();
    case StoredType::real:
      return store.getDouble(key).has_value();
    case StoredType::boolean:
      return store.getBool(key).has_value();
    case StoredType::textList:
      return store.getStringList(key).has_value();
  }
  return false;
}

}  // namespace

std::optional<QString> AppSettings::keepUnreadableAside() const {
  QStringList unreadable;
  for (const auto& [key, type] : kStoredTypes) {
    const QString name = QString::fromLatin1(key);
    if (store_.contains(name) && !readsAs(store_, name, type)) unreadable.append(name);
  }
  for (const QString& prefix : {kKeyBindingKeyPrefix, kStationExchangeKeyPrefix}) {
    for (const QString& key : store_.keys()) {
      if (key.startsWith(prefix) && !store_.getString(key)) unreadable.append(key);
    }
  }
  const QStringList history = store_.getStringList(kSessionHistoryKey).value_or(QStringList());
  for (qsizetype index = 0; index < history.size(); ++index) {
    try {
      static_cast<void>(TrainingRunReview::decode(history[index]));
    } catch (const std::exception&) {
      unreadable.append(QStringLiteral("%1 entry %2").arg(kSessionHistoryKey).arg(index + 1));
    }
  }
  if (unreadable.isEmpty()) return std::nullopt;
  QString warning =
      QStringLiteral("Some settings could not be read and default values are in use: %1.")
          .arg(unreadable.join(QStringLiteral(", ")));
  if (const std::optional<QString> copy = store_.keepCopyAside()) {
    warning +=
        QStringLiteral(" The file as it was is kept as %1.").arg(QFileInfo(*copy).fileName());
  }
  log().warn(QStringLiteral("settings of the wrong shape kept aside"), QStringLiteral("settings"),
             warning);
  return warning;
}
