#pragma once

#include <zip.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// One entry of a ZIP archive, uncompressed.
struct ZipContent {
  QString name;
  QByteArray bytes;
  zip_uint16_t method = 0;
  zip_uint32_t mode = 0;  // the Unix permission bits
};

// Every entry of the archive at `path`, in archive order; none when it cannot be opened.
inline QList<ZipContent> readZip(const QString& path) {
  QList<ZipContent> contents;
  int error = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
  if (!archive) return contents;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
    ZipContent content{QString::fromUtf8(stat.name),
                       QByteArray(static_cast<qsizetype>(stat.size), '\0'), stat.comp_method, 0};
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    zip_fread(file, content.bytes.data(), stat.size);
    zip_fclose(file);
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    zip_file_get_external_attributes(archive, static_cast<zip_uint64_t>(i), 0, &system,
                                     &attributes);
    content.mode = attributes >> 16;
    contents.append(content);
  }
  zip_close(archive);
  return contents;
}
