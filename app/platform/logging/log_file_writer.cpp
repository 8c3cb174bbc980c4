/*
 * Collects formatted events in a memory buffer and appends them to "latest.log" on a timer, at a
 * warning or worse, or when the buffer is full. A second timer checks the file's size and, past
 * the limit, renames it to a timestamped name, deletes the oldest files and starts a new one with
 * a header. flush stops both timers and closes the file; a later write can open it again.
 */
#include "logging/log_file_writer.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "logging/console_log_output.h"

namespace {

void report(const QString& what) {
  printToStandardError(QStringLiteral("log file: ") + what);
}

}  // namespace

LogFileWriter::LogFileWriter(QString directory, QString header, Scheduler& scheduler)
    : directory_(std::move(directory)), header_(std::move(header)), scheduler_(scheduler) {
  // Both timer callbacks use this object, so they must be cancelled before it goes; the destructor
  // does so through flush.
  flushTimer_ = scheduler_.periodic(kFlushInterval, [this] { writeBuffer(); });
  rotationTimer_ = scheduler_.periodic(kRotationInterval, [this] { checkRotation(); });
  openLatest(true);
  // A file left too large by an earlier run is rotated at once instead of after the first
  // interval.
  checkRotation();
}

LogFileWriter::~LogFileWriter() {
  flush();
}

QString LogFileWriter::rotatedName(const QDateTime& localTime) {
  return localTime.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss-zzz")) + QStringLiteral(".log");
}

bool LogFileWriter::openLatest(bool withHeader) {
  if (!QDir().mkpath(directory_)) {
    report(QStringLiteral("cannot create the log folder"));
    return false;
  }
  file_.setFileName(QDir(directory_).filePath(kLatestName));
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Append)) {
    report(QStringLiteral("cannot open latest.log: ") + file_.errorString());
    return false;
  }
  // Reopening within the same session passes false, so the session does not gain a second header
  // that would hide its earlier lines from currentSessionLines.
  if (withHeader) {
    file_.write(header_.toUtf8() + '\n');
    file_.flush();
  }
  return true;
}

void LogFileWriter::write(LogLevel level, const QStringList& lines) {
  // Taken before this event is counted, so the event that finds the buffer already at the limit
  // triggers the write and goes out with it.
  const bool bufferFull = bufferedEvents_ >= kBufferedEventLimit;
  buffer_ += lines.join(QStringLiteral("\r\n")).toUtf8() + '\n';
  ++bufferedEvents_;
  if (level >= LogLevel::warning || bufferFull) writeBuffer();
}

// A closed file (after flush) is opened again, so late events are not lost.
void LogFileWriter::writeBuffer() {
  if (buffer_.isEmpty()) return;
  // When the file cannot be opened, the buffer is kept for the next attempt; after a failed write,
  // below, it is discarded.
  if (!file_.isOpen() && !openLatest(false)) return;
  if (file_.write(buffer_) != buffer_.size() || !file_.flush()) {
    report(QStringLiteral("cannot write latest.log: ") + file_.errorString());
  }
  buffer_.clear();
  bufferedEvents_ = 0;
}

void LogFileWriter::checkRotation() {
  const QFileInfo latest(QDir(directory_).filePath(kLatestName));
  if (!latest.exists() || latest.size() <= kRotationSize) return;
  // Buffered events belong to the old file and must reach it before it is renamed.
  writeBuffer();
  rotate();
}

void LogFileWriter::rotate() {
  // Windows does not normally let an open file be renamed, so it is closed first.
  file_.close();
  const QString rotated =
      QDir(directory_).filePath(rotatedName(scheduler_.currentDateTimeUtc().toLocalTime()));
  if (!QFile::rename(QDir(directory_).filePath(kLatestName), rotated)) {
    report(QStringLiteral("cannot rotate latest.log to ") + QFileInfo(rotated).fileName());
    // After a failed rename, logging continues in the same file without a new header, and the next
    // size check tries again.
    openLatest(false);
    return;
  }
  deleteOldFiles();
  openLatest(true);
}

void LogFileWriter::deleteOldFiles() {
  QFileInfoList others;
  for (const QFileInfo& entry :
       QDir(directory_).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (entry.fileName() != kLatestName) others.append(entry);
  }
  if (others.size() <= kKeptFiles) return;
  std::sort(others.begin(), others.end(), [](const QFileInfo& a, const QFileInfo& b) {
    return a.lastModified() < b.lastModified();
  });
  // The list runs from oldest to newest, so with three files more than kKeptFiles the first three
  // go. Every file in the folder except latest.log counts, whatever its extension.
  for (qsizetype i = 0; i < others.size() - kKeptFiles; ++i) {
    if (!QFile::remove(others[i].filePath())) {
      report(QStringLiteral("cannot delete old log file ") + others[i].fileName());
    }
  }
}

void LogFileWriter::flush() {
  flushTimer_.cancel();
  rotationTimer_.cancel();
  writeBuffer();
  file_.close();
}
