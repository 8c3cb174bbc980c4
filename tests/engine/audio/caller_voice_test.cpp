#include "audio/caller_voice.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "common/await_task.h"
#include "engine/audio/pcm_spectrum.h"
#include "engine/audio/pcm_test_signals.h"
#include "engine/audio/vowel_signal.h"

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
      {-2.4, 0.94, 1.0}, {0, 1.0, 1.0}, {2.4, 1.06, 0.71}, {1.2, 0.97, 0.85}, {-1.8, 1.05, 0.9}};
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

// A higher or lower voice says the same vowels: the formants stay where the
// speaker has them (a resampled voice would move them with the pitch).
TEST(CallerVoice, KeepsTheFormantsWhereTheyAre) {
  const QByteArray spoken = vowel();
  const double formant = formantHz(spoken);
  ASSERT_NEAR(formant, 1000, 60);
  for (const double semitones : {-2.4, 2.4}) {
    SCOPED_TRACE(semitones);
    const QByteArray shifted = CallerVoice{semitones, 1.0, 1.0}.speak(spoken);
    EXPECT_NEAR(medianPitchHz(shifted), 120 * std::pow(2, semitones / 12), 120 * 0.02);
    EXPECT_NEAR(formantHz(shifted), formant, 30);
  }
}

TEST(CallerVoice, IsDrawnPerCallerFromTheRunsAudioSeed) {
  const CallerVoice ja1xyz = CallerVoice::of(42, QStringLiteral("JA1XYZ"));
  EXPECT_EQ(CallerVoice::of(42, QStringLiteral(" ja1xyz")), ja1xyz) << "one caller, one voice";
  EXPECT_NE(CallerVoice::of(42, QStringLiteral("JA1XYY")), ja1xyz);
  EXPECT_NE(CallerVoice::of(43, QStringLiteral("JA1XYZ")), ja1xyz) << "another run, another voice";

  // Nine pitches 0.6 semitones apart: two callers of a pile-up sound alike
  // only when they draw the same one.
  QList<double> pitches;
  for (int n = 0; n < 300; ++n) {
    const CallerVoice voice = CallerVoice::of(7, QStringLiteral("JA%1ABC").arg(n));
    ASSERT_LE(std::abs(voice.pitchSemitones), 2.4 + 1e-9);
    ASSERT_NEAR(std::remainder(voice.pitchSemitones, 0.6), 0, 1e-9);
    ASSERT_GE(voice.tempo, 0.94);
    ASSERT_LE(voice.tempo, 1.06);
    ASSERT_LE(voice.level, 1.0);
    ASSERT_GE(voice.level, std::pow(10, -3.0 / 20));
    pitches.append(voice.pitchSemitones);
  }
  EXPECT_NEAR(*std::min_element(pitches.begin(), pitches.end()), -2.4, 1e-9);
  EXPECT_NEAR(*std::max_element(pitches.begin(), pitches.end()), 2.4, 1e-9);
  int alike = 0;
  int pairs = 0;
  for (qsizetype a = 0; a < pitches.size(); ++a) {
    for (qsizetype b = a + 1; b < pitches.size(); ++b, ++pairs) {
      if (std::abs(pitches[a] - pitches[b]) <= 0.5) ++alike;
    }
  }
  EXPECT_LT(static_cast<double>(alike) / pairs, 0.125)
      << "fewer than one pair in eight within half a semitone";
}

TEST(CallerVoice, WorksOnTheWorkerPoolAsOnTheCallersThread) {
  const CallerVoice voice = CallerVoice::of(3, QStringLiteral("K1ABC"));
  const QByteArray tone = hum();
  EXPECT_EQ(awaitTask(speakOnWorkerPool(voice, tone)), voice.speak(tone));
}

}  // namespace
