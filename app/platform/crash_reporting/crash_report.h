#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>
#include <optional>

// One error that escaped the program's own handling, as the crash capture
// caught it (or as a crash record left by a process that died of a signal
// tells it at the next start).
struct CrashReport {
  // The name of the error's type: "std::runtime_error", "SIGSEGV", ...
  QString errorType;
  QString errorText;
  // The stack trace's text, one frame per line starting "#N "; none when the
  // error carries none.
  std::optional<QString> stackTrace;
  // When it was caught, in UTC.
  QDateTime caughtAt;
  // "computerName", "numberOfCores", "systemMemoryInMegabytes" of this machine.
  QMap<QString, QString> deviceParameters;
  // "environment", "version", "appName", "buildNumber", "packageName".
  QMap<QString, QString> applicationParameters;
  // What Qt said about an error raised while building or drawing widgets.
  std::optional<QString> toolkitDetails;
  // The platform's name: "linux" or "windows".
  QString platform;

  friend bool operator==(const CrashReport&, const CrashReport&) = default;
};
