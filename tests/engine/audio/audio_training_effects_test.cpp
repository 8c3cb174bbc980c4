#include "audio/audio_training_effects.h"

#include <gtest/gtest.h>

#include "engine/audio/pcm_test_signals.h"
#include "engine/audio/vowel_signal.h"

namespace {

AudioTrainingProfile profileOf(TrainingDifficulty difficulty, double volume = 1.0,
                               qint64 seed = 11) {
  return AudioTrainingProfile::fromDifficulty(difficulty, volume, seed);
}

const QByteArray kUtterance = sinePcm(24000, 440, 12000);

}  // namespace

TEST(AudioTrainingEffects, SpeedUpShortensByTheDifficultysRate) {
  struct Case {
    TrainingDifficulty difficulty;
    qsizetype samples;
    qsizetype expected;
  };
  const Case cases[] = {
      {TrainingDifficulty::standard, 10800, 10000},
      {TrainingDifficulty::beginner, 10800, 10800},
      {TrainingDifficulty::advanced, 1, 1},
      {TrainingDifficulty::advanced, 24000, 20338},
  };
  for (const Case& c : cases) {
    AudioTrainingEffects effects(profileOf(c.difficulty));
    const QByteArray out = effects.apply(constantPcm(c.samples, 7));
    EXPECT_EQ(pcmSampleCount(out), c.expected) << c.difficulty.id().toStdString() << c.samples;
    EXPECT_EQ(effects.outputSampleCount(c.samples), c.expected);
  }
}

// The speech of `pcm` as `difficulty` plays it, without the noise it adds:
// what it makes of `pcm` less what a twin makes of silence as long (the same
// noise, the same fading of nothing).
QByteArray speechAt(TrainingDifficulty difficulty, const QByteArray& pcm) {
  AudioTrainingEffects effects(profileOf(difficulty));
  AudioTrainingEffects twin(profileOf(difficulty));
  const QByteArray out = effects.apply(pcm);
  const QByteArray noise = twin.apply(silentPcm(pcmSampleCount(pcm)));
  return pcmOf(pcmSampleCount(out),
               [&](qsizetype i) { return pcmSampleAt(out, i) - pcmSampleAt(noise, i); });
}

// Faster, not higher: the speaker's pitch and the vowel's formant stay where
// they are at every difficulty (resampling would raise both by the rate).
TEST(AudioTrainingEffects, SpeedUpKeepsPitchAndFormants) {
  const QByteArray spoken = vowel();
  const double formant = formantHz(spoken);
  for (const TrainingDifficulty difficulty :
       {TrainingDifficulty::beginner, TrainingDifficulty::standard, TrainingDifficulty::advanced}) {
    SCOPED_TRACE(difficulty.id().toStdString());
    const QByteArray faster = speechAt(difficulty, spoken);
    EXPECT_NEAR(medianPitchHz(faster), 120, 120 * 0.02);
    EXPECT_NEAR(formantHz(faster), formant, 30);
    const QByteArray tone = speechAt(difficulty, sinePcm(24000, 1000, 12000));
    EXPECT_NEAR(PcmSpectrum(tone).peakHz(500, 2000), 1000, 10);
  }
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
    EXPECT_EQ(pcmSampleCount(once), first.outputSampleCount(pcmSampleCount(kUtterance)));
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
