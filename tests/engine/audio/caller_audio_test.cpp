// Callers as the operator hears them: the shipped recordings spelled, spoken
// in a caller's voice and sent through the player's caller chain.

#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <vector>

#include "audio/audio_loader.h"
#include "audio/caller_passband.h"
#include "audio/caller_signal_chain.h"
#include "audio/caller_voice.h"
#include "audio/mix_pileup.h"
#include "audio/noise_bed.h"
#include "audio/voice_mixer.h"
#include "common/asset_store.h"
#include "common/await_task.h"
#include "engine/audio/pcm_spectrum.h"
#include "engine/audio/pcm_test_signals.h"
#include "random/session_random.h"

namespace {

constexpr qint64 kAudioSeed = 11;

struct Caller {
  const char* voiceSet;
  const char* callsign;
  const char* companions[2];
};

// A caller of every voice set, with two companions from his country.
const Caller kCallers[] = {
    {"Global", "DL1ABC", {"DK2ZZ", "DJ9QP"}}, {"US", "W9XYZ", {"K1ABC", "N4QP"}},
    {"UK", "G4KBN", {"M0XQZ", "G3TXF"}},      {"JP", "JA1XYZ", {"JH3DMQ", "JR7VHZ"}},
    {"RU", "UA9OC", {"RW6HS", "RU9CZD"}},     {"IN", "VU2PTT", {"VU3KZQ", "VU2DOX"}},
};

const TrainingDifficulty::Value kDifficulties[] = {
    TrainingDifficulty::beginner, TrainingDifficulty::standard, TrainingDifficulty::advanced};

class CallerAudioTest : public ::testing::Test {
 protected:
  CallerAudioTest() : assets_(QStringLiteral(VOXTRAIL_SOURCE_DIR)), loader_(assets_) {
    loader_.setRandom(&random_);
  }

  // `callsign` with his report, in the mixed alphabet and in his own voice.
  QByteArray reply(const QString& voiceSet, const QString& callsign) {
    const QByteArray call =
        *awaitTask(loader_.loadAudio(voiceSet, CallsignPayload(callsign, PhonicType::mixed)));
    const QByteArray report =
        *awaitTask(loader_.loadAudio(voiceSet, CommonPayload(QStringLiteral("5_9.wav"))));
    return CallerVoice::of(kAudioSeed, callsign).speak(call + report);
  }

  DirectoryAssetStore assets_;
  SessionRandom random_{5};
  AudioLoader loader_;
};

int peakOf(const QByteArray& pcm) {
  int peak = 0;
  for (qsizetype i = 0; i < pcmSampleCount(pcm); ++i) {
    peak = std::max(peak, std::abs(pcmSampleAt(pcm, i)));
  }
  return peak;
}

// A sample at either end of the 16-bit range has been clipped.
bool clips(const QByteArray& pcm) {
  return peakOf(pcm) >= 32767;
}

TEST(CallerPassband, IsFlatFrom300To2700HzWithSteepSkirts) {
  struct Point {
    double hz;
    double lowestDb;
    double highestDb;
  };
  const Point response[] = {
      {100, -200, -80},  {200, -200, -40},  {250, -200, -18},  {300, -3.3, -2.7},
      {400, -0.1, 0.1},  {1000, -0.1, 0.1}, {2400, -0.7, 0.1}, {2700, -3.3, -2.7},
      {3200, -200, -11}, {4000, -200, -25}, {6000, -200, -55},
  };
  for (const Point& point : response) {
    SCOPED_TRACE(point.hz);
    const QByteArray tone = sinePcm(2 * kPcmSampleRate, point.hz, 10000);
    const std::vector<double> out = CallerPassband::filtered(tone);
    double sum = 0;
    for (std::size_t i = out.size() / 2; i < out.size(); ++i) sum += out[i] * out[i];
    const double rms = std::sqrt(sum / static_cast<double>(out.size() / 2));
    const double gainDb = 20 * std::log10(rms / (10000 / std::sqrt(2.0)));
    EXPECT_GE(gainDb, point.lowestDb);
    EXPECT_LE(gainDb, point.highestDb);
  }
}

TEST_F(CallerAudioTest, EveryCallerIsHeardInsideTheVoiceChannel) {
  for (const Caller& caller : kCallers) {
    const QByteArray spoken = reply(caller.voiceSet, caller.callsign);
    // The callers' recordings are already thinned below the channel by their
    // microphone chain; the passband must take that band much further down.
    const double lowInRecording = PcmSpectrum(spoken).decibelsUnderTheVoiceChannel(0, 250);
    for (const TrainingDifficulty::Value difficulty : kDifficulties) {
      SCOPED_TRACE(QStringLiteral("%1 %2")
                       .arg(caller.voiceSet, TrainingDifficulty(difficulty).id())
                       .toStdString());
      CallerSignalChain chain(AudioTrainingProfile::fromDifficulty(difficulty, 1.0, kAudioSeed));
      const PcmSpectrum heard(chain.process(spoken));
      const double low = heard.decibelsUnderTheVoiceChannel(0, 250);
      EXPECT_GE(low, 20);
      EXPECT_GE(low - lowInRecording, 10);
      EXPECT_GE(heard.decibelsUnderTheVoiceChannel(3200, 12000), 20);
    }
  }
}

TEST_F(CallerAudioTest, NothingClipsAtTheTopVolume) {
  for (const Caller& caller : kCallers) {
    const QByteArray first = reply(caller.voiceSet, caller.callsign);
    const QList<QByteArray> companions = {reply(caller.voiceSet, caller.companions[0]),
                                          reply(caller.voiceSet, caller.companions[1])};
    EXPECT_LT(peakOf(first), 32767 * 0.72) << caller.voiceSet << ": no headroom in the recordings";
    for (const TrainingDifficulty::Value value : kDifficulties) {
      const TrainingDifficulty difficulty(value);
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(caller.voiceSet, difficulty.id()).toStdString());
      CallerSignalChain chain(AudioTrainingProfile::fromDifficulty(difficulty, 1.2, kAudioSeed));
      const QByteArray alone = chain.process(first);
      // Every caller at full strength and starting together: the worst case.
      const QByteArray pileup =
          mixPileup({{first, 0, 1.0}, {companions[0], 0, 1.0}, {companions[1], 0, 1.0}});
      const QByteArray heardPileup = chain.process(pileup);
      EXPECT_FALSE(clips(alone));
      EXPECT_FALSE(clips(pileup));
      EXPECT_FALSE(clips(heardPileup));

      // The device mix: the pile-up over the noise bed, which has not yet
      // been lowered under him.
      VoiceMixer mixer;
      mixer.play(generateNoiseBedPcm(kAudioSeed, difficulty.noiseBurstRate()),
                 static_cast<float>(difficulty.noiseBedLevel()), true);
      mixer.play(heardPileup, 1.0f, false);
      std::vector<qint16> device(static_cast<std::size_t>(pcmSampleCount(heardPileup)));
      mixer.mix(device.data(), static_cast<int>(device.size()));
      const QByteArray deviceMix(reinterpret_cast<const char*>(device.data()),
                                 static_cast<qsizetype>(device.size() * 2));
      EXPECT_FALSE(clips(deviceMix));
    }
  }
}

TEST_F(CallerAudioTest, TwoCallersOfOneCountrySpeakAtTheirOwnPitch) {
  const QByteArray word = *awaitTask(loader_.loadAudio(
      QStringLiteral("JP"), CallsignPayload(QStringLiteral("A"), PhonicType::standard)));
  // Two callers of the run whose voices lie far enough apart to tell.
  QStringList callers;
  for (int n = 0; callers.size() < 2 && n < 100; ++n) {
    const QString callsign = QStringLiteral("JA%1XYZ").arg(n);
    const double pitch = CallerVoice::of(kAudioSeed, callsign).pitchSemitones;
    if (callers.isEmpty() ? pitch < -1.5 : pitch > 1.5) callers.append(callsign);
  }
  ASSERT_EQ(callers.size(), 2);
  const CallerVoice low = CallerVoice::of(kAudioSeed, callers[0]);
  const CallerVoice high = CallerVoice::of(kAudioSeed, callers[1]);
  const double ratio = medianPitchHz(high.speak(word)) / medianPitchHz(low.speak(word));
  EXPECT_NEAR(ratio, std::pow(2, (high.pitchSemitones - low.pitchSemitones) / 12), 0.05);
}

TEST_F(CallerAudioTest, TheSameSeedGivesByteIdenticalAudio) {
  const QStringList callsigns = {QStringLiteral("JA1XYZ"), QStringLiteral("JH3DMQ")};
  auto run = [&](qint64 audioSeed) {
    CallerSignalChain chain(
        AudioTrainingProfile::fromDifficulty(TrainingDifficulty::advanced, 1.0, audioSeed));
    QByteArray heard;
    for (const QString& callsign : callsigns) {
      const QByteArray call = *awaitTask(
          loader_.loadAudio(QStringLiteral("JP"), CallsignPayload(callsign, PhonicType::standard)));
      heard += chain.process(CallerVoice::of(audioSeed, callsign).speak(call));
    }
    return heard;
  };
  const QByteArray first = run(kAudioSeed);
  EXPECT_EQ(run(kAudioSeed), first);
  EXPECT_NE(run(kAudioSeed + 1), first);
}

}  // namespace
