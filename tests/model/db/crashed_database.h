#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include "model/db/sqlite_file.h"
#include "support/file_bytes.h"

// Leaves at `path` a database as a crash of its writer leaves it, and then
// damaged: the last `commits` updates of its one row are only in the
// write-ahead journal beside it (`path` + "-wal", indexed by `path` + "-shm"),
// and the file's header is overwritten, so that the file alone is no longer
// a database.
inline void writeCrashedDatabase(const QString& path, int commits) {
  QTemporaryDir scratch;
  const QString writing = scratch.filePath(QStringLiteral("writing.sqlite"));
  SqliteFile writer(writing);
  writer.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
  writer.exec(QStringLiteral("CREATE TABLE counter (value INTEGER)"));
  writer.exec(QStringLiteral("INSERT INTO counter VALUES (0)"));
  // Every later commit stays in the journal.
  writer.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
  writer.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
  for (int value = 1; value <= commits; ++value) {
    writer.exec(QStringLiteral("UPDATE counter SET value = %1").arg(value));
  }
  // Copied while the writer still has them open, as its crash would leave them.
  for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
    ASSERT_TRUE(QFile::copy(writing + suffix, path + suffix)) << (path + suffix).toStdString();
  }
  ASSERT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 0) << "the commits are in the journal";
  overwriteBytes(path, 0, QByteArray(16, 'x'));
}
