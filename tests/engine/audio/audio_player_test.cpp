#include "audio/audio_player.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "audio/caller_passband.h"
#include "audio/noise_bed.h"
#include "common/listener_list.h"
#include "common/virtual_scheduler.h"
#include "engine/audio/pcm_test_signals.h"
#include "support/log_capture.h"

namespace {

using namespace std::chrono_literals;

// What the player did to one segment of the fake engine.
struct SegmentRecord {
  QByteArray pcm;
  bool started = false;
  bool stopped = false;
  bool disposed = false;
  ListenerList<bool> listeners;

  // The engine's notification that playback has ended.
  void finish() { ListenerList<bool>::deliver(listeners.snapshot(), true); }
};

struct Fade {
  Milliseconds duration;
  double volume;
  friend bool operator==(const Fade&, const Fade&) = default;
};

// An engine that only records; the test decides when segments end.
class FakeEngine : public AudioEngine {
 public:
  bool initialized = true;
  int createFailures = 0;  // how many of the next createSegment calls throw
  bool startThrows = false;
  bool grantsVoices = true;
  bool bedStartSucceeds = true;
  bool samplesHeard = true;

  std::vector<std::shared_ptr<SegmentRecord>> segments;
  std::vector<Fade> fades;
  std::vector<std::pair<QByteArray, double>> bedStarts;
  int bedStops = 0;

  bool isInitialized() const override { return initialized; }
  bool needsSamples() const override { return samplesHeard; }

  std::unique_ptr<AudioSegment> createSegment(const QByteArray& pcm) override {
    if (createFailures > 0) {
      --createFailures;
      throw std::runtime_error("no source");
    }
    auto record = std::make_shared<SegmentRecord>();
    record->pcm = pcm;
    segments.push_back(record);
    return std::make_unique<Segment>(*this, record);
  }

  QCoro::Task<bool> startNoiseBed(QByteArray pcm, double volume) override {
    bedStarts.emplace_back(pcm, volume);
    co_return bedStartSucceeds;
  }
  QCoro::Task<> stopNoiseBed() override {
    ++bedStops;
    co_return;
  }
  void fadeNoiseBedVolume(Milliseconds duration, double volume) override {
    fades.push_back({duration, volume});
  }

  std::shared_ptr<SegmentRecord> last() const { return segments.back(); }
  Fade lastFade() const { return fades.back(); }

 private:
  class Segment : public AudioSegment {
   public:
    Segment(FakeEngine& engine, std::shared_ptr<SegmentRecord> record)
        : engine_(engine), record_(std::move(record)) {}
    void start() override {
      if (engine_.startThrows) throw std::runtime_error("device gone");
      record_->started = true;
    }
    QCoro::Task<> stop() override {
      record_->stopped = true;
      co_return;
    }
    QCoro::Task<> dispose() override {
      record_->disposed = true;
      co_return;
    }
    bool hasVoice() const override { return record_->started && engine_.grantsVoices; }
    Subscription subscribeFinished(std::function<void()> listener) override {
      return record_->listeners.add([listener = std::move(listener)](const bool&) { listener(); });
    }

   private:
    FakeEngine& engine_;
    std::shared_ptr<SegmentRecord> record_;
  };
};

QByteArray utterance(int samples, qint16 value = 1000) {
  return QByteArray(reinterpret_cast<const char*>(std::vector<qint16>(samples, value).data()),
                    samples * 2);
}

class AudioPlayerTest : public ::testing::Test {
 protected:
  AudioPlayerTest() {
    auto engine = std::make_unique<FakeEngine>();
    engine_ = engine.get();
    player_ = std::make_unique<AudioPlayer>(std::move(engine), scheduler_);
  }

  // A running player at `difficulty` (bed levels 0.06, 0.22, 0.55).
  void startRun(TrainingDifficulty difficulty = TrainingDifficulty::beginner, qint64 seed = 7) {
    player_->setTrainingProfile(AudioTrainingProfile::fromDifficulty(difficulty, 1.0, seed));
    player_->startPlay();
    scheduler_.runPending();
  }

  // A caller's clip as the beginner run of startRun() plays it: at beginner
  // the chain keeps no state from one clip to the next.
  static QByteArray heard(const QByteArray& pcm) {
    CallerSignalChain chain(
        AudioTrainingProfile::fromDifficulty(TrainingDifficulty::beginner, 1.0, 7));
    return chain.process(pcm);
  }

  VirtualScheduler scheduler_;
  FakeEngine* engine_;
  std::unique_ptr<AudioPlayer> player_;
};

TEST_F(AudioPlayerTest, UtterancesPlayOneAfterAnotherAndTheBedReturnsAfterTheLast) {
  startRun();
  ASSERT_EQ(engine_->bedStarts.size(), 1u);
  EXPECT_EQ(engine_->bedStarts[0].first, generateNoiseBedPcm(7, 0.0));
  EXPECT_DOUBLE_EQ(engine_->bedStarts[0].second, 0.06);

  const QByteArray first = utterance(2400, 100);
  const QByteArray second = utterance(4800, 200);
  player_->addAudioData(first);
  player_->addAudioData(second);
  ASSERT_EQ(engine_->segments.size(), 1u);
  EXPECT_EQ(engine_->segments[0]->pcm, heard(first));
  EXPECT_TRUE(engine_->segments[0]->started);
  EXPECT_EQ(engine_->lastFade(), (Fade{30ms, 0.06 * 0.45}));
  EXPECT_TRUE(player_->isPlaying());

  engine_->segments[0]->finish();
  ASSERT_EQ(engine_->segments.size(), 2u);
  EXPECT_TRUE(engine_->segments[0]->disposed);
  EXPECT_FALSE(engine_->segments[0]->stopped);
  EXPECT_EQ(engine_->segments[1]->pcm, heard(second));
  // Ducked again for the second caller, never released in between.
  for (const Fade& fade : engine_->fades) EXPECT_EQ(fade, (Fade{30ms, 0.06 * 0.45}));

  engine_->segments[1]->finish();
  EXPECT_EQ(engine_->lastFade(), (Fade{350ms, 0.06}));
  EXPECT_FALSE(player_->isPlaying());
  scheduler_.runPending();
  EXPECT_TRUE(engine_->segments[1]->disposed);
}

TEST_F(AudioPlayerTest, OperatorWithResetCutsTheCallerOffEmptiesTheQueueAndSilencesTheBed) {
  startRun(TrainingDifficulty::advanced);
  player_->addAudioData(utterance(2400));
  player_->addAudioData(utterance(2400));
  const QByteArray mine = utterance(1200, 3000);
  player_->addAudioData(mine, {.isMyAudio = true, .isResetCurrentStream = true});

  ASSERT_EQ(engine_->segments.size(), 2u);  // the second caller never started
  EXPECT_TRUE(engine_->segments[0]->stopped);
  EXPECT_TRUE(engine_->segments[0]->disposed);
  // The operator's audio has no training effects, only the monitor's passband.
  EXPECT_EQ(engine_->segments[1]->pcm, CallerPassband::bandLimited(mine));
  EXPECT_TRUE(engine_->segments[1]->started);
  EXPECT_EQ(engine_->lastFade(), (Fade{30ms, 0.0}));

  // The cut-off caller's late notification is stale.
  engine_->segments[0]->finish();
  EXPECT_TRUE(player_->isPlaying());
  EXPECT_FALSE(engine_->segments[1]->disposed);
  engine_->segments[1]->finish();
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_EQ(engine_->lastFade(), (Fade{350ms, 0.55}));
}

// Heard back on the monitor, the operator's voice is band-limited as he
// transmits it: the voice channel passes, 6 kHz does not.
TEST_F(AudioPlayerTest, OperatorHearsHimselfThroughTheTransmittersPassband) {
  startRun(TrainingDifficulty::advanced);
  player_->addAudioData(sinePcm(24000, 1000, 10000), {.isMyAudio = true});
  player_->addAudioData(sinePcm(24000, 6000, 10000), {.isMyAudio = true});
  engine_->last()->finish();
  ASSERT_EQ(engine_->segments.size(), 2u);
  EXPECT_NEAR(pcmRms(engine_->segments[0]->pcm), 10000 / std::sqrt(2), 300);
  EXPECT_LT(pcmRms(engine_->segments[1]->pcm), 100);
}

TEST_F(AudioPlayerTest, CallersAudioGoesThroughTheRunsCallerChain) {
  startRun(TrainingDifficulty::standard);
  const QByteArray caller = utterance(10800, 1000);
  player_->addAudioData(caller);
  CallerSignalChain expected(
      AudioTrainingProfile::fromDifficulty(TrainingDifficulty::standard, 1.0, 7));
  EXPECT_EQ(engine_->last()->pcm, expected.process(caller));
  EXPECT_EQ(engine_->last()->pcm.size(), 20000);
}

TEST_F(AudioPlayerTest, NothingIsQueuedWhileStopped) {
  player_->setTrainingProfile(
      AudioTrainingProfile::fromDifficulty(TrainingDifficulty::standard, 1.0, 1));
  player_->addAudioData(utterance(100));
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_TRUE(engine_->bedStarts.empty());  // the bed waits for startPlay

  startRun();
  player_->addAudioData(utterance(100));
  player_->addAudioData(utterance(100));
  player_->stopPlay();
  scheduler_.runPending();
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_TRUE(engine_->segments[0]->stopped);
  EXPECT_EQ(engine_->bedStops, 1);

  player_->addAudioData(utterance(100));
  player_->addAudioData(QByteArray());
  EXPECT_EQ(engine_->segments.size(), 1u);
  EXPECT_FALSE(player_->isPlaying());
}

TEST_F(AudioPlayerTest, EmptyUtteranceWhileRunningIsIgnored) {
  startRun();
  player_->addAudioData(QByteArray(), {.isMyAudio = false, .isResetCurrentStream = true});
  player_->addAudioData(utterance(100));
  player_->addAudioData(QByteArray(),
                        {.isMyAudio = true, .isResetCurrentStream = true});  // no reset either
  EXPECT_EQ(engine_->segments.size(), 1u);
  EXPECT_FALSE(engine_->last()->stopped);
}

TEST_F(AudioPlayerTest, WatchdogEndsAnUtteranceWhoseEndNeverComes) {
  startRun();
  player_->addAudioData(utterance(48000));  // 2 s
  player_->addAudioData(utterance(2400));
  scheduler_.advance(4999ms);
  EXPECT_EQ(engine_->segments.size(), 1u);
  scheduler_.advance(1ms);
  ASSERT_EQ(engine_->segments.size(), 2u);
  EXPECT_TRUE(engine_->segments[0]->disposed);
  EXPECT_TRUE(engine_->segments[1]->started);

  // The second ends normally; its watchdog (0.1 s + 3 s) must not fire later.
  engine_->segments[1]->finish();
  const std::size_t fades = engine_->fades.size();
  scheduler_.advance(10s);
  EXPECT_EQ(engine_->fades.size(), fades);
  EXPECT_EQ(scheduler_.activeTimerCount(), 0u);
  EXPECT_FALSE(player_->isPlaying());
}

TEST_F(AudioPlayerTest, UninitialisedEngineDropsEverySegmentWithAWarning) {
  LogCapture logs;
  engine_->initialized = false;
  startRun();
  player_->addAudioData(utterance(100));
  EXPECT_FALSE(player_->isPlaying());
  player_->addAudioData(utterance(100), {.isMyAudio = true, .isResetCurrentStream = true});
  EXPECT_FALSE(player_->isPlaying());

  const QStringList warnings =
      logs.linesWithMessage(QStringLiteral("audio engine not initialized, dropping segment"));
  ASSERT_EQ(warnings.size(), 2);
  EXPECT_TRUE(warnings[0].contains(QStringLiteral("audio.player")));
  EXPECT_TRUE(engine_->segments.empty());
  EXPECT_TRUE(engine_->bedStarts.empty());
}

TEST_F(AudioPlayerTest, SegmentThatCannotBeCreatedIsLoggedAndTheQueueMovesOn) {
  LogCapture logs;
  startRun();
  player_->addAudioData(utterance(100, 1));
  player_->addAudioData(utterance(100, 2));
  player_->addAudioData(utterance(100, 3));
  engine_->createFailures = 1;
  engine_->last()->finish();
  ASSERT_EQ(engine_->segments.size(), 2u);
  EXPECT_EQ(engine_->last()->pcm, heard(utterance(100, 3)));
  EXPECT_EQ(logs.linesWithMessage(QStringLiteral("failed to queue audio segment")).size(), 1);
  EXPECT_TRUE(player_->isPlaying());

  // With nothing behind it, a failed segment releases the bed.
  engine_->last()->finish();
  engine_->createFailures = 1;
  player_->addAudioData(utterance(100, 4));
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_EQ(engine_->lastFade(), (Fade{350ms, 0.06}));
}

TEST_F(AudioPlayerTest, SegmentThatCannotStartOrGetsNoVoiceIsSkipped) {
  struct Case {
    bool startThrows;
    bool grantsVoices;
    QString message;
  };
  const Case cases[] = {
      {true, true, QStringLiteral("failed to play audio segment")},
      {false, false, QStringLiteral("audio voice could not be allocated, skipping segment")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    LogCapture logs;
    startRun();
    engine_->startThrows = c.startThrows;
    engine_->grantsVoices = c.grantsVoices;
    player_->addAudioData(utterance(100));
    player_->addAudioData(utterance(100));
    EXPECT_FALSE(player_->isPlaying());
    EXPECT_EQ(logs.linesWithMessage(c.message).size(), 2);
    EXPECT_EQ(engine_->lastFade(), (Fade{350ms, 0.06}));
    scheduler_.advance(10s);
    EXPECT_EQ(scheduler_.activeTimerCount(), 0u);
    engine_->startThrows = false;
    engine_->grantsVoices = true;
    player_->stopPlay();
  }
}

TEST_F(AudioPlayerTest, ProfileChangesWhileRunningStopAndRestartTheBed) {
  startRun(TrainingDifficulty::standard, 1);
  ASSERT_EQ(engine_->bedStarts.size(), 1u);

  player_->setTrainingProfile(std::nullopt);
  scheduler_.runPending();
  EXPECT_EQ(engine_->bedStops, 1);
  // Without a profile nothing is ducked and the audio is not processed.
  player_->addAudioData(utterance(100));
  EXPECT_TRUE(engine_->fades.empty());
  EXPECT_EQ(engine_->last()->pcm, utterance(100));

  player_->setTrainingProfile(
      AudioTrainingProfile::fromDifficulty(TrainingDifficulty::advanced, 1.0, 2));
  ASSERT_EQ(engine_->bedStarts.size(), 2u);
  EXPECT_EQ(engine_->bedStarts[1].first, generateNoiseBedPcm(2, 0.7));
  EXPECT_DOUBLE_EQ(engine_->bedStarts[1].second, 0.55);
}

TEST_F(AudioPlayerTest, FailedBedStartIsRetriedWithTheNextUtterance) {
  engine_->bedStartSucceeds = false;
  startRun();
  ASSERT_EQ(engine_->bedStarts.size(), 1u);
  engine_->bedStartSucceeds = true;
  player_->addAudioData(utterance(100));
  EXPECT_EQ(engine_->bedStarts.size(), 2u);
  engine_->last()->finish();
  player_->addAudioData(utterance(100));
  EXPECT_EQ(engine_->bedStarts.size(), 2u);  // started: no further attempts
}

}  // namespace

namespace {

// An engine that only keeps time gets clips of the length the effects make,
// without the effects being computed.
TEST(AudioPlayerTiming, AnEngineThatPlaysNoSamplesGetsTheLengthsTheEffectsMake) {
  for (const TrainingDifficulty difficulty : TrainingDifficulty::values()) {
    SCOPED_TRACE(difficulty.id().toStdString());
    std::vector<qsizetype> lengths[2];
    for (const bool heard : {true, false}) {
      VirtualScheduler scheduler;
      auto engine = std::make_unique<FakeEngine>();
      FakeEngine& fake = *engine;
      fake.samplesHeard = heard;
      AudioPlayer player(std::move(engine), scheduler);
      player.setTrainingProfile(AudioTrainingProfile::fromDifficulty(difficulty, 1.0, 7));
      player.startPlay();
      scheduler.runPending();
      for (const int samples : {1, 2, 2401, 48000}) {
        player.addAudioData(utterance(samples));
        fake.last()->finish();
        scheduler.runPending();
        lengths[heard].push_back(fake.last()->pcm.size());
      }
      EXPECT_EQ(fake.bedStarts.front().first.isEmpty(), !heard);
    }
    EXPECT_EQ(lengths[false], lengths[true]);
    EXPECT_LT(lengths[true].back(), difficulty == TrainingDifficulty::beginner ? 96001 : 96000);
  }
}

}  // namespace
