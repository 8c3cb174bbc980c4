#pragma once

#include <qcoro/qcorotask.h>

#include <QStringList>
#include <optional>

#include "logging/log_location.h"

// What this process knows about its log: the header written at the top of
// every opened log file, and where the log lives. Set once, by
// buildSessionHeader.
struct LogSession {
  QStringList headerLines;
  std::optional<LogLocation> currentLocation;
};

LogSession& logSession();

// Facts about the running program and platform, one "key=value" text each.
struct PlatformFacts {
  QString operatingSystem;  // "linux", "windows", "macos"
  QString operatingSystemVersion;
  QString runtimeVersion;  // the Qt library's version
  QString abi;             // "linux_x64"
  int processors = 0;
  QString locale;
  QString timeZone;

  static PlatformFacts current();
};

// The key under which the runtime's version is logged.
inline const QString kRuntimeVersionKey = QStringLiteral("qt");

// The ten header lines of this process: program and version, runtime,
// operating system, ABI, processors, locale, time zone, executable, working
// folder and log folder (paths redacted). Also stores them, with the
// location, in logSession().
QCoro::Task<QStringList> buildSessionHeader(LogLocation location);
