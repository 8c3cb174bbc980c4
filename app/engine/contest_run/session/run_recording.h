#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "common/state_holder.h"
#include "common/subscription.h"
#include "settings/app_settings.h"

class AudioRecorder;
class ContestManager;
class TrainingRunMetadata;

// What became of a run's recording: saved at `path`, or not (or not whole)
// for the reason in `error`.
struct RecordingOutcome {
  QString runId;
  QString path;
  std::optional<QString> error;

  // The sentence the review shows.
  QString sentence() const;
  friend bool operator==(const RecordingOutcome&, const RecordingOutcome&) = default;
};

// Records what the operator hears during each run while "Record audio" is on:
// when a run starts, a recorder writing "<UTC start>_<CONTEST>.wav" in the
// recordings folder is handed to the sound device through `connect`; when it
// stops, for whatever reason, or when this object goes, the device lets go of
// it and the file is completed. A recording that cannot be made leaves the run
// as it is and says why in its outcome.
class RunRecording {
 public:
  using Connect = std::function<void(AudioRecorder*)>;
  // Two seconds of device audio: far more than the writer lets pile up.
  static constexpr std::size_t kDefaultRingSamples = 48'000;

  // `ringSamples`: how much device audio the recorder holds for its writer.
  RunRecording(ContestManager& manager, AppSettings settings, QString folder, Connect connect,
               std::size_t ringSamples = kDefaultRingSamples);
  ~RunRecording();
  RunRecording(const RunRecording&) = delete;
  RunRecording& operator=(const RunRecording&) = delete;

  // The last run's outcome; none before a run was recorded.
  StateHolder<std::optional<RecordingOutcome>>& outcome() { return outcome_; }

  // "2025-01-31_14-05-09_CQ-WW-SSB.wav" for a run started at that UTC time.
  static QString fileName(const TrainingRunMetadata& metadata);

 private:
  void begin();
  void end();

  ContestManager& manager_;
  AppSettings settings_;
  QString folder_;
  Connect connect_;
  std::size_t ringSamples_;
  QString runId_;
  std::unique_ptr<AudioRecorder> recorder_;
  StateHolder<std::optional<RecordingOutcome>> outcome_{std::nullopt};
  Subscription running_;
};
