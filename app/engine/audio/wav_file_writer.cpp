#include "audio/wav_file_writer.h"

#include <QtEndian>

#include "audio/pcm_to_wav.h"

namespace {

// Offsets of the header's two sizes: the RIFF chunk's and the data chunk's.
constexpr qint64 kRiffSizeOffset = 4;
constexpr qint64 kDataSizeOffset = 40;
constexpr qint64 kHeaderBytes = 44;

// Writes all of it: a short write is followed by one for the rest, so that a
// full disk fails a write of its own and the file's error names it.
bool writeAll(QFile& file, const char* data, qint64 size) {
  while (size > 0) {
    const qint64 written = file.write(data, size);
    if (written <= 0) return false;
    data += written;
    size -= written;
  }
  return true;
}

}  // namespace

std::optional<QString> WavFileWriter::open() {
  // Unbuffered, so that a full disk fails the write that meets it, with the
  // system's reason.
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
    return failure("create");
  }
  const QByteArray header = pcm16ToWav(QByteArray());
  if (!writeAll(file_, header.constData(), header.size())) return failure("write");
  samples_ = 0;
  return std::nullopt;
}

std::optional<QString> WavFileWriter::append(const qint16* samples, std::size_t count) {
  const auto bytes = static_cast<qint64>(count * sizeof(qint16));
  // In the byte order the device was given them: little-endian, as the PCM is.
  if (!writeAll(file_, reinterpret_cast<const char*>(samples), bytes)) return failure("write");
  samples_ += static_cast<qint64>(count);
  return std::nullopt;
}

std::optional<QString> WavFileWriter::finish() {
  if (!file_.isOpen()) return failure("finish");
  const auto dataBytes = static_cast<quint32>(samples_ * 2);
  const auto patch = [this](qint64 offset, quint32 value) {
    char field[4];
    qToLittleEndian(value, field);
    return file_.seek(offset) && writeAll(file_, field, 4);
  };
  const bool patched =
      patch(kRiffSizeOffset, dataBytes + kHeaderBytes - 8) && patch(kDataSizeOffset, dataBytes);
  std::optional<QString> error;
  if (!patched || !file_.flush()) error = failure("finish");
  file_.close();
  return error;
}

QString WavFileWriter::failure(const QString& step) const {
  return QStringLiteral("could not %1 %2: %3").arg(step, file_.fileName(), file_.errorString());
}
