#pragma once

#include <qcoro/qcorotask.h>

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// A plain-text report for whoever helps the operator: this session's header
// and the last `tailLines` lines of "latest.log" (only those of the current
// process when `currentSessionOnly`).
QCoro::Task<QString> diagnosticSummary(bool currentSessionOnly = false, int tailLines = 100);

// The lines of "latest.log" written by the current process: those after its
// last header block, or all of them when there is no header.
QStringList currentSessionLines(const QStringList& lines);

// The ".log" files directly in `directory`, by full path: the rotated ones in
// time order, then "latest.log".
QStringList listLogFiles(const QString& directory);

// The name offered for a new archive: "voxtrail-diagnostics-" and the
// local time, ".zip".
QString defaultArchiveName();

// Writes a ZIP of the summary and every log file to `path`. Throws when the
// archive cannot be written.
QCoro::Task<> exportLogArchive(QString path);

// "20250307-210509" for that local time.
QString archiveTimestamp(const QDateTime& localTime = QDateTime::currentDateTime());
