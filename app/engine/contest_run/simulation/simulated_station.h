#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <memory>
#include <optional>

#include "audio/silent_audio_engine.h"
#include "audio/sound_output.h"
#include "common/virtual_scheduler.h"
#include "contest_run/session/contest_input_handler.h"
#include "contest_run/session/contest_manager.h"
#include "contest_run/session/station.h"
#include "contest_run/session/station_services.h"
#include "contest_run/simulation/automated_operator.h"
#include "settings/app_settings.h"
#include "settings_store/settings_store.h"

struct SimulatedStationOptions {
  // Where the clock starts.
  QDateTime startUtc = QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
  // Without one, the audio plays in silence on the clock, its samples
  // computed or only its lengths.
  std::unique_ptr<AudioEngine> engine = nullptr;
  SilentSamples silentSamples = SilentSamples::computed;
  // How long (real time) the database waits for a lock another connection holds.
  std::chrono::milliseconds databaseBusyTimeout = AppDatabase::kDefaultBusyTimeout;
  AssetReads assetReads = AssetReads::everyTime;
  // With one, the station's sound output over it on the clock, which the
  // station watches during a run as the program does its device; without,
  // none.
  SoundDevice* soundDevice = nullptr;
};

// A whole station on a virtual clock: the program's station services over the
// given database file and data folder, the settings in a file, an audio
// player whose engine plays in silence on that clock, and the station built
// over them as the program builds its own. The clock waits for background
// work before it moves, so a run unfolds the same way every time. For the
// simulator and the tests.
class SimulatedStation {
 public:
  SimulatedStation(QString dataDirectory, QString databaseFile, QString settingsFile,
                   SimulatedStationOptions options = {});
  ~SimulatedStation();
  SimulatedStation(const SimulatedStation&) = delete;
  SimulatedStation& operator=(const SimulatedStation&) = delete;

  // Opens the settings, loads the callsign pool and the DXCC table, builds
  // the station and recovers a run that was cut short.
  QCoro::Task<> open();

  // Starts a run with the stored settings and moves the clock until the run
  // has ended and its review is saved. Absent when the run did not start.
  std::optional<TrainingRunReview> workRun(AutomatedOperator* automatedOperator);
  // Moves the clock by `duration` (background work included).
  void advance(Milliseconds duration) { scheduler_.advance(duration); }
  // Lets everything already due happen.
  void settle() { scheduler_.runPending(); }
  // Settles until `arrived` holds, a few times at most: a channel's delivery
  // that work resumed by a background result posted may still be queued
  // after one pass.
  template <typename Condition>
  void settleUntil(Condition arrived) {
    for (int pass = 0; pass < kDeliveryPasses && !arrived(); ++pass) settle();
  }

  VirtualScheduler& scheduler() { return scheduler_; }
  StationServices& services() { return services_; }
  AppDatabase& database() { return services_.database(); }
  AppSettings settings() { return AppSettings(*store_); }
  SettingsStore& store() { return *store_; }
  AudioLoader& audioLoader() { return services_.audioLoader(); }
  AudioPlayer& audioPlayer() { return services_.audioPlayer(); }
  ContestInputHandler& input() { return station_->input(); }
  // A screen's input area answers the operation keys from now on, instead of
  // the station's own fields.
  void handOverInputArea() { operationKeys_.cancel(); }
  // What the station's CALL and Exchange fields hold.
  TypedFields& typed() { return typed_; }
  // Types into those fields, for an automated operator.
  AutomatedOperator::Typist typist() {
    return [this](const TypedFields& typed) { typed_ = typed; };
  }
  CallsignLoader& callsignLoader() { return services_.callsignLoader(); }
  DxccManager& dxccManager() { return services_.dxccManager(); }
  ContestManager& manager() { return station_->manager(); }
  // The sound output over the device of the options; none without one.
  SoundOutput* soundOutput() { return soundOutput_ ? &*soundOutput_ : nullptr; }

 private:
  static constexpr int kDeliveryPasses = 10;

  VirtualScheduler scheduler_;
  StationServices services_;
  std::optional<SoundOutput> soundOutput_;
  TypedFields typed_;
  Subscription operationKeys_;
  QString settingsFile_;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<Station> station_;
};
