#include "audio/overlap_add.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// Pitch periods a voice can have at 24 kHz: 75 to 400 Hz.
constexpr int kShortestPeriod = 60;
constexpr int kLongestPeriod = 320;
// The period is read every 10 ms over 27 ms of signal; where no period
// repeats well enough (breath, hiss, silence) the grains are 10 ms apart and
// keep their spacing.
constexpr int kAnalysisHop = 240;
constexpr int kAnalysisSpan = 640;
constexpr int kUnvoicedPeriod = 240;
constexpr double kVoicedCorrelation = 0.6;
// Of two lags that both repeat the signal, the shorter is the period unless
// the longer one repeats it clearly better (a multiple of the period repeats
// it as well as the period does).
constexpr double kShorterLagPreference = 0.9;

// The pitch period of the span of `x` from `start`, or 0 when it has none.
// Correlations on every other sample: the periods of a voice are long enough.
int periodAt(const std::vector<double>& x, qsizetype start) {
  const auto n = static_cast<qsizetype>(x.size());
  const auto at = [&](qsizetype i) { return i < n ? x[static_cast<std::size_t>(i)] : 0.0; };
  double energy = 0;
  for (qsizetype i = 0; i < kAnalysisSpan; i += 2) energy += at(start + i) * at(start + i);
  if (energy < 1e-12) return 0;
  std::array<double, kLongestPeriod + 1> correlation{};
  double best = 0;
  for (int lag = kShortestPeriod; lag <= kLongestPeriod; ++lag) {
    double product = 0;
    double lagged = 0;
    for (qsizetype i = 0; i < kAnalysisSpan; i += 2) {
      const double later = at(start + i + lag);
      product += at(start + i) * later;
      lagged += later * later;
    }
    const double value = lagged > 0 ? product / std::sqrt(energy * lagged) : 0;
    correlation[static_cast<std::size_t>(lag)] = value;
    best = std::max(best, value);
  }
  if (best < kVoicedCorrelation) return 0;
  for (int lag = kShortestPeriod; lag <= kLongestPeriod; ++lag) {
    const double value = correlation[static_cast<std::size_t>(lag)];
    const bool peak =
        value >= correlation[static_cast<std::size_t>(lag - 1)] &&
        (lag == kLongestPeriod || value >= correlation[static_cast<std::size_t>(lag + 1)]);
    if (peak && value >= best * kShorterLagPreference) return lag;
  }
  return 0;
}

// A grain of the input: two periods around `centre`, and whether the voice
// repeats there (only such grains are moved closer or further apart).
struct PitchMark {
  qsizetype centre;
  int period;
  bool voiced;
};

// Marks one period apart through the voiced stretches of `x`, and 10 ms
// apart elsewhere.
std::vector<PitchMark> pitchMarks(const std::vector<double>& x) {
  const auto n = static_cast<qsizetype>(x.size());
  std::vector<int> periods;
  for (qsizetype start = 0; start < n; start += kAnalysisHop) periods.push_back(periodAt(x, start));
  std::vector<PitchMark> marks;
  for (qsizetype centre = 0; centre < n;) {
    const auto frame =
        std::min<std::size_t>(static_cast<std::size_t>(centre / kAnalysisHop), periods.size() - 1);
    const int period = periods[frame];
    marks.push_back({centre, period > 0 ? period : kUnvoicedPeriod, period > 0});
    centre += marks.back().period;
  }
  return marks;
}

}  // namespace

std::vector<double> overlapAdd(const std::vector<double>& x, double pitch, qsizetype length) {
  const auto n = static_cast<qsizetype>(x.size());
  const std::vector<PitchMark> marks = pitchMarks(x);
  std::vector<double> sum(static_cast<std::size_t>(length), 0.0);
  std::vector<double> weight(static_cast<std::size_t>(length), 0.0);
  const double inputPerOutput = static_cast<double>(n) / static_cast<double>(length);
  std::size_t nearest = 0;
  for (double place = 0; place < static_cast<double>(length);) {
    const double source = place * inputPerOutput;
    while (nearest + 1 < marks.size() &&
           std::abs(static_cast<double>(marks[nearest + 1].centre) - source) <=
               std::abs(static_cast<double>(marks[nearest].centre) - source)) {
      ++nearest;
    }
    const PitchMark& mark = marks[nearest];
    const auto centre = static_cast<qsizetype>(std::llround(place));
    for (int i = -mark.period + 1; i < mark.period; ++i) {
      const qsizetype from = mark.centre + i;
      const qsizetype to = centre + i;
      if (to < 0 || to >= length) continue;
      const double w = 0.5 + 0.5 * std::cos(std::numbers::pi * i / mark.period);
      if (from >= 0 && from < n)
        sum[static_cast<std::size_t>(to)] += w * x[static_cast<std::size_t>(from)];
      weight[static_cast<std::size_t>(to)] += w;
    }
    place += mark.voiced ? mark.period / pitch : mark.period;
  }
  for (std::size_t i = 0; i < sum.size(); ++i) {
    if (weight[i] > 0) sum[i] /= weight[i];
  }
  return sum;
}

// Waveform-similarity overlap-add: 20 ms Hann frames laid half a frame apart
// on the output; each is read near its place on the input's time scale, at the
// offset (within 10 ms, two samples apart) whose waveform best continues the
// frame before it, so no period is cut or doubled whatever the voice's pitch.
std::vector<double> tempoChanged(const std::vector<double>& x, qsizetype length) {
  constexpr qsizetype kFrame = 480;
  constexpr qsizetype kHop = kFrame / 2;
  constexpr qsizetype kSearch = 240;
  const auto n = static_cast<qsizetype>(x.size());
  const auto at = [&](qsizetype i) {
    return i >= 0 && i < n ? x[static_cast<std::size_t>(i)] : 0.0;
  };
  std::vector<double> sum(static_cast<std::size_t>(length), 0.0);
  std::vector<double> weight(static_cast<std::size_t>(length), 0.0);
  std::array<double, kFrame> window{};
  for (qsizetype i = 0; i < kFrame; ++i) {
    window[static_cast<std::size_t>(i)] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / kFrame);
  }
  const double inputPerOutput = static_cast<double>(n) / static_cast<double>(length);
  qsizetype previous = 0;
  for (qsizetype out = -kHop; out < length; out += kHop) {
    const auto ideal =
        static_cast<qsizetype>(std::llround(static_cast<double>(out) * inputPerOutput));
    qsizetype chosen = ideal;
    if (out > -kHop) {
      // What would follow the previous frame had the tempo not changed.
      const qsizetype natural = previous + kHop;
      double best = -1e300;
      for (qsizetype offset = -kSearch; offset <= kSearch; offset += 2) {
        double similarity = 0;
        for (qsizetype i = 0; i < kFrame; i += 4)
          similarity += at(natural + i) * at(ideal + offset + i);
        if (similarity > best) {
          best = similarity;
          chosen = ideal + offset;
        }
      }
    }
    for (qsizetype i = 0; i < kFrame; ++i) {
      const qsizetype to = out + i;
      if (to < 0 || to >= length) continue;
      const double w = window[static_cast<std::size_t>(i)];
      sum[static_cast<std::size_t>(to)] += w * at(chosen + i);
      weight[static_cast<std::size_t>(to)] += w;
    }
    previous = chosen;
  }
  for (std::size_t i = 0; i < sum.size(); ++i) {
    if (weight[i] > 1e-9) sum[i] /= weight[i];
  }
  return sum;
}
