#include "audio/caller_voice.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/overlap_add.h"
#include "audio/pcm_samples.h"
#include "callsign/normalize_callsign.h"
#include "common/worker_pool.h"
#include "random/seeded_random.h"
#include "random/session_random.h"

namespace {

constexpr int kPitchSteps = 9;
constexpr double kPitchStepSemitones = 0.6;
constexpr double kTempoRange = 0.06;
constexpr double kLevelRangeDb = 3;

}  // namespace

CallerVoice CallerVoice::of(qint64 audioSeed, const QString& callsign) {
  const int audioStream = SessionRandom::derive(audioSeed, SessionRandom::kAudioStream);
  SeededRandom random(
      static_cast<std::uint64_t>(SessionRandom::derive(audioStream, normalizeCallsign(callsign))));
  CallerVoice voice;
  const int step = static_cast<int>(random.nextDouble() * kPitchSteps) - kPitchSteps / 2;
  voice.pitchSemitones = step * kPitchStepSemitones;
  voice.tempo = 1 + (random.nextDouble() * 2 - 1) * kTempoRange;
  voice.level = std::pow(10, -random.nextDouble() * kLevelRangeDb / 20);
  return voice;
}

QByteArray CallerVoice::speak(const QByteArray& pcm) const {
  const qsizetype n = pcmSampleCount(pcm);
  if (n == 0) return {};
  const double pitch = std::pow(2, pitchSemitones / 12);
  std::vector<double> voiced = overlapAdd(pcmToDoubles(pcm), pitch, spokenSampleCount(n));
  for (double& value : voiced) value *= level;
  return pcmFromDoubles(voiced);
}

qsizetype CallerVoice::spokenSampleCount(qsizetype samples) const {
  if (samples == 0) return 0;
  return std::max<qsizetype>(1, std::llround(static_cast<double>(samples) / tempo));
}

QCoro::Task<QByteArray> speakOnWorkerPool(CallerVoice voice, QByteArray pcm) {
  QByteArray spoken = co_await runOnWorkerPool(
      [](CallerVoice caller, QByteArray clip) { return caller.speak(clip); }, voice,
      std::move(pcm));
  co_return spoken;
}
