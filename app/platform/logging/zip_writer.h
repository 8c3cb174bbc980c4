#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <stdexcept>

// A ZIP that could not be written.
class ZipWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ZipEntry {
  QString name;  // stored in UTF-8, "/" separated
  QByteArray bytes;
};

// Writes `entries`, in order and deflated, to a new archive at `path` (an
// existing file is replaced once the archive is complete). Every entry gets
// the permissions 0644 and `modified` as its time. Throws ZipWriteError.
void writeZipArchive(const QString& path, const QList<ZipEntry>& entries,
                     const QDateTime& modified);
