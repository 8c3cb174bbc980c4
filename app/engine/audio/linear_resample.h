#pragma once

#include <QtGlobal>
#include <algorithm>
#include <array>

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
