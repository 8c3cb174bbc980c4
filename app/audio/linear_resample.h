#pragma once

#include <QtGlobal>
#include <algorithm>
#include <vector>

// `count` samples read from `input` at `step` input samples per output
// sample, each interpolated linearly between its two neighbours; a read past
// the last sample takes the last sample. `input` must not be empty.
inline std::vector<double> linearResample(const std::vector<double>& input, double step,
                                          qsizetype count) {
  const auto last = static_cast<qsizetype>(input.size()) - 1;
  std::vector<double> out(static_cast<std::size_t>(count));
  for (qsizetype i = 0; i < count; ++i) {
    const double position = static_cast<double>(i) * step;
    const qsizetype before = std::min(static_cast<qsizetype>(position), last);
    const double s0 = input[static_cast<std::size_t>(before)];
    const double s1 = input[static_cast<std::size_t>(std::min(before + 1, last))];
    out[static_cast<std::size_t>(i)] = s0 + (s1 - s0) * (position - static_cast<double>(before));
  }
  return out;
}
