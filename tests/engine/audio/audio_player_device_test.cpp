#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "audio/audio_player.h"
#include "audio/caller_passband.h"
#include "audio/noise_bed.h"
#include "audio/sdl_audio_engine.h"
#include "engine/audio/disk_driver_environment.h"
#include "platform/logging/scoped_environment.h"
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

// Callers pass through the receiver's passband, so they are told apart by a
// 1 kHz tone at a level of their own, far above the beginner bed (peaks near
// 1,000). The two short callers have the tone over their first 2,400 samples
// and silence after it, under which only the lowered bed is heard; the long
// one is a tone throughout. The operator's own audio passes the monitor's
// passband alone: the same tone at a level of its own.
constexpr qint16 kFirst = 5000;
constexpr qint16 kSecond = 12000;
constexpr qint16 kLong = 18000;
constexpr qint16 kMine = 9000;
constexpr int kToneSamples = 2400;
constexpr int kDuckSamples = 720;  // 30 ms
constexpr int kBlock = 24;         // one period of the tone
constexpr int kRingDown = 960;     // 40 ms for the passband to settle after the tone

QByteArray caller(int samples, qint16 level, int toneSamples = kToneSamples) {
  std::vector<qint16> values(static_cast<std::size_t>(samples), 0);
  for (int i = 0; i < toneSamples; ++i) {
    values[static_cast<std::size_t>(i)] =
        static_cast<qint16>(std::lround(level * std::sin(2 * std::numbers::pi * i / kBlock)));
  }
  return QByteArray(reinterpret_cast<const char*>(values.data()), samples * 2);
}

// Which utterance a block of `kBlock` captured samples belongs to, or 0 for
// the bed alone.
qint16 classifyBlock(const std::vector<qint16>& played, std::size_t start) {
  int peak = 0;
  for (std::size_t i = start; i < start + kBlock; ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(played[i])));
  }
  for (qint16 level : {kFirst, kSecond, kLong, kMine}) {
    if (std::abs(peak - level) < 1500) return level;
  }
  return 0;
}

struct HeardRun {
  qint16 level;
  std::size_t start;   // first sample of its first block
  std::size_t length;  // samples in its blocks
};

// Runs of blocks of the same utterance, in the order they were heard. A block
// where one utterance gives way to the next can pass for a third, and one of
// a tone's first blocks for none: runs of fewer than four blocks are dropped
// and what they split is joined again.
std::vector<HeardRun> runsOf(const std::vector<qint16>& played) {
  std::vector<HeardRun> blocks;
  qint16 previous = 0;
  for (std::size_t start = 0; start + kBlock <= played.size(); start += kBlock) {
    const qint16 level = classifyBlock(played, start);
    if (level != 0 && level == previous) {
      blocks.back().length += kBlock;
    } else if (level != 0) {
      blocks.push_back(HeardRun{level, start, kBlock});
    }
    previous = level;
  }
  std::erase_if(blocks, [](const HeardRun& run) { return run.length < 4 * kBlock; });
  std::vector<HeardRun> runs;
  for (const HeardRun& run : blocks) {
    if (!runs.empty() && runs.back().level == run.level) {
      runs.back().length = run.start + run.length - runs.back().start;
    } else {
      runs.push_back(run);
    }
  }
  return runs;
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
    const ScopedEnvironment environment = diskDriverEnvironment(capturePath);
    SdlAudioEngine::init();
  }
  const qint64 seed = 3;
  AudioPlayer player(std::make_unique<SdlAudioEngine>(), Scheduler::real());
  player.setTrainingProfile(
      AudioTrainingProfile::fromDifficulty(TrainingDifficulty::beginner, 1.0, seed));
  player.startPlay();
  player.addAudioData(caller(4800, kFirst));
  player.addAudioData(caller(4800, kSecond));
  player.addAudioData(caller(24000 * 120, kLong, 24000 * 120));

  // Once the long caller is audible, the operator cuts in.
  QFile capture(capturePath);
  const bool longHeard = waitUntil(
      [&] {
        if (!capture.open(QIODevice::ReadOnly)) return false;
        const std::vector<qint16> heard = samplesOf(capture.readAll());
        capture.close();
        const auto runs = runsOf(heard);
        return std::any_of(runs.begin(), runs.end(),
                           [](const HeardRun& run) { return run.level == kLong; });
      },
      20000);
  const QByteArray mine = caller(4800, kMine, 4800);
  player.addAudioData(mine, {.isMyAudio = true, .isResetCurrentStream = true});
  const bool quiet = waitUntil([&] { return !player.isPlaying(); }, 20000);
  pause(1500);  // many seconds of output at the driver's pace
  SdlAudioEngine::deinit();
  ASSERT_TRUE(longHeard);
  ASSERT_TRUE(quiet);

  ASSERT_TRUE(capture.open(QIODevice::ReadOnly));
  const std::vector<qint16> played = samplesOf(capture.readAll());
  const auto runs = runsOf(played);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].level, kFirst);
  EXPECT_EQ(runs[1].level, kSecond);
  EXPECT_EQ(runs[2].level, kLong);
  EXPECT_EQ(runs[3].level, kMine);
  EXPECT_NEAR(static_cast<double>(runs[0].length), kToneSamples, 2 * kBlock);
  EXPECT_NEAR(static_cast<double>(runs[1].length), kToneSamples, 2 * kBlock);
  EXPECT_LT(runs[2].length, 24000u * 120);  // cut off
  // The cut is immediate: the operator follows the long caller within a couple of blocks.
  EXPECT_LT(runs[3].start - (runs[2].start + runs[2].length), 24000u);

  const std::vector<qint16> bed = samplesOf(generateNoiseBedPcm(seed, 0.0));
  std::vector<double> bedValues(bed.begin(), bed.end());
  const double bedLevel = rms(bedValues) * 0.06;

  // Under callers the bed sits at 45 %: what is heard in their silence.
  for (std::size_t run : {std::size_t{0}, std::size_t{1}}) {
    const std::size_t from = runs[run].start + kToneSamples + kRingDown;
    const std::size_t to = runs[run].start + 4800 - kBlock;
    const std::vector<double> residual(played.begin() + static_cast<long>(from),
                                       played.begin() + static_cast<long>(to));
    EXPECT_NEAR(rms(residual) / bedLevel, 0.45, 0.12) << "caller " << run;
  }
  // Under the operator it is silent: once the bed has faded, what is heard is
  // his monitored voice, sample for sample.
  const std::vector<qint16> monitored = samplesOf(CallerPassband::bandLimited(mine));
  const auto heardFrom = [&](std::size_t start) {
    if (start + monitored.size() > played.size()) return false;
    for (std::size_t i = kDuckSamples; i < monitored.size(); ++i) {
      if (played[start + i] != monitored[i]) return false;
    }
    return true;
  };
  std::size_t start = runs[3].start > 2 * kBlock ? runs[3].start - 2 * kBlock : 0;
  while (start < runs[3].start + kBlock && !heardFrom(start)) ++start;
  ASSERT_TRUE(heardFrom(start)) << "near " << runs[3].start;
  const std::size_t mineStart = start;
  // After the last utterance it returns to its level: a whole loop of it at the end.
  ASSERT_GT(played.size(), mineStart + 4800 + 24000 + bed.size());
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
