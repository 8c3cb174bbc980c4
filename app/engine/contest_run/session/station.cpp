#include "contest_run/session/station.h"

#include "contest_run/session/contest_manager.h"
#include "contest_run/session/interrupted_run.h"
#include "contest_run/session/run_sound_guard.h"
#include "contest_run/session/station_services.h"
#include "settings_store/settings_store.h"

Station::Station(StationServices& services, SettingsStore& store, Scheduler& scheduler,
                 StationOptions options)
    : services_(services),
      store_(store),
      manager_(std::make_unique<ContestManager>(
          services.runServices(AppSettings(store), input_, scheduler))) {
  if (options.soundOutput) {
    soundGuard_ = std::make_unique<RunSoundGuard>(*manager_, *options.soundOutput);
  }
  if (options.recording) {
    recording_ = std::make_unique<RunRecording>(*manager_, AppSettings(store),
                                                std::move(options.recording->folder),
                                                std::move(options.recording->connect));
  }
}

// The recording lets go of its recorder and the guard of the device's watch
// before the run's controller goes.
Station::~Station() = default;

QCoro::Task<> Station::recoverInterruptedRun() {
  co_await ::recoverInterruptedRun(AppSettings(store_), services_.database(),
                                   services_.dxccManager());
}

QCoro::Task<> Station::stopForExit() {
  co_await manager_->stopContestAndSaveReview();
  co_await store_.flush();
}
