#include <benchmark/benchmark.h>

#include <cmath>

#include "audio/audio_loader.h"
#include "audio/audio_training_effects.h"
#include "audio/mix_pileup.h"
#include "audio/noise_bed.h"
#include "audio/pcm_samples.h"
#include "common/asset_store.h"
#include "common/await_task.h"
#include "support/bench_application.h"

namespace {

// Two seconds of a voice-like tone.
QByteArray utterance(double frequency) {
  QByteArray pcm(2 * 2 * kPcmSampleRate, Qt::Uninitialized);
  for (qsizetype i = 0; i < pcmSampleCount(pcm); ++i) {
    setPcmSampleAt(pcm.data(), i,
                   static_cast<int>(9000 * std::sin(i * frequency / kPcmSampleRate)));
  }
  return pcm;
}

// Seconds of audio made per second of work: the multiple of real time.
void reportRealTime(benchmark::State& state, double audioSeconds) {
  state.counters["x_realtime"] = benchmark::Counter(
      audioSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Goal: at least 500 times real time.
void BM_NoiseBed(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(generateNoiseBedPcm(5, 0.7));
  reportRealTime(state, 8.0);
}
BENCHMARK(BM_NoiseBed)->Unit(benchmark::kMillisecond);

// Goal: at least 10,000 times real time at every difficulty.
void BM_TrainingEffects(benchmark::State& state) {
  const TrainingDifficulty difficulty = TrainingDifficulty::values()[state.range(0)];
  state.SetLabel(difficulty.id().toStdString());
  AudioTrainingEffects effects(AudioTrainingProfile::fromDifficulty(difficulty, 1.0, 7));
  const QByteArray input = utterance(3000);
  for (auto _ : state) benchmark::DoNotOptimize(effects.apply(input));
  reportRealTime(state, 2.0);
}
BENCHMARK(BM_TrainingEffects)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Three 2-second callers; goal: at least 1000 times real time.
void BM_MixPileup(benchmark::State& state) {
  const QList<PileVoice> voices = {
      {utterance(2500), 0, 1.0}, {utterance(3100), 3600, 0.5}, {utterance(3700), 9000, 0.3}};
  double seconds = 0;
  for (auto _ : state) {
    const QByteArray mixed = mixPileup(voices);
    seconds = static_cast<double>(pcmSampleCount(mixed)) / kPcmSampleRate;
    benchmark::DoNotOptimize(mixed);
  }
  reportRealTime(state, seconds);
}
BENCHMARK(BM_MixPileup)->Unit(benchmark::kMicrosecond);

// A caller's callsign from the shipped recordings, ready to play; goal: under 10 ms.
void BM_SpellCallsignFromAssets(benchmark::State& state) {
  ensureApplication();
  DirectoryAssetStore assets(QStringLiteral(VOXTRAIL_DATA_DIR));
  AudioLoader loader(assets);
  const CallsignPayload payload(QStringLiteral("JA1XYZ"), PhonicType::standard);
  for (auto _ : state) benchmark::DoNotOptimize(awaitTask(loader.loadAudio("JP", payload)));
}
BENCHMARK(BM_SpellCallsignFromAssets)->Unit(benchmark::kMillisecond);

}  // namespace
