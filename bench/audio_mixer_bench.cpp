#include <benchmark/benchmark.h>

#include <vector>

#include "audio/voice_mixer.h"

namespace {

QByteArray noise(int samples) {
  std::vector<qint16> values(samples);
  std::uint32_t state = 12345;
  for (auto& value : values) {
    state = state * 1664525u + 1013904223u;
    value = static_cast<qint16>(state >> 16);
  }
  return QByteArray(reinterpret_cast<const char*>(values.data()), samples * 2);
}

// One device block of 10 ms (240 samples) with a looping bed in a fade and
// `state.range(0)` voices on top (looping, so they last): the audio thread's cost per block.
void BM_MixTenMilliseconds(benchmark::State& state) {
  VoiceMixer mixer;
  const auto bed = mixer.play(noise(192000), 0.22f, true);
  const QByteArray speech = noise(24000 * 3);
  for (int i = 0; i < state.range(0); ++i) mixer.play(speech, 1.0f, true);
  std::vector<qint16> out(240);
  std::int64_t blocks = 0;
  for (auto _ : state) {
    if (++blocks % 100 == 0) mixer.fade(*bed, blocks % 200 == 0 ? 0.1f : 0.22f, 720);
    mixer.mix(out.data(), 240);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixTenMilliseconds)->Arg(0)->Arg(1)->Arg(4);

}  // namespace
