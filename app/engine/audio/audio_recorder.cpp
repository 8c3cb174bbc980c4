#include "audio/audio_recorder.h"

#include <chrono>

namespace {

// The audio thread cannot wake the writer without risking a wait of its own,
// so the writer looks at the ring this often: 120 samples a time at 24 kHz.
constexpr std::chrono::milliseconds kDrainInterval{5};
constexpr std::size_t kChunkSamples = 4096;

}  // namespace

AudioRecorder::AudioRecorder(const QString& path, std::size_t ringSamples)
    : ring_(ringSamples), file_(path), chunk_(kChunkSamples) {}

std::variant<std::unique_ptr<AudioRecorder>, QString> AudioRecorder::start(
    const QString& path, std::size_t ringSamples) {
  std::unique_ptr<AudioRecorder> recorder(new AudioRecorder(path, ringSamples));
  if (std::optional<QString> error = recorder->file_.open()) return *error;
  recorder->writer_ = std::thread([raw = recorder.get()] { raw->writeUntilStopped(); });
  return recorder;
}

AudioRecorder::~AudioRecorder() {
  finish();
}

void AudioRecorder::writeUntilStopped() {
  while (!stopping_.load(std::memory_order_acquire)) {
    drain();
    std::this_thread::sleep_for(kDrainInterval);
  }
  drain();
}

void AudioRecorder::drain() {
  while (const std::size_t count = ring_.pop(chunk_.data(), chunk_.size())) {
    // After a failed write the rest is taken out of the ring and let go.
    if (!writeError_) writeError_ = file_.append(chunk_.data(), count);
  }
}

const AudioRecorder::Result& AudioRecorder::finish() {
  if (result_) return *result_;
  if (writer_.joinable()) {
    stopping_.store(true, std::memory_order_release);
    writer_.join();
  }
  std::optional<QString> closeError = file_.finish();
  result_ = Result{file_.path(), file_.sampleCount(), ring_.droppedSamples(),
                   writeError_ ? writeError_ : closeError};
  return *result_;
}
