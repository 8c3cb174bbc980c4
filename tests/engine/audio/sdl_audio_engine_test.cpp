#include "audio/sdl_audio_engine.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <vector>

#include "audio/audio_recorder.h"
#include "common/await_task.h"
#include "engine/audio/disk_driver_environment.h"
#include "platform/logging/scoped_environment.h"
#include "support/file_bytes.h"
#include "support/wait_until.h"
#include "support/wav_contents.h"

namespace {

using namespace std::chrono_literals;

QByteArray tone(int samples, qint16 value) {
  return QByteArray(reinterpret_cast<const char*>(std::vector<qint16>(samples, value).data()),
                    samples * 2);
}

// Opens the device on SDL's dummy driver for one test and closes it after.
class AudioSdlEngineTest : public ::testing::Test {
 protected:
  void SetUp() override { SdlAudioEngine::init(); }
  void TearDown() override {
    SdlAudioEngine::deinit();
    QCoreApplication::sendPostedEvents();
  }

  ScopedEnvironment environment_{{{"SDL_AUDIODRIVER", QStringLiteral("dummy")}}};
};

TEST(AudioSdlEngine, WithoutADeviceNothingStarts) {
  ASSERT_FALSE(SdlAudioEngine::deviceOpen());
  SdlAudioEngine engine;
  EXPECT_FALSE(engine.isInitialized());
  EXPECT_FALSE(awaitTask(engine.startNoiseBed(tone(100, 1), 0.5)));
  engine.fadeNoiseBedVolume(30ms, 0.1);
  awaitTask(engine.stopNoiseBed());
  auto segment = engine.createSegment(tone(100, 1));
  EXPECT_THROW(segment->start(), std::runtime_error);
  EXPECT_FALSE(segment->hasVoice());
  awaitTask(segment->dispose());
}

TEST(AudioSdlEngine, InitFailsWithAReasonWhenNoDriverWorks) {
  ScopedEnvironment environment({{"SDL_AUDIODRIVER", QStringLiteral("no-such-driver")}});
  try {
    SdlAudioEngine::init();
    ADD_FAILURE() << "init succeeded";
  } catch (const std::runtime_error& error) {
    EXPECT_FALSE(QString::fromUtf8(error.what()).isEmpty());
  }
  EXPECT_FALSE(SdlAudioEngine::deviceOpen());
  EXPECT_FALSE(SdlAudioEngine().isInitialized());
}

TEST_F(AudioSdlEngineTest, SegmentPlaysAndReportsItsEndOnTheEventLoop) {
  SdlAudioEngine engine;
  ASSERT_TRUE(engine.isInitialized());
  SdlAudioEngine::init();  // a second init keeps the open device
  ASSERT_TRUE(SdlAudioEngine::deviceOpen());

  auto segment = engine.createSegment(tone(2400, 1000));  // 0.1 s
  int finished = 0;
  Subscription subscription = segment->subscribeFinished([&] { ++finished; });
  segment->start();
  EXPECT_TRUE(segment->hasVoice());
  EXPECT_EQ(finished, 0);
  ASSERT_TRUE(waitUntil([&] { return finished > 0; }));
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(segment->hasVoice());
  EXPECT_THROW(segment->start(), std::logic_error);
  awaitTask(segment->dispose());
}

TEST_F(AudioSdlEngineTest, StoppedSegmentEndsEarlyAndACancelledListenerHearsNothing) {
  SdlAudioEngine engine;
  auto segment = engine.createSegment(tone(24000 * 60, 1000));
  int heard = 0;
  int cancelledHeard = 0;
  Subscription subscription = segment->subscribeFinished([&] { ++heard; });
  Subscription cancelled = segment->subscribeFinished([&] { ++cancelledHeard; });
  segment->start();
  cancelled.cancel();
  awaitTask(segment->stop());
  ASSERT_TRUE(waitUntil([&] { return heard > 0; }));
  EXPECT_EQ(cancelledHeard, 0);
  EXPECT_EQ(SdlAudioEngine::liveVoiceCount(), 0u);
}

TEST_F(AudioSdlEngineTest, BedLoopsUntilStoppedAndANewBedReplacesTheOld) {
  SdlAudioEngine engine;
  EXPECT_FALSE(awaitTask(engine.startNoiseBed(QByteArray(), 0.5)));
  auto first = engine.startNoiseBed(tone(240, 10), 0.5);
  auto second = engine.startNoiseBed(tone(240, 20), 0.5);
  EXPECT_TRUE(awaitTask(std::move(first)));
  EXPECT_TRUE(awaitTask(std::move(second)));
  ASSERT_TRUE(waitUntil([] { return SdlAudioEngine::liveVoiceCount() == 1; }));
  engine.fadeNoiseBedVolume(30ms, 0.1);

  // Much longer than the bed buffer: it loops.
  QElapsedTimer clock;
  clock.start();
  waitUntil([&] { return clock.elapsed() > 100; });
  EXPECT_EQ(SdlAudioEngine::liveVoiceCount(), 1u);

  awaitTask(engine.stopNoiseBed());
  ASSERT_TRUE(waitUntil([] { return SdlAudioEngine::liveVoiceCount() == 0; }));
}

TEST_F(AudioSdlEngineTest, DeinitEndsLiveVoicesAndReportsThem) {
  SdlAudioEngine engine;
  auto segment = engine.createSegment(tone(24000 * 60, 1000));
  bool finished = false;
  Subscription subscription = segment->subscribeFinished([&] { finished = true; });
  segment->start();
  EXPECT_TRUE(awaitTask(engine.startNoiseBed(tone(240, 10), 0.5)));
  SdlAudioEngine::deinit();
  EXPECT_FALSE(engine.isInitialized());
  EXPECT_FALSE(segment->hasVoice());
  ASSERT_TRUE(waitUntil([&] { return finished; }));
  // Calls on a closed device are harmless.
  engine.fadeNoiseBedVolume(30ms, 0.0);
  awaitTask(engine.stopNoiseBed());
  awaitTask(segment->stop());
}

}  // namespace

// SDL's disk driver writes what the device plays to a file, here about twenty
// times faster than real time; the recording must be a stretch of that file,
// sample for sample. Takes a fraction of a second of real time.
TEST(AudioSdlEngine, TheRecorderGetsExactlyWhatTheDevicePlays) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString capturePath = folder.filePath(QStringLiteral("played.raw"));
  {
    const ScopedEnvironment environment = diskDriverEnvironment(capturePath);
    SdlAudioEngine::init();
  }
  ASSERT_TRUE(SdlAudioEngine::deviceOpen());
  // A bed whose samples all differ: a stretch of it is found in one place only.
  std::vector<qint16> ramp(24000);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<qint16>(i) - 12000;
  SdlAudioEngine engine;
  ASSERT_TRUE(awaitTask(
      engine.startNoiseBed(QByteArray(reinterpret_cast<const char*>(ramp.data()), 48000), 1.0)));

  auto started = AudioRecorder::start(folder.filePath(QStringLiteral("recorded.wav")),
                                      std::size_t{48'000});  // two seconds
  auto* recorder = std::get_if<std::unique_ptr<AudioRecorder>>(&started);
  ASSERT_NE(recorder, nullptr);
  SdlAudioEngine::setRecorder(recorder->get());
  const std::uint64_t from = SdlAudioEngine::bufferRequests();
  const bool played = waitUntil([from] { return SdlAudioEngine::bufferRequests() > from + 100; });
  SdlAudioEngine::setRecorder(nullptr);
  const AudioRecorder::Result result = (*recorder)->finish();
  awaitTask(engine.stopNoiseBed());
  SdlAudioEngine::deinit();
  QCoreApplication::sendPostedEvents();
  ASSERT_TRUE(played);

  EXPECT_FALSE(result.error.has_value());
  const std::optional<std::vector<qint16>> recorded = wavSamples(bytesOf(result.path));
  ASSERT_TRUE(recorded.has_value());
  EXPECT_GE(recorded->size(), 99u * 256);
  const QByteArray captured = bytesOf(capturePath);
  std::vector<qint16> heard(static_cast<std::size_t>(captured.size()) / 2);
  std::memcpy(heard.data(), captured.constData(), heard.size() * 2);
  EXPECT_NE(std::search(heard.begin(), heard.end(), recorded->begin(), recorded->end()),
            heard.end())
      << "the recording is not what the device played";
}
