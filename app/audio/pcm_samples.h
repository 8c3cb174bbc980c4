#pragma once

#include <QByteArray>
#include <cmath>
#include <cstdint>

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

// The nearest integer (halves away from zero) within the 16-bit range.
inline int roundToPcmSample(double value) {
  if (value >= 32767.0) return 32767;
  if (value <= -32768.0) return -32768;
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::round(value));
}
