/*
 * Stands in for playback with timers: the byte count of a segment's PCM becomes a duration on the
 * scheduler, and the end of that time is what tells the finished listeners.
 */
#include "audio/silent_audio_engine.h"

#include "audio/pcm_samples.h"
#include "common/listener_list.h"

namespace {

class SilentSegment : public AudioSegment {
 public:
  // Whole-number division drops a fraction of a millisecond, so a segment shorter than one
  // millisecond gets length zero.
  SilentSegment(Scheduler& scheduler, qint64 sampleCount)
      : scheduler_(scheduler), length_(sampleCount * 1000 / kPcmSampleRate) {}

  void start() override {
    playing_ = scheduler_.singleShot(
        length_, [this] { ListenerList<bool>::deliver(finishedListeners_.snapshot(), true); });
  }
  QCoro::Task<> stop() override {
    playing_.cancel();
    co_return;
  }
  QCoro::Task<> dispose() override {
    playing_.cancel();
    co_return;
  }
  bool hasVoice() const override { return playing_.isActive(); }
  Subscription subscribeFinished(std::function<void()> listener) override {
    return finishedListeners_.add([listener = std::move(listener)](const bool&) { listener(); });
  }

 private:
  Scheduler& scheduler_;
  Milliseconds length_;
  ScheduledTimer playing_;
  ListenerList<bool> finishedListeners_;
};

}  // namespace

std::unique_ptr<AudioSegment> SilentAudioEngine::createSegment(const QByteArray& pcm) {
  // Two bytes make a sample: 4800 bytes count as 2400 samples. Only this count is handed on, not
  // the PCM.
  return std::make_unique<SilentSegment>(scheduler_, pcm.size() / 2);
}

QCoro::Task<bool> SilentAudioEngine::startNoiseBed(QByteArray, double) {
  co_return true;
}

QCoro::Task<> SilentAudioEngine::stopNoiseBed() {
  co_return;
}

void SilentAudioEngine::fadeNoiseBedVolume(std::chrono::milliseconds, double) {}
