#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <concepts>
#include <optional>

#include "contest_type/station_exchange_config.h"
#include "run_data/phonic_type.h"
#include "run_data/training_difficulty.h"
#include "run_data/training_mode.h"
#include "settings_store/setting.h"

class TrainingRunReview;

// An enumeration stored under the text id of its table.
template <typename Enum>
concept StoredByTextId = requires(const Enum value, QStringView id) {
  { Enum::withId(id) } -> std::same_as<std::optional<Enum>>;
  { value.id() } -> std::same_as<QString>;
};

// Enumerations are stored under their ids, configurations and run records as
// their JSON texts; what does not read back is treated as not stored.
template <StoredByTextId Enum>
struct SettingCodec<Enum> {
  static std::optional<Enum> read(const SettingsStore& store, const QString& key) {
    const std::optional<QString> id = store.getString(key);
    return id ? Enum::withId(*id) : std::nullopt;
  }
  static void write(SettingsStore& store, const QString& key, Enum value) {
    store.setString(key, value.id());
  }
};

template <>
struct SettingCodec<PhonicType> {
  static std::optional<PhonicType> read(const SettingsStore& store, const QString& key);
  static void write(SettingsStore& store, const QString& key, PhonicType value);
};

template <>
struct SettingCodec<StationExchangeConfig> {
  static std::optional<StationExchangeConfig> read(const SettingsStore& store, const QString& key);
  static void write(SettingsStore& store, const QString& key, const StationExchangeConfig& value);
};

// A record that cannot be decoded is logged and reads as absent.
template <>
struct SettingCodec<TrainingRunReview> {
  static std::optional<TrainingRunReview> read(const SettingsStore& store, const QString& key);
  static void write(SettingsStore& store, const QString& key, const TrainingRunReview& value);
};

// The operator's settings, each in its own type with its default and limits.
// It keeps nothing of its own: every read and write goes to the store.
class AppSettings {
 public:
  static constexpr int kMaxContestDuration = 120;
  static constexpr int kDefaultContestDuration = 30;
  static constexpr double kMinAudioVolume = 0.2;
  static constexpr double kMaxAudioVolume = 1.2;
  static constexpr int kMaxSessionHistory = 30;
  // As the station's callsign field takes it: letters, digits and "/".
  static constexpr int kMaxStationCallsignLength = 15;
  // Seeds are 31-bit numbers.
  static constexpr qint64 kMaxSeed = 2147483647;

  explicit AppSettings(SettingsStore& store) : store_(store) {}

  SettingsStore& store() const { return store_; }

  // "CQ-WPX" when none is stored.
  Setting<QString> contestId() const;
  // Run when none is stored.
  Setting<TrainingMode> trainingMode() const;
  // Standard when none is stored.
  Setting<TrainingDifficulty> difficulty() const;
  // Minutes; 30 when none is stored, kept within 0 to 120.
  Setting<int> contestDuration() const;
  // Standard when none is stored.
  Setting<PhonicType> phonicType() const;
  // 1.0 when none is stored, kept within 0.2 to 1.2.
  Setting<double> audioVolume() const;
  // Stored as typed; read within what the callsign field takes (upper case,
  // letters, digits and "/", at most 15 characters); empty when none is stored.
  Setting<QString> stationCallsign() const;
  // The name of the playback device chosen; empty (the system default) when
  // none is stored.
  Setting<QString> audioDevice() const;

  // The operator's exchange values for a contest; the empty configuration when
  // none are stored or the stored text cannot be read.
  Setting<StationExchangeConfig> stationExchange(const QString& contestId) const;
  // Stores `value`, trimmed, under `fieldId`; a blank value removes the field.
  void setStationExchangeValue(const QString& contestId, const QString& fieldId,
                               const QString& value);

  // The function key bound to an action (by its settings id, see
  // kOperationActions); the action's default when none is stored.
  Setting<QString> keyBinding(QStringView actionId) const;

  // Seeds outside 0 to kMaxSeed read as absent and are not stored.
  Setting<std::optional<qint64>> questionSeed() const;
  Setting<std::optional<qint64>> audioSeed() const;
  // Seeds for the next run only.
  Setting<std::optional<qint64>> pendingQuestionSeed() const;
  Setting<std::optional<qint64>> pendingAudioSeed() const;
  Setting<bool> lockQuestionSeed() const;
  Setting<bool> lockAudioSeed() const;

  // The run whose recorded answers the next run replays.
  Setting<std::optional<QString>> pendingReplayRunId() const;

  // Empty without a question seed; "q42 / a7" when the audio seed differs from
  // the question seed; otherwise the question seed alone.
  QString practiceSeedSummary() const;

  // Whether each run's sound is recorded to a WAV file.
  Setting<bool> recordAudio() const;

  // Writing it also switches the logger's verbosity at once.
  Setting<bool> verboseLogging() const;

  // Puts `review` in front of the history and keeps the 30 newest.
  void saveSessionReview(const TrainingRunReview& review);
  // Newest first. An entry that cannot be read is left out with a warning.
  QList<TrainingRunReview> sessionHistory() const;
  // The run in progress, stored as a review of its start until it ends, so
  // that a start after a crash finds the run the crash cut short.
  Setting<std::optional<TrainingRunReview>> unfinishedRun() const;

  // Checks every stored value against its setting's type, and every entry of
  // the history: when one does not read (a duration stored as a text, a
  // review that does not decode), a copy of the file as it was is kept beside
  // it, so that the next write cannot lose it, and the result names them and
  // the copy. Before anything is written.
  std::optional<QString> keepUnreadableAside() const;

 private:
  SettingsStore& store_;
};
