#include "common/replace_file.h"

#include <QSaveFile>

std::optional<QString> replaceFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // Unbuffered, so that a full disk fails the write that meets it. Through
  // Qt's buffer the last flush's failure can go unseen, and the commit would
  // then put a short or empty file in the old one's place.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
  const char* data = bytes.constData();
  qint64 left = bytes.size();
  while (left > 0) {
    const qint64 written = file.write(data, left);
    if (written <= 0) {
      const QString error = file.errorString();
      file.cancelWriting();
      return error;
    }
    data += written;
    left -= written;
  }
  // The new file holds everything before it may replace the old one.
  if (file.error() != QFileDevice::NoError || file.size() != bytes.size()) {
    const QString error = file.errorString();
    file.cancelWriting();
    return error;
  }
  if (!file.commit()) return file.errorString();
  return std::nullopt;
}
