#include "contest_run/simulation/simulated_station.h"

#include <stdexcept>

#include "async/fire_and_forget.h"
#include "audio/silent_audio_engine.h"
#include "common/pending_work.h"
#include "contest_run/simulation/automated_operator.h"

namespace {

using namespace std::chrono_literals;

// How long the clock may run past a run's length before the run counts as stuck.
constexpr Milliseconds kOverrun = 10min;
constexpr Milliseconds kStoppedRunWindDown = 1s;

QCoro::Task<> startRun(ContestManager& manager, bool& finished) {
  co_await manager.startContest();
  finished = true;
}

}  // namespace

SimulatedStation::SimulatedStation(QString dataDirectory, QString databaseFile,
                                   QString settingsFile, SimulatedStationOptions options)
    : scheduler_(std::move(options.startUtc)),
      services_(std::move(dataDirectory), std::move(databaseFile),
                options.engine
                    ? std::move(options.engine)
                    : std::make_unique<SilentAudioEngine>(scheduler_, options.silentSamples),
                scheduler_, options.databaseBusyTimeout, options.assetReads),
      settingsFile_(std::move(settingsFile)) {
  scheduler_.setWaitsForBackgroundWork(true);
  if (options.soundDevice) soundOutput_.emplace(*options.soundDevice, scheduler_);
}

SimulatedStation::~SimulatedStation() {
  operationKeys_.cancel();
  station_.reset();
  // A stopped run's waits (for the audio, the caller's judgement pause) end at
  // their next look at the clock; let that happen before the clock is gone.
  scheduler_.advance(kStoppedRunWindDown);
}

QCoro::Task<> SimulatedStation::open() {
  SettingsStore::Opened opened = co_await SettingsStore::open(settingsFile_, scheduler_);
  store_ = std::move(opened.store);
  co_await services_.callsignLoader().loadCallsigns();
  co_await services_.dxccManager().loadDxcc();
  station_ = std::make_unique<Station>(
      services_, *store_, scheduler_,
      StationOptions{.soundOutput = soundOutput(), .recording = std::nullopt});
  co_await station_->recoverInterruptedRun();
  // The station's input area: every operation key goes to the run with what
  // the fields hold.
  operationKeys_ = station_->input().subscribeOperationKeys([this](const OperationEvent& event) {
    station_->manager().operate({event, typed_});
  });
}

std::optional<TrainingRunReview> SimulatedStation::workRun(AutomatedOperator* automatedOperator) {
  std::optional<TrainingRunReview> review;
  const Subscription reviews = manager().reviewStream().subscribe(
      [&review](const TrainingRunReview& saved) { review = saved; });

  bool started = false;
  fireAndForget(startRun(manager(), started));
  scheduler_.runPending();
  if (!started) throw std::logic_error("the run did not finish starting");
  if (!manager().isContestRunning()) return std::nullopt;

  if (automatedOperator != nullptr) automatedOperator->start();
  const Milliseconds limit =
      scheduler_.now() + std::chrono::minutes(settings().contestDuration().get()) + kOverrun;
  while (manager().isContestRunning()) {
    if (scheduler_.now() > limit) throw std::logic_error("the run did not end");
    scheduler_.advance(1s);
  }
  // The review is published once the run's rows have been read back.
  settleUntil([&review] { return review.has_value(); });
  return review;
}
