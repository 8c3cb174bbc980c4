#include "audio/caller_signal_chain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/pcm_test_signals.h"

namespace {

QByteArray heard(const QByteArray& pcm, TrainingDifficulty difficulty, double volume) {
  CallerSignalChain chain(AudioTrainingProfile::fromDifficulty(difficulty, volume, 1));
  return chain.process(pcm);
}

int peakOf(const QByteArray& pcm) {
  int peak = 0;
  for (qsizetype i = 0; i < pcmSampleCount(pcm); ++i) {
    peak = std::max(peak, std::abs(pcmSampleAt(pcm, i)));
  }
  return peak;
}

TEST(CallerSignalChain, TheVolumeScalesTheCallerAfterThePassband) {
  const QByteArray tone = sinePcm(kPcmSampleRate, 1000, 6000);
  const QByteArray unit = heard(tone, TrainingDifficulty::beginner, 1.0);
  const QByteArray louder = heard(tone, TrainingDifficulty::beginner, 1.2);
  ASSERT_EQ(pcmSampleCount(louder), pcmSampleCount(unit));
  const QByteArray settled = unit.sliced(unit.size() / 2);
  EXPECT_NEAR(peakOf(settled), 6000, 60) << "1 kHz lies in the flat of the passband";
  for (qsizetype i = 0; i < pcmSampleCount(unit); ++i) {
    ASSERT_NEAR(pcmSampleAt(louder, i), 1.2 * pcmSampleAt(unit, i), 1.0) << "at " << i;
  }
}

TEST(CallerSignalChain, PeaksThatTheVolumeDrivesPastFullScaleAreBentBelowIt) {
  for (const TrainingDifficulty::Value difficulty :
       {TrainingDifficulty::beginner, TrainingDifficulty::standard, TrainingDifficulty::advanced}) {
    SCOPED_TRACE(TrainingDifficulty(difficulty).id().toStdString());
    const QByteArray loud = heard(sinePcm(kPcmSampleRate, 1000, 32000), difficulty, 1.2);
    EXPECT_LT(peakOf(loud), 32767);
    EXPECT_GT(peakOf(loud), 0.75 * 32768);
  }
}

TEST(CallerSignalChain, AnEmptyUtteranceMovesNothingOn) {
  CallerSignalChain chain(
      AudioTrainingProfile::fromDifficulty(TrainingDifficulty::advanced, 1.0, 1));
  EXPECT_TRUE(chain.process(QByteArray()).isEmpty());
  EXPECT_EQ(chain.effects().qsbPhase(), 0);
}

}  // namespace
