#pragma once

#include "audio/audio_engine.h"
#include "common/scheduler.h"

// An engine without a device: a segment plays for exactly its length on the
// scheduler's clock and then reports its end; the noise bed is accepted and
// not heard. A whole run can go by on a virtual clock with it.
class SilentAudioEngine : public AudioEngine {
 public:
  explicit SilentAudioEngine(Scheduler& scheduler) : scheduler_(scheduler) {}

  bool isInitialized() const override { return true; }
  bool playsSamples() const override { return false; }
  std::unique_ptr<AudioSegment> createSegment(const QByteArray& pcm) override;
  QCoro::Task<bool> startNoiseBed(QByteArray pcm, double volume) override;
  QCoro::Task<> stopNoiseBed() override;
  void fadeNoiseBedVolume(std::chrono::milliseconds duration, double volume) override;

 private:
  Scheduler& scheduler_;
};
