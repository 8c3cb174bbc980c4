#pragma once

#include <QFile>
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <optional>

// A WAV file written as its samples arrive (the program's PCM: integer, mono,
// 24,000 Hz, 16 bits). It starts with a header for no samples; `finish`
// writes the real sizes into it. Each call gives why it failed, or nothing.
class WavFileWriter {
 public:
  explicit WavFileWriter(QString path) : file_(std::move(path)) {}

  // Creates (or empties) the file and writes the header.
  std::optional<QString> open();
  // Appends samples, in the PCM's little-endian byte order.
  std::optional<QString> append(const qint16* samples, std::size_t count);
  // Writes the sizes into the header and closes the file.
  std::optional<QString> finish();

  QString path() const { return file_.fileName(); }
  qint64 sampleCount() const { return samples_; }

 private:
  QString failure(const QString& step) const;

  QFile file_;
  qint64 samples_ = 0;
};
