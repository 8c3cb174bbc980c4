#include "audio/caller_voice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "audio/linear_resample.h"
#include "audio/pcm_samples.h"
#include "common/normalize_callsign.h"
#include "common/worker_pool.h"
#include "training/seeded_random.h"
#include "training/session_random.h"

namespace {

constexpr double kPitchRangeSemitones = 3;
constexpr double kTempoRange = 0.06;
constexpr double kLevelRangeDb = 3;

// Overlap-add frames of 30 ms at half overlap; each frame may move up to
// 6.7 ms from its ideal place to line up with the one before, which covers a
// whole pitch period of voices down to 75 Hz.
constexpr int kFrame = 720;
constexpr int kHop = kFrame / 2;
constexpr int kSeek = 160;
static_assert(kHop % 8 == 0, "the similarity sums a hop in steps of eight");

const std::array<double, kFrame> kWindow = [] {
  std::array<double, kFrame> window{};
  for (int i = 0; i < kFrame; ++i) {
    window[static_cast<std::size_t>(i)] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / kFrame);
  }
  return window;
}();

// Shifts worked side by side by the similarity; the last block reaches past
// the last shift.
constexpr int kShiftLanes = 8;
constexpr int kShifts = 2 * kSeek + 1;
constexpr int kShiftBlocks = (kShifts + kShiftLanes - 1) / kShiftLanes;
using ShiftSimilarities = std::array<double, kShiftBlocks * kShiftLanes>;

// How well each of the frames starting at `first`, `first` + 1, … continues
// the one before, whose continuation is `continuation`: the products of every
// other sample of a hop, in four partial sums. Eight shifts are summed side by
// side, each in its own order, so the loop over them vectorises and every
// shift's sum is the same as summed alone.
ShiftSimilarities similarities(const double* continuation, const double* first) {
  ShiftSimilarities result;
  for (int block = 0; block < kShiftBlocks; ++block) {
    const double* const candidates = first + block * kShiftLanes;
    std::array<std::array<double, kShiftLanes>, 4> partial{};
    for (int i = 0; i < kHop; i += 8) {
      for (std::size_t p = 0; p < 4; ++p) {
        const auto offset = i + 2 * static_cast<int>(p);
        const double term = continuation[offset];
        for (int lane = 0; lane < kShiftLanes; ++lane) {
          partial[p][static_cast<std::size_t>(lane)] += term * candidates[offset + lane];
        }
      }
    }
    for (std::size_t lane = 0; lane < kShiftLanes; ++lane) {
      result[static_cast<std::size_t>(block * kShiftLanes) + lane] =
          (partial[0][lane] + partial[1][lane]) + (partial[2][lane] + partial[3][lane]);
    }
  }
  return result;
}

// `x` made `length` samples long without changing its pitch: frames are taken
// from about where the time scale puts them, each shifted to the offset whose
// waveform best continues the frame before, and overlap-added under a Hann
// window. The windows sum to 1, so no sample grows beyond the input's peak.
std::vector<double> stretched(const std::vector<double>& x, qsizetype length) {
  const auto n = static_cast<qsizetype>(x.size());
  const double inputPerOutput = static_cast<double>(n) / static_cast<double>(length);
  // The input between runs of silence long enough for every frame and every
  // shift, so that no read needs a bounds check.
  const qsizetype lead = kSeek + std::llround(kHop * inputPerOutput) + 1;
  const qsizetype trail = kSeek + kFrame + kShiftLanes;
  std::vector<double> padded(static_cast<std::size_t>(lead + n + trail), 0.0);
  std::copy(x.begin(), x.end(), padded.begin() + lead);
  const auto from = [&](qsizetype i) { return padded.data() + lead + i; };

  // Frame k covers output samples (k - 1) * kHop ... (k - 1) * kHop + kFrame - 1,
  // so that the first frame's rising half lies before the output starts.
  const qsizetype frames = length / kHop + 2;
  std::vector<double> sum(static_cast<std::size_t>(frames * kHop + kFrame), 0.0);
  qsizetype previous = 0;
  for (qsizetype k = 0; k < frames; ++k) {
    const qsizetype outputStart = (k - 1) * kHop;
    const auto ideal = static_cast<qsizetype>(std::llround(outputStart * inputPerOutput));
    qsizetype chosen = ideal;
    if (k > 0) {
      const double* const continuation = from(previous + kHop);
      const ShiftSimilarities similarity = similarities(continuation, from(ideal - kSeek));
      double best = similarity[kSeek];
      for (int shift = -kSeek; shift <= kSeek; ++shift) {
        if (similarity[shift + kSeek] > best) {
          best = similarity[shift + kSeek];
          chosen = ideal + shift;
        }
      }
    }
    const double* const frame = from(chosen);
    for (int i = 0; i < kFrame; ++i) {
      sum[static_cast<std::size_t>(k * kHop + i)] +=
          kWindow[static_cast<std::size_t>(i)] * frame[i];
    }
    previous = chosen;
  }
  return {sum.begin() + kHop, sum.begin() + kHop + length};
}

}  // namespace

CallerVoice CallerVoice::of(qint64 audioSeed, const QString& callsign) {
  const int audioStream = SessionRandom::derive(audioSeed, SessionRandom::kAudioStream);
  SeededRandom random(
      static_cast<std::uint64_t>(SessionRandom::derive(audioStream, normalizeCallsign(callsign))));
  CallerVoice voice;
  voice.pitchSemitones = (random.nextDouble() * 2 - 1) * kPitchRangeSemitones;
  voice.tempo = 1 + (random.nextDouble() * 2 - 1) * kTempoRange;
  voice.level = std::pow(10, -random.nextDouble() * kLevelRangeDb / 20);
  return voice;
}

QByteArray CallerVoice::speak(const QByteArray& pcm) const {
  const qsizetype n = pcmSampleCount(pcm);
  if (n == 0) return {};
  const double pitch = std::pow(2, pitchSemitones / 12);
  const qsizetype length = spokenSampleCount(n);
  // Read at `pitch` samples per sample: higher and shorter above 1.
  const auto pitched = std::max<qsizetype>(1, static_cast<qsizetype>(std::floor(n / pitch)));
  std::vector<double> voiced = stretched(linearResample(pcmToDoubles(pcm), pitch, pitched), length);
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
