#pragma once

#include <QByteArray>
#include <QtEndian>
#include <optional>
#include <vector>

// The samples of a 16-bit mono 24,000 Hz integer-PCM WAV file with the plain
// 44-byte header, read by the format's rules: absent when any header field,
// or either of its two sizes, disagrees with the bytes.
inline std::optional<std::vector<qint16>> wavSamples(const QByteArray& wav) {
  const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
  const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
  if (wav.size() < 44 || !wav.startsWith("RIFF") || wav.mid(8, 8) != "WAVEfmt " ||
      wav.mid(36, 4) != "data") {
    return std::nullopt;
  }
  const quint32 dataBytes = u32(40);
  if (u32(4) != static_cast<quint32>(wav.size()) - 8 || dataBytes != wav.size() - 44u ||
      u32(16) != 16 || u16(20) != 1 || u16(22) != 1 || u32(24) != 24000 || u32(28) != 48000 ||
      u16(32) != 2 || u16(34) != 16) {
    return std::nullopt;
  }
  std::vector<qint16> samples(dataBytes / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = qFromLittleEndian<qint16>(wav.constData() + 44 + 2 * i);
  }
  return samples;
}
