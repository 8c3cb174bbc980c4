#include "audio/wav_to_pcm.h"

#include <QtEndian>

#include "common/worker_pool.h"

QByteArray wavToPcmSync(const QByteArray& wav) {
  const qint64 length = wav.size();
  if (length < 44) throw WavFormatError("Invalid WAV: File too small");
  if (wav.first(4) != "RIFF") throw WavFormatError("Invalid WAV: Missing RIFF header");
  if (wav.sliced(8, 4) != "WAVE") throw WavFormatError("Invalid WAV: Missing WAVE header");

  // Chunk sizes are unsigned 32-bit: 64-bit offsets cannot overflow. No pad
  // byte follows a chunk of odd size.
  qint64 offset = 12;
  while (offset + 8 <= length) {
    const QByteArray id = wav.sliced(offset, 4);
    const qint64 size = qFromLittleEndian<quint32>(wav.constData() + offset + 4);
    if (id == "data") {
      const qint64 end = offset + 8 + size;
      if (end > length) throw WavFormatError("Invalid WAV: Corrupted data chunk");
      return QByteArray(wav.constData() + offset + 8, size);
    }
    offset += 8 + size;
  }
  throw WavFormatError("PCM data not found in WAV");
}

QCoro::Task<QByteArray> wavToPcm(QByteArray wav) {
  QByteArray pcm = co_await runOnWorkerPool(wavToPcmSync, std::move(wav));
  co_return pcm;
}
