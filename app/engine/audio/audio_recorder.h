#pragma once

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <variant>
#include <vector>

#include "audio/sample_ring.h"
#include "audio/wav_file_writer.h"

// Records what the sound device plays into a WAV file while it plays.
//
// The audio thread hands each buffer it has given the device to `capture`,
// which copies it into a ring made before the recording starts and returns:
// it never locks, allocates or waits. A buffer that does not fit is dropped
// and counted. A writer thread of the recorder's own moves the ring's samples
// to the file every few milliseconds. `finish` (or the destructor) belongs to
// the thread that started the recording: it stops the writer, writes what is
// left and completes the file's header. Whoever feeds `capture` must have let
// go of the recorder before it is finished.
class AudioRecorder {
 public:
  struct Result {
    QString path;
    // Samples in the file.
    qint64 samples = 0;
    // Samples the audio thread offered that did not fit the ring.
    std::uint64_t droppedSamples = 0;
    // Why the file is incomplete, if it is.
    std::optional<QString> error;
  };

  // Creates the file at `path` and starts the writer, with a ring of
  // `ringSamples`; why it could not.
  static std::variant<std::unique_ptr<AudioRecorder>, QString> start(const QString& path,
                                                                     std::size_t ringSamples);
  ~AudioRecorder();
  AudioRecorder(const AudioRecorder&) = delete;
  AudioRecorder& operator=(const AudioRecorder&) = delete;

  // Audio thread: the samples just given to the device.
  void capture(const qint16* samples, int count) noexcept {
    ring_.push(samples, static_cast<std::size_t>(count));
  }

  // Stops the writer and closes the file; later calls give the same result.
  const Result& finish();

 private:
  AudioRecorder(const QString& path, std::size_t ringSamples);
  void writeUntilStopped();
  void drain();

  SampleRing ring_;
  WavFileWriter file_;
  // Only the writer thread uses these until it has been joined.
  std::vector<qint16> chunk_;
  std::optional<QString> writeError_;
  // Release on the starting thread, acquire on the writer: the writer sees the
  // request, and the join makes everything it wrote visible to `finish`.
  std::atomic<bool> stopping_{false};
  std::thread writer_;
  std::optional<Result> result_;
};
