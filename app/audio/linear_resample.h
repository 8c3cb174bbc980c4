#pragma once

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <vector>

#include "audio/pcm_samples.h"

// A block of kPcmBlock samples read from the samples `sampleAt(0)` to
// `sampleAt(last)` at `step` input samples per output sample, from output
// sample `first` on: output sample i is read at position i·step, linearly
// interpolated between its two neighbours, and a read past the last sample
// takes the last sample. The input holds fewer than 2^31 samples.
//
// The positions and the interpolation are loops over the whole block that
// vectorise; only the reads of the neighbours are one at a time.
template <typename SampleAt>
void linearResampleBlock(const SampleAt& sampleAt, qsizetype last, double step, qsizetype first,
                         PcmBlock& out) {
  const int lastIndex = static_cast<int>(last);
  const double base = static_cast<double>(first);
  std::array<int, kPcmBlock> before;
  std::array<int, kPcmBlock> after;
  PcmBlock fraction;
  for (int j = 0; j < kPcmBlock; ++j) {
    const double position = (base + j) * step;
    const int index = static_cast<int>(std::min(position, static_cast<double>(lastIndex)));
    before[j] = index;
    after[j] = std::min(index + 1, lastIndex);
    fraction[j] = position - index;
  }
  PcmBlock difference;
  for (int j = 0; j < kPcmBlock; ++j) {
    const double s0 = sampleAt(before[j]);
    out[j] = s0;
    difference[j] = sampleAt(after[j]) - s0;
  }
  for (int j = 0; j < kPcmBlock; ++j) out[j] += difference[j] * fraction[j];
}

// `count` samples read from `input` as linearResampleBlock reads them.
// `input` must not be empty.
inline std::vector<double> linearResample(const std::vector<double>& input, double step,
                                          qsizetype count) {
  const auto sampleAt = [&input](int i) { return input[static_cast<std::size_t>(i)]; };
  const auto last = static_cast<qsizetype>(input.size()) - 1;
  std::vector<double> out(static_cast<std::size_t>(count));
  PcmBlock block;
  for (qsizetype first = 0; first < count; first += kPcmBlock) {
    linearResampleBlock(sampleAt, last, step, first, block);
    std::copy_n(block.begin(), std::min(kPcmBlock, count - first), out.begin() + first);
  }
  return out;
}
