#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "audio/audio_player.h"
#include "audio/noise_bed.h"
#include "audio/sdl_audio_engine.h"
#include "logging/scoped_environment.h"
#include "support/log_capture.h"
#include "support/wait_until.h"

namespace {

using namespace std::chrono_literals;

QByteArray utterance(int samples, qint16 value) {
  return QByteArray(reinterpret_cast<const char*>(std::vector<qint16>(samples, value).data()),
                    samples * 2);
}

std::vector<qint16> samplesOf(const QByteArray& bytes) {
  std::vector<qint16> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
  return samples;
}

double rms(const std::vector<double>& values) {
  double sum = 0;
  for (double value : values) sum += value * value;
  return values.empty() ? 0 : std::sqrt(sum / static_cast<double>(values.size()));
}

void pause(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  waitUntil([&] { return clock.elapsed() >= milliseconds; }, milliseconds + 1000);
}

// Utterances at constant levels far outside the beginner bed (peaks near 1,000),
// so every captured sample tells which utterance, if any, it belongs to.
constexpr qint16 kFirst = 8000;
constexpr qint16 kSecond = 12000;
constexpr qint16 kLong = 16000;
constexpr qint16 kMine = -9000;
constexpr int kDuckSamples = 720;  // 30 ms

// The utterance a captured sample belongs to, or 0 for the bed alone.
qint16 classify(qint16 sample) {
  for (qint16 level : {kFirst, kSecond, kLong, kMine}) {
    if (std::abs(sample - level) < 2000) return level;
  }
  return 0;
}

// The player on SDL's disk driver, which writes every mixed sample to a file.
// With a delay of 1 ms per 512-sample block the driver runs about twenty times
// faster than real time: quick, yet slow enough for the operator to cut into a
// long caller (with no delay at all the caller is over before the UI thread
// reacts, and the file grows by tens of megabytes a second).
TEST(AudioPlayerOnDevice, CapturedOutputShowsOrderResetDuckingAndTheBedsReturn) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString capturePath = folder.filePath(QStringLiteral("played.raw"));
  {
    ScopedEnvironment environment({{"SDL_AUDIODRIVER", QStringLiteral("disk")},
                                   {"SDL_DISKAUDIODELAY", QStringLiteral("1")},
                                   {"SDL_DISKAUDIOFILE", capturePath}});
    SdlAudioEngine::init();
  }
  const qint64 seed = 3;
  AudioPlayer player(std::make_unique<SdlAudioEngine>(), Scheduler::real());
  player.setTrainingProfile(
      AudioTrainingProfile::fromDifficulty(TrainingDifficulty::beginner, 1.0, seed));
  player.startPlay();
  player.addAudioData(utterance(4800, kFirst));
  player.addAudioData(utterance(4800, kSecond));
  player.addAudioData(utterance(24000 * 120, kLong));

  // Once the long caller is audible, the operator cuts in.
  QFile capture(capturePath);
  ASSERT_TRUE(waitUntil(
      [&] {
        if (!capture.open(QIODevice::ReadOnly)) return false;
        const auto heard = samplesOf(capture.readAll());
        capture.close();
        return std::any_of(heard.begin(), heard.end(),
                           [](qint16 sample) { return classify(sample) == kLong; });
      },
      20000));
  player.addAudioData(utterance(4800, kMine), {.isMyAudio = true, .isResetCurrentStream = true});
  ASSERT_TRUE(waitUntil([&] { return !player.isPlaying(); }, 20000));
  pause(1500);  // many seconds of output at the driver's pace
  SdlAudioEngine::deinit();

  ASSERT_TRUE(capture.open(QIODevice::ReadOnly));
  const std::vector<qint16> played = samplesOf(capture.readAll());

  // Runs of the same utterance, in the order they were heard.
  std::vector<std::pair<qint16, std::size_t>> runs;  // level, first index
  std::vector<std::size_t> lengths;
  for (std::size_t i = 0; i < played.size(); ++i) {
    const qint16 level = classify(played[i]);
    if (level == 0) continue;
    if (runs.empty() || runs.back().first != level) {
      runs.emplace_back(level, i);
      lengths.push_back(0);
    }
    ++lengths.back();
  }
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].first, kFirst);
  EXPECT_EQ(runs[1].first, kSecond);
  EXPECT_EQ(runs[2].first, kLong);
  EXPECT_EQ(runs[3].first, kMine);
  EXPECT_EQ(lengths[0], 4800u);
  EXPECT_EQ(lengths[1], 4800u);
  EXPECT_LT(lengths[2], 24000u * 120);  // cut off
  EXPECT_EQ(lengths[3], 4800u);
  // The cut is immediate: the operator follows the long caller within a couple of blocks.
  const std::size_t longEnd = runs[2].second + lengths[2];
  EXPECT_LT(runs[3].second - longEnd, 24000u);

  const std::vector<qint16> bed = samplesOf(generateNoiseBedPcm(seed, 0.0));
  std::vector<double> bedValues(bed.begin(), bed.end());
  const double bedLevel = rms(bedValues) * 0.06;

  // Under callers the bed sits at 45 %: what is left beside the caller's level.
  for (std::size_t run : {std::size_t{0}, std::size_t{1}}) {
    std::vector<double> residual;
    for (std::size_t i = runs[run].second + kDuckSamples; i < runs[run].second + lengths[run];
         ++i) {
      residual.push_back(played[i] - runs[run].first);
    }
    EXPECT_NEAR(rms(residual) / bedLevel, 0.45, 0.12) << "caller " << run;
  }
  // Under the operator it is silent.
  for (std::size_t i = runs[3].second + kDuckSamples; i < runs[3].second + lengths[3]; ++i) {
    ASSERT_EQ(played[i], kMine) << "at " << i;
  }
  // After the last utterance it returns to its level: a whole loop of it at the end.
  ASSERT_GT(played.size(), runs[3].second + 4800 + 24000 + bed.size());
  const std::vector<double> tail(played.end() - static_cast<long>(bed.size()), played.end());
  EXPECT_NEAR(rms(tail) / bedLevel, 1.0, 0.01);
}

TEST(AudioPlayerOnDevice, WithoutADeviceEverySegmentIsDroppedWithAWarning) {
  ASSERT_FALSE(SdlAudioEngine::deviceOpen());
  LogCapture logs;
  AudioPlayer player;
  player.setTrainingProfile(
      AudioTrainingProfile::fromDifficulty(TrainingDifficulty::standard, 1.0, 1));
  player.startPlay();
  for (int i = 0; i < 3; ++i) {
    player.addAudioData(utterance(2400, 1000),
                        {.isMyAudio = i == 2, .isResetCurrentStream = i == 2});
    EXPECT_FALSE(player.isPlaying());
  }
  EXPECT_EQ(logs.linesWithMessage(QStringLiteral("audio engine not initialized, dropping segment"))
                .size(),
            3);
  player.stopPlay();
}

}  // namespace
