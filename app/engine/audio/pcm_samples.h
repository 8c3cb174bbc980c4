#pragma once

#include <QByteArray>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

// The program's audio buffers hold 16-bit signed little-endian samples, one
// channel, 24,000 per second.
constexpr int kPcmSampleRate = 24000;

inline qsizetype pcmSampleCount(const QByteArray& pcm) {
  return pcm.size() / 2;
}

// `sampleCount` samples of silence: what a clip is for an engine that needs
// only its length.
inline QByteArray silentPcm(qsizetype sampleCount) {
  return QByteArray(sampleCount * 2, '\0');
}

inline int pcmSampleAt(const char* data, qsizetype index) {
  if constexpr (std::endian::native == std::endian::little) {
    std::int16_t sample;
    std::memcpy(&sample, data + 2 * index, 2);
    return sample;
  }
  const auto low = static_cast<std::uint8_t>(data[2 * index]);
  const auto high = static_cast<std::uint8_t>(data[2 * index + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

inline int pcmSampleAt(const QByteArray& pcm, qsizetype index) {
  return pcmSampleAt(pcm.constData(), index);
}

// Writes through a pointer taken once from QByteArray::data(): indexing the
// array itself checks for sharing on every write.
inline void setPcmSampleAt(char* data, qsizetype index, int sample) {
  const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(sample));
  data[2 * index] = static_cast<char>(bits & 0xFF);
  data[2 * index + 1] = static_cast<char>(bits >> 8);
}

// The nearest integer to `value` (halves away from zero) for |value| below
// 2^31: the same as std::round, without its library call, and a loop of
// them vectorises. Adding the double just below one half before truncating
// rounds exactly: the sum never rounds up across an integer unless the value
// is at least a half above the one below.
inline int roundHalfAwayFromZero(double value) {
  return static_cast<int>(value + std::copysign(0.49999999999999994, value));
}

// The nearest integer (halves away from zero) within the 16-bit range, for a
// finite value below 2^31 in magnitude; without branches, so loops of it
// vectorise.
inline int clampedPcmSample(double value) {
  return std::clamp(roundHalfAwayFromZero(value), -32768, 32767);
}

// The nearest integer (halves away from zero) within the 16-bit range.
inline int roundToPcmSample(double value) {
  if (value >= 32767.0) return 32767;
  if (value <= -32768.0) return -32768;
  if (std::isnan(value)) return 0;
  return roundHalfAwayFromZero(value);
}

// Blocks of samples for the loops that work a whole clip. Each block goes
// through a local array of 16-bit values and every loop runs over the whole
// block, so the compiler vectorises them.
constexpr qsizetype kPcmBlock = 256;
using PcmBlock = std::array<double, kPcmBlock>;

// `count` (at most kPcmBlock) samples of `data` from `first` on, as doubles;
// the rest of `out` is set to zero.
inline void pcmSamplesToDoubles(const char* data, qsizetype first, qsizetype count, PcmBlock& out) {
  std::array<std::int16_t, kPcmBlock> block{};
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(block.data(), data + 2 * first, static_cast<std::size_t>(count) * 2);
  } else {
    for (qsizetype i = 0; i < count; ++i) {
      block[i] = static_cast<std::int16_t>(pcmSampleAt(data, first + i));
    }
  }
  for (qsizetype i = 0; i < kPcmBlock; ++i) out[i] = block[i];
}

// Writes the first `count` (at most kPcmBlock) of `values` to `data` from
// `first` on, rounded as roundToPcmSample rounds them. Every value of the
// block must be finite and below 2^31 in magnitude.
inline void roundToPcmSamples(const PcmBlock& values, qsizetype count, char* data,
                              qsizetype first) {
  std::array<std::int16_t, kPcmBlock> block;
  for (qsizetype i = 0; i < kPcmBlock; ++i) {
    block[i] = static_cast<std::int16_t>(clampedPcmSample(values[i]));
  }
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(data + 2 * first, block.data(), static_cast<std::size_t>(count) * 2);
  } else {
    for (qsizetype i = 0; i < count; ++i) setPcmSampleAt(data, first + i, block[i]);
  }
}

// Every sample of `pcm` as a double.
inline std::vector<double> pcmToDoubles(const QByteArray& pcm) {
  const qsizetype count = pcmSampleCount(pcm);
  std::vector<double> values(static_cast<std::size_t>(count));
  PcmBlock block;
  for (qsizetype first = 0; first < count; first += kPcmBlock) {
    const qsizetype size = std::min(kPcmBlock, count - first);
    pcmSamplesToDoubles(pcm.constData(), first, size, block);
    std::copy_n(block.begin(), size, values.begin() + first);
  }
  return values;
}

// `values` as samples, rounded as roundToPcmSample rounds them; every value
// must be finite and below 2^31 in magnitude.
inline QByteArray pcmFromDoubles(const std::vector<double>& values) {
  const auto count = static_cast<qsizetype>(values.size());
  QByteArray pcm(count * 2, Qt::Uninitialized);
  PcmBlock block{};
  for (qsizetype first = 0; first < count; first += kPcmBlock) {
    const qsizetype size = std::min(kPcmBlock, count - first);
    std::copy_n(values.begin() + first, size, block.begin());
    roundToPcmSamples(block, size, pcm.data(), first);
  }
  return pcm;
}
