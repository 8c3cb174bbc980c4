/*
 * Builds a text summary of the current log and packs it with the log files into a ZIP archive.
 * Both exports first find the log directory, then leave reading and writing files to the worker
 * pool while the calling coroutine waits. exportLogArchive obtains the summary before it lists the
 * files, and hands everything over in one ArchiveRequest.
 */
#include "logging/log_export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>

#include "common/split_lines.h"
#include "common/worker_pool.h"
#include "logging/app_log_printer.h"
#include "logging/log_session.h"
#include "logging/zip_writer.h"

namespace {

// Prefers the location the session already knows and resolves the directory only when there is
// none; the result is not stored in the session here.
QCoro::Task<LogLocation> currentLogLocation() {
  if (const std::optional<LogLocation> known = logSession().currentLocation) co_return *known;
  LogLocation resolved = co_await resolveLogDirectory();
  co_return resolved;
}

// Up to 5 MB of log: read on the worker pool, absent when it cannot be opened.
std::optional<QByteArray> readWholeFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

// Holds its own copies of all the worker needs, so the job does not read session state from
// another thread.
struct ArchiveRequest {
  QString path;
  QString summary;
  QStringList logFiles;
};

// On the worker pool: reads the log files and writes the archive.
bool writeArchive(const ArchiveRequest& request) {
  QList<ZipEntry> entries{{QStringLiteral("diagnostic-summary.txt"), request.summary.toUtf8()}};
  for (const QString& logFile : request.logFiles) {
    QFile file(logFile);
    if (!file.open(QIODevice::ReadOnly)) {
      // One unreadable log file abandons the export before any of the archive is written, rather
      // than leaving that file out.
      throw ZipWriteError(
          QStringLiteral("cannot read %1: %2").arg(logFile, file.errorString()).toStdString());
    }
    entries.append({QStringLiteral("logs/") + QFileInfo(logFile).fileName(), file.readAll()});
  }
  writeZipArchive(request.path, entries, QDateTime::currentDateTime());
  return true;
}

}  // namespace

QStringList currentSessionLines(const QStringList& lines) {
  qsizetype header = -1;
  // Searching from the end finds the newest header, since earlier sessions may have appended
  // theirs to the same file.
  for (qsizetype i = lines.size() - 1; i >= 0; --i) {
    if (lines[i].startsWith(QLatin1String("# app="))) {
      header = i;
      break;
    }
  }
  if (header < 0) return lines;
  // The header block may have several lines starting with "# ". For "# app=1", "# os=x", "started"
  // the result is just "started"; a header with nothing after it gives an empty list.
  qsizetype first = header + 1;
  while (first < lines.size() && lines[first].startsWith(QLatin1String("# "))) ++first;
  return lines.mid(first);
}

QCoro::Task<QString> diagnosticSummary(bool currentSessionOnly, int tailLines) {
  const LogLocation location = co_await currentLogLocation();
  QString summary = QStringLiteral("Voxtrail diagnostic summary\n");
  summary += QStringLiteral("generated=") + utcTimestamp(std::chrono::system_clock::now()) + u'\n';
  for (const QString& line : logSession().headerLines) summary += line + u'\n';

  const std::optional<QByteArray> latest = co_await runOnWorkerPool(
      readWholeFile, QDir(location.path).filePath(QStringLiteral("latest.log")));
  // A file that cannot be opened is not an error for the summary, which then ends after the
  // session's header lines.
  if (!latest) {
    summary += QStringLiteral("--- latest.log not found ---\n");
    co_return summary;
  }
  const QString text = QString::fromUtf8(*latest);
  QStringList lines;
  // The views point into text, so each is copied into a string of its own.
  for (const QStringView line : splitLines(text)) lines.append(line.toString());
  if (currentSessionOnly) lines = currentSessionLines(lines);
  const qsizetype count = lines.size();
  // With 250 lines and a tail of 100, printing starts at index 150 and the heading says "100 of
  // 250"; with 40 lines it starts at 0 and prints them all.
  const qsizetype start = std::max<qsizetype>(0, count - tailLines);
  summary +=
      QStringLiteral("--- latest.log (%1%2 of %3 lines) ---\n")
          .arg(currentSessionOnly ? QStringLiteral("current session ") : QStringLiteral("last "))
          .arg(count - start)
          .arg(count);
  for (qsizetype i = start; i < count; ++i) summary += lines[i] + u'\n';
  co_return summary;
}

QStringList listLogFiles(const QString& directory) {
  const QDir folder(directory);
  if (!folder.exists()) return {};
  QStringList files;
  for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden)) {
    if (entry.filePath().endsWith(QLatin1String(".log"))) files.append(entry.filePath());
  }
  // Rotated names begin with a digit and have fixed-width date parts, so sorting by path puts them
  // in time order and before "latest.log".
  std::sort(files.begin(), files.end());
  return files;
}

QString archiveTimestamp(const QDateTime& localTime) {
  return localTime.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

QString defaultArchiveName() {
  return QStringLiteral("voxtrail-diagnostics-") + archiveTimestamp() + QStringLiteral(".zip");
}

QCoro::Task<> exportLogArchive(QString path) {
  const LogLocation location = co_await currentLogLocation();
  QString summary = co_await diagnosticSummary();
  ArchiveRequest request{std::move(path), std::move(summary), listLogFiles(location.path)};
  // Awaiting the job passes a failure to read or write on to the caller.
  co_await runOnWorkerPool(writeArchive, std::move(request));
}
