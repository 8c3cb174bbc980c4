#include "logging/zip_writer.h"

#include <zip.h>

#include <QFile>
#include <memory>

namespace {

constexpr zip_uint32_t kRegularFile0644 = 0100644;

struct ZipCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};

[[noreturn]] void fail(const QString& what, zip_t* archive) {
  QString reason = QString::fromUtf8(zip_strerror(archive));
  throw ZipWriteError((what + QStringLiteral(": ") + reason).toStdString());
}

}  // namespace

void writeZipArchive(const QString& path, const QList<ZipEntry>& entries,
                     const QDateTime& modified) {
  int openError = 0;
  std::unique_ptr<zip_t, ZipCloser> archive(
      zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &openError));
  if (!archive) {
    zip_error_t error;
    zip_error_init_with_code(&error, openError);
    const QString reason = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    throw ZipWriteError(QStringLiteral("cannot create %1: %2").arg(path, reason).toStdString());
  }

  for (const ZipEntry& entry : entries) {
    // libzip reads the buffer when the archive is closed; `entries` outlives that.
    zip_source_t* source = zip_source_buffer(archive.get(), entry.bytes.constData(),
                                             static_cast<zip_uint64_t>(entry.bytes.size()), 0);
    if (!source) fail(QStringLiteral("cannot add ") + entry.name, archive.get());
    const zip_int64_t index = zip_file_add(archive.get(), entry.name.toUtf8().constData(), source,
                                           ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      zip_source_free(source);
      fail(QStringLiteral("cannot add ") + entry.name, archive.get());
    }
    const auto file = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive.get(), file, ZIP_CM_DEFLATE, 0) != 0 ||
        zip_file_set_external_attributes(archive.get(), file, 0, ZIP_OPSYS_UNIX,
                                         kRegularFile0644 << 16) != 0 ||
        zip_file_set_mtime(archive.get(), file, static_cast<time_t>(modified.toSecsSinceEpoch()),
                           0) != 0) {
      fail(QStringLiteral("cannot describe ") + entry.name, archive.get());
    }
  }

  if (zip_close(archive.get()) != 0) fail(QStringLiteral("cannot write ") + path, archive.get());
  archive.release();
}
