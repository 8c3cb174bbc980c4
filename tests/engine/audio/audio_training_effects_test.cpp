#include "audio/audio_training_effects.h"

#include <gtest/gtest.h>

#include "engine/audio/pcm_test_signals.h"

namespace {

AudioTrainingProfile profileOf(TrainingDifficulty difficulty, double volume = 1.0,
                               qint64 seed = 11) {
  return AudioTrainingProfile::fromDifficulty(difficulty, volume, seed);
}

const QByteArray kUtterance = sinePcm(24000, 440, 12000);

}  // namespace

TEST(AudioTrainingEffects, ResampleShortensByTheFactor) {
  struct Case {
    qsizetype samples;
    double factor;
    qsizetype expected;
  };
  const Case cases[] = {
      {10800, 1.08, 10000}, {10800, 1.0005, 10800}, {1, 1.18, 1},
      {0, 1.18, 0},         {24000, 1.18, 20338},   {100, 0.5, 100},
  };
  for (const Case& c : cases) {
    const QByteArray pcm = constantPcm(c.samples, 7);
    EXPECT_EQ(pcmSampleCount(AudioTrainingEffects::resampleLinear(pcm, c.factor)), c.expected)
        << c.samples << " x " << c.factor;
  }
  const QByteArray odd("\x01\x02\x03", 3);
  EXPECT_EQ(AudioTrainingEffects::resampleLinear(odd, std::nan("")), odd);
}

TEST(AudioTrainingEffects, ResampleInterpolatesAndRoundsHalvesAwayFromZero) {
  const QByteArray ramp = pcmOf(4, [](qsizetype i) { return static_cast<int>(i) * 3 - 5; });
  // Positions 0, 1.5, 3 of -5, -2, 1, 4; the last is held at the end.
  const QByteArray out = AudioTrainingEffects::resampleLinear(ramp, 1.5);
  ASSERT_EQ(pcmSampleCount(out), 2);
  EXPECT_EQ(pcmSampleAt(out, 0), -5);
  EXPECT_EQ(pcmSampleAt(out, 1), -1) << "-2 + 3 * 0.5 = -0.5 rounds away from zero";
  const QByteArray halves = pcmOf(3, [](qsizetype i) { return i == 1 ? -3 : 0; });
  const QByteArray quarter = AudioTrainingEffects::resampleLinear(halves, 1.5);
  EXPECT_EQ(pcmSampleAt(quarter, 1), -2) << "-1.5 rounds to -2";
}

TEST(AudioTrainingEffects, BeginnerAtFullVolumeChangesNothing) {
  AudioTrainingEffects effects(profileOf(TrainingDifficulty::beginner));
  EXPECT_EQ(effects.apply(kUtterance), kUtterance);
  EXPECT_EQ(effects.qsbPhase(), 0);
  EXPECT_EQ(effects.apply(kUtterance), kUtterance);
  EXPECT_EQ(effects.qsbPhase(), 0);
}

TEST(AudioTrainingEffects, VolumeScalesAndClips) {
  AudioTrainingEffects effects(profileOf(TrainingDifficulty::beginner, 1.2));
  const QByteArray input = pcmOf(4, [](qsizetype i) {
    const int values[] = {1000, -1001, 30000, -30000};
    return values[i];
  });
  const QByteArray out = effects.apply(input);
  EXPECT_EQ(pcmSampleAt(out, 0), 1200);
  EXPECT_EQ(pcmSampleAt(out, 1), -1201);
  EXPECT_EQ(pcmSampleAt(out, 2), 32767);
  EXPECT_EQ(pcmSampleAt(out, 3), -32768);
}

TEST(AudioTrainingEffects, TheSameProfileSoundsTheSameAndARunMovesOn) {
  for (const TrainingDifficulty difficulty :
       {TrainingDifficulty::standard, TrainingDifficulty::advanced}) {
    SCOPED_TRACE(difficulty.id().toStdString());
    AudioTrainingEffects first(profileOf(difficulty));
    AudioTrainingEffects second(profileOf(difficulty));
    const QByteArray once = first.apply(kUtterance);
    EXPECT_EQ(second.apply(kUtterance), once);
    EXPECT_EQ(pcmSampleCount(once), pcmSampleCount(AudioTrainingEffects::resampleLinear(
                                        kUtterance, difficulty.playbackRate())));
    EXPECT_NE(first.apply(kUtterance), once) << "noise and fading have moved on";
    EXPECT_NE(AudioTrainingEffects(profileOf(difficulty, 1.0, 12)).apply(kUtterance), once);
  }
}

TEST(AudioTrainingEffects, FadingPhaseFollowsThePlayedLength) {
  AudioTrainingEffects effects(profileOf(TrainingDifficulty::advanced));
  // 1.18 times faster: 20,338 samples at 1 Hz.
  effects.apply(kUtterance);
  EXPECT_NEAR(effects.qsbPhase(), 20338.0 / 24000 * 2 * std::numbers::pi, 1e-9);
  effects.apply(kUtterance);
  EXPECT_NEAR(effects.qsbPhase(),
              std::fmod(2 * 20338.0 / 24000 * 2 * std::numbers::pi, 2 * std::numbers::pi), 1e-9);
}

TEST(AudioTrainingEffects, AnEmptyUtteranceMovesNothingOn) {
  AudioTrainingEffects effects(profileOf(TrainingDifficulty::advanced));
  AudioTrainingEffects fresh(profileOf(TrainingDifficulty::advanced));
  EXPECT_TRUE(effects.apply({}).isEmpty());
  EXPECT_EQ(effects.qsbPhase(), 0);
  EXPECT_EQ(effects.apply(kUtterance), fresh.apply(kUtterance));
}

TEST(AudioTrainingEffects, FadingSwingsBetweenFullAndReducedLevel) {
  // Standard: depth 0.1 at 0.5 Hz, noise 0.04; with the noise averaged out the
  // level stays within 0.9 ... 1 of the input.
  AudioTrainingEffects effects(profileOf(TrainingDifficulty::standard));
  const QByteArray loud = constantPcm(100000, 20000);
  const QByteArray out = effects.apply(loud);
  double lowest = 1e9;
  double highest = 0;
  const qsizetype window = 2400;
  for (qsizetype start = 0; start + window <= pcmSampleCount(out); start += window) {
    double sum = 0;
    for (qsizetype i = start; i < start + window; ++i) sum += pcmSampleAt(out, i);
    const double level = sum / window / 20000;
    lowest = std::min(lowest, level);
    highest = std::max(highest, level);
  }
  EXPECT_GT(lowest, 0.89);
  EXPECT_LT(highest, 1.01);
  EXPECT_GT(highest - lowest, 0.05);
}
