#pragma once

#include <qcoro/qcorotask.h>

#include <QMap>
#include <QString>
#include <QStringList>

#include "crash_reporting/crash_report.h"

// `text` when it has at most `max` UTF-16 code units; otherwise its start
// followed by `suffix`, exactly `max` long (only the suffix when the suffix
// alone is longer than `max`).
QString clipText(const QString& text, qsizetype max, const QString& suffix);

// The first frame of a stack trace, without its number and source location,
// at most 60 characters: "MainPage::build" for "#0  MainPage::build (main_page.cpp:12)".
// "unknown" when the trace has no frame.
QString topFrame(const QString& stackTrace);

// The device parameters without the ones that identify the machine or its
// owner (host name, machine and serial numbers).
QMap<QString, QString> safeDeviceParameters(const QMap<QString, QString>& parameters);

// A crash as an issue of the project's tracker: the issue's title and body,
// and the comment added to an open issue that already has the same title.
struct CrashIssuePayload {
  QString title;
  QString body;
  QString comment;

  friend bool operator==(const CrashIssuePayload&, const CrashIssuePayload&) = default;
};

// What the payload tells besides the report itself.
struct CrashPayloadInputs {
  // "0.2.1+201003"; empty when unknown.
  QString version;
  // The log session's header lines.
  QStringList environment;
  // The end of this session's log, home folders redacted.
  QString logTail;
};

CrashIssuePayload buildCrashIssuePayload(const CrashReport& report,
                                         const CrashPayloadInputs& inputs);

// This program's version, the current log session's header and the last 150
// lines it logged.
QCoro::Task<CrashPayloadInputs> gatherCrashPayloadInputs();

// The payload of `report` with the inputs gathered from this process.
QCoro::Task<CrashIssuePayload> buildCrashIssuePayload(CrashReport report);
