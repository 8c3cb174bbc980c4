#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <memory>
#include <optional>

#include "contest_run/session/contest_input_handler.h"
#include "contest_run/session/run_recording.h"

class ContestManager;
class RunSoundGuard;
class Scheduler;
class SettingsStore;
class SoundOutput;
class StationServices;

// Where a station records its runs, and how each recorder reaches the sound
// device that plays them.
struct RunRecordingPlace {
  QString folder;
  RunRecording::Connect connect;
};

struct StationOptions {
  // The output the runs play on: watched while a run is on, and a run whose
  // device is lost with no other to open stops. None watches nothing.
  SoundOutput* soundOutput = nullptr;
  // Where the runs are recorded while "Record audio" is on; none records
  // nothing.
  std::optional<RunRecordingPlace> recording;
};

// One operator's station over the services it shares: the session
// controller, the link to the input area that holds CALL and Exchange, the
// guard of the run's sound device, the recording of the runs, and the
// recovery of a run that a crash cut short. The program's home page and the
// simulated station are each built on one.
class Station {
 public:
  Station(StationServices& services, SettingsStore& store, Scheduler& scheduler,
          StationOptions options = {});
  ~Station();
  Station(const Station&) = delete;
  Station& operator=(const Station&) = delete;

  // Puts a run that a crash or a kill cut short in the session history; once,
  // as the station opens, before its first run.
  QCoro::Task<> recoverInterruptedRun();
  // The exit's run stop: the run in progress ends with its review saved, and
  // the settings, the history with them, reach their file.
  QCoro::Task<> stopForExit();

  ContestManager& manager() { return *manager_; }
  ContestInputHandler& input() { return input_; }
  // What became of the runs' recordings; none without a place to record.
  RunRecording* recording() { return recording_.get(); }

 private:
  StationServices& services_;
  SettingsStore& store_;
  ContestInputHandler input_;
  std::unique_ptr<ContestManager> manager_;
  std::unique_ptr<RunSoundGuard> soundGuard_;
  std::unique_ptr<RunRecording> recording_;
};
