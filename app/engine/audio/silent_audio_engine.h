#pragma once

#include "audio/audio_engine.h"
#include "common/scheduler.h"

// Whether what a silent engine is given is still computed sample by sample
// (so that tests can look at it) or only its length (the simulator).
enum class SilentSamples { computed, lengthOnly };

// An engine without a device: a segment plays for exactly its length on the
// scheduler's clock and then reports its end; the noise bed is accepted and
// not heard. A whole run can go by on a virtual clock with it.
class SilentAudioEngine : public AudioEngine {
 public:
  explicit SilentAudioEngine(Scheduler& scheduler, SilentSamples samples = SilentSamples::computed)
      : scheduler_(scheduler), samples_(samples) {}

  bool isInitialized() const override { return true; }
  bool needsSamples() const override { return samples_ == SilentSamples::computed; }
  std::unique_ptr<AudioSegment> createSegment(const QByteArray& pcm) override;
  QCoro::Task<bool> startNoiseBed(QByteArray pcm, double volume) override;
  QCoro::Task<> stopNoiseBed() override;
  void fadeNoiseBedVolume(std::chrono::milliseconds duration, double volume) override;

 private:
  Scheduler& scheduler_;
  SilentSamples samples_;
};
