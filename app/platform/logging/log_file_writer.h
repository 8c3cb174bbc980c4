#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include "common/scheduler.h"
#include "logging/app_logger.h"

// Writes log events to "latest.log" in the log folder: buffered, written out
// every 2 s and at once for warnings and worse, the file rotated to a
// timestamped name when it grows past 5 MiB, keeping the 10 newest other
// files. Every opened file starts with the session header. Its own failures
// go to the console, never to the caller.
class LogFileWriter final : public LogOutput {
 public:
  static constexpr qint64 kRotationSize = 5'242'880;
  static constexpr int kKeptFiles = 10;
  static constexpr int kBufferedEventLimit = 2000;
  static constexpr Milliseconds kFlushInterval{2000};
  static constexpr Milliseconds kRotationInterval{60'000};
  static inline const QString kLatestName = QStringLiteral("latest.log");

  // `header` is written, followed by a line feed, at the top of every opened
  // file. `scheduler` runs the timers and gives the time of a rotation.
  LogFileWriter(QString directory, QString header, Scheduler& scheduler);
  ~LogFileWriter() override;

  void write(LogLevel level, const QStringList& lines) override;
  // Stops the timers, writes out the buffer and closes the file.
  void flush() override;

  // The name a rotated file gets for `localTime`: 2025-03-07-21-05-09-042.log.
  static QString rotatedName(const QDateTime& localTime);

 private:
  bool openLatest(bool withHeader);
  void writeBuffer();
  void checkRotation();
  void rotate();
  void deleteOldFiles();

  QString directory_;
  QString header_;
  Scheduler& scheduler_;
  QFile file_;
  QByteArray buffer_;
  int bufferedEvents_ = 0;
  ScheduledTimer flushTimer_;
  ScheduledTimer rotationTimer_;
};
