#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

class SettingsStore;
class StationExchangeConfig;
class TrainingRunReview;

// Typed access to the operator's settings, with their defaults and limits. It
// keeps nothing of its own: every read and write goes to the store.
class AppSettings {
 public:
  // The stored keys, for the parts that read the store directly.
  static inline const QString kContestIdKey = QStringLiteral("setting_contest_id");
  static inline const QString kContestModeKey = QStringLiteral("setting_contest_mode");
  static inline const QString kDifficultyKey = QStringLiteral("setting_difficulty");
  static inline const QString kContestDurationKey = QStringLiteral("setting_contest_duration");
  static inline const QString kPhonicTypeKey = QStringLiteral("setting_phonic_type");
  static inline const QString kAudioVolumeKey = QStringLiteral("setting_audio_volume");
  static inline const QString kStationCallsignKey = QStringLiteral("setting_station_callsign");
  static inline const QString kKeyBindingKeyPrefix = QStringLiteral("setting_key_binding_");
  static inline const QString kStationExchangeKeyPrefix =
      QStringLiteral("setting_station_exchange_");
  static inline const QString kQuestionSeedKey = QStringLiteral("setting_question_seed");
  static inline const QString kAudioSeedKey = QStringLiteral("setting_audio_seed");
  static inline const QString kLockQuestionSeedKey = QStringLiteral("setting_lock_question_seed");
  static inline const QString kLockAudioSeedKey = QStringLiteral("setting_lock_audio_seed");
  static inline const QString kPendingQuestionSeedKey =
      QStringLiteral("setting_pending_question_seed");
  static inline const QString kPendingAudioSeedKey = QStringLiteral("setting_pending_audio_seed");
  static inline const QString kPendingReplayRunIdKey =
      QStringLiteral("setting_pending_replay_run_id");
  static inline const QString kVerboseLoggingKey = QStringLiteral("setting_verbose_logging");
  static inline const QString kSessionHistoryKey = QStringLiteral("setting_session_history");
  static inline const QString kUnfinishedRunKey = QStringLiteral("setting_unfinished_run");

  static constexpr int kMaxContestDuration = 120;
  static constexpr double kMinAudioVolume = 0.2;
  static constexpr double kMaxAudioVolume = 1.2;
  static constexpr int kMaxSessionHistory = 30;

  explicit AppSettings(SettingsStore& store) : store_(store) {}

  SettingsStore& store() const { return store_; }

  // "CQ-WPX" when none is stored.
  QString contestId() const;
  void setContestId(const QString& contestId);
  // "run" when none is stored.
  QString contestModeId() const;
  void setContestModeId(const QString& modeId);
  // "standard" when none is stored.
  QString difficultyId() const;
  void setDifficulty(const QString& difficultyId);

  // Minutes; 0 when none is stored, never above 120 either way.
  int contestDuration() const;
  void setContestDuration(int minutes);

  // 0 standard, 1 location, 2 mixed; any other stored value reads as 0.
  int phonicType() const;
  void setPhonicType(int index);

  // 1.0 when none is stored; stored within 0.2 to 1.2.
  double audioVolume() const;
  void setAudioVolume(double volume);

  // As typed; empty when none is stored.
  QString stationCallsign() const;
  void setStationCallsign(const QString& callsign);

  // The operator's exchange values for a contest; the empty configuration when
  // none are stored or the stored text cannot be read.
  StationExchangeConfig stationExchangeConfig(const QString& contestId) const;
  // Stores `value`, trimmed, under `fieldId`; a blank value removes the field.
  void setStationExchangeValue(const QString& contestId, const QString& fieldId,
                               const QString& value);

  // The function key bound to an action (by its settings id, see
  // kOperationActions): the stored name, else the action's default.
  QString keyBinding(QStringView actionId) const;
  void setKeyBinding(QStringView actionId, const QString& key);

  std::optional<qint64> questionSeed() const;
  void setQuestionSeed(std::optional<qint64> seed);
  std::optional<qint64> audioSeed() const;
  void setAudioSeed(std::optional<qint64> seed);
  // Seeds for the next run only.
  std::optional<qint64> pendingQuestionSeed() const;
  void setPendingQuestionSeed(std::optional<qint64> seed);
  std::optional<qint64> pendingAudioSeed() const;
  void setPendingAudioSeed(std::optional<qint64> seed);

  bool lockQuestionSeed() const;
  void setLockQuestionSeed(bool locked);
  bool lockAudioSeed() const;
  void setLockAudioSeed(bool locked);

  // The run whose recorded answers the next run replays; setting none removes the key.
  std::optional<QString> pendingReplayRunId() const;
  void setPendingReplayRunId(const std::optional<QString>& runId);

  // Empty without a question seed; "q42 / a7" when the audio seed differs from
  // the question seed; otherwise the question seed alone.
  QString practiceSeedSummary() const;

  // Switching it also switches the logger's verbosity at once.
  bool verboseLogging() const;
  void setVerboseLogging(bool verbose);

  // Puts `review` in front of the history and keeps the 30 newest.
  void saveSessionReview(const TrainingRunReview& review);
  // Newest first. An entry that cannot be read is left out with a warning.
  QList<TrainingRunReview> sessionHistory() const;
  // The run in progress, stored as a review of its start until it ends, so
  // that a start after a crash finds the run the crash cut short.
  std::optional<TrainingRunReview> unfinishedRun() const;
  void setUnfinishedRun(const std::optional<TrainingRunReview>& run);

 private:
  void setOptionalInt(const QString& key, std::optional<qint64> value);

  SettingsStore& store_;
};
