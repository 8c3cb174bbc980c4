#include "audio/caller_voice.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "audio/pcm_spectrum.h"
#include "audio/pcm_test_signals.h"
#include "common/await_task.h"

namespace {

// One second of a 150 Hz voice-like tone: its first five harmonics, falling.
QByteArray hum() {
  return pcmOf(kPcmSampleRate, [](qsizetype i) {
    double value = 0;
    for (int harmonic = 1; harmonic <= 5; ++harmonic) {
      value += std::sin(2 * std::numbers::pi * 150 * harmonic * i / kPcmSampleRate) / harmonic;
    }
    return roundToPcmSample(value * 9000);
  });
}

int peakOf(const QByteArray& pcm) {
  int peak = 0;
  for (qsizetype i = 0; i < pcmSampleCount(pcm); ++i)
    peak = std::max(peak, std::abs(pcmSampleAt(pcm, i)));
  return peak;
}

TEST(CallerVoice, SpeaksAtItsOwnPitchAndTempoAndNeverLouder) {
  const QByteArray tone = hum();
  const CallerVoice voices[] = {
      {-3, 0.94, 1.0}, {0, 1.0, 1.0}, {3, 1.06, 0.71}, {1.5, 0.97, 0.85}, {-2, 1.05, 0.9}};
  for (const CallerVoice& voice : voices) {
    SCOPED_TRACE(voice.pitchSemitones);
    const QByteArray spoken = voice.speak(tone);
    EXPECT_EQ(pcmSampleCount(spoken), std::llround(kPcmSampleRate / voice.tempo));
    EXPECT_NEAR(medianPitchHz(spoken), 150 * std::pow(2, voice.pitchSemitones / 12), 150 * 0.015);
    EXPECT_LE(peakOf(spoken), std::ceil(peakOf(tone) * voice.level) + 1);
  }
  const CallerVoice anyVoice{2, 1.03, 0.8};
  EXPECT_TRUE(anyVoice.speak(QByteArray()).isEmpty());
}

TEST(CallerVoice, IsDrawnPerCallerFromTheRunsAudioSeed) {
  const CallerVoice ja1xyz = CallerVoice::of(42, QStringLiteral("JA1XYZ"));
  EXPECT_EQ(CallerVoice::of(42, QStringLiteral(" ja1xyz")), ja1xyz) << "one caller, one voice";
  EXPECT_NE(CallerVoice::of(42, QStringLiteral("JA1XYY")), ja1xyz);
  EXPECT_NE(CallerVoice::of(43, QStringLiteral("JA1XYZ")), ja1xyz) << "another run, another voice";

  double lowest = 0;
  double highest = 0;
  for (int n = 0; n < 300; ++n) {
    const CallerVoice voice = CallerVoice::of(7, QStringLiteral("JA%1ABC").arg(n));
    ASSERT_LE(std::abs(voice.pitchSemitones), 3.0);
    ASSERT_GE(voice.tempo, 0.94);
    ASSERT_LE(voice.tempo, 1.06);
    ASSERT_LE(voice.level, 1.0);
    ASSERT_GE(voice.level, std::pow(10, -3.0 / 20));
    lowest = std::min(lowest, voice.pitchSemitones);
    highest = std::max(highest, voice.pitchSemitones);
  }
  EXPECT_LT(lowest, -2.5);
  EXPECT_GT(highest, 2.5);
}

TEST(CallerVoice, WorksOnTheWorkerPoolAsOnTheCallersThread) {
  const CallerVoice voice = CallerVoice::of(3, QStringLiteral("K1ABC"));
  const QByteArray tone = hum();
  EXPECT_EQ(awaitTask(speakOnWorkerPool(voice, tone)), voice.speak(tone));
}

}  // namespace
