#include "audio/pcm_to_wav.h"

#include <QtEndian>

#include "audio/pcm_samples.h"

namespace {

void appendUint32(QByteArray& bytes, quint32 value) {
  char field[4];
  qToLittleEndian(value, field);
  bytes.append(field, 4);
}

void appendUint16(QByteArray& bytes, quint16 value) {
  char field[2];
  qToLittleEndian(value, field);
  bytes.append(field, 2);
}

}  // namespace

QByteArray pcm16ToWav(const QByteArray& pcm) {
  const auto size = static_cast<quint32>(pcm.size());
  QByteArray wav;
  wav.reserve(44 + pcm.size());
  wav.append("RIFF", 4);
  appendUint32(wav, size + 36);
  wav.append("WAVE", 4);
  wav.append("fmt ", 4);
  appendUint32(wav, 16);
  appendUint16(wav, 1);  // integer PCM
  appendUint16(wav, 1);  // channels
  appendUint32(wav, kPcmSampleRate);
  appendUint32(wav, kPcmSampleRate * 2);  // bytes per second
  appendUint16(wav, 2);                   // bytes per sample frame
  appendUint16(wav, 16);                  // bits per sample
  wav.append("data", 4);
  appendUint32(wav, size);
  wav.append(pcm);
  return wav;
}
