#pragma once

#include <qcoro/qcorotask.h>

#include <QString>

// Where this process writes its log: the folder, and which of the candidate
// folders it is (0 for the first).
struct LogLocation {
  QString path;
  int fallbackIndex = 0;

  friend bool operator==(const LogLocation&, const LogLocation&) = default;
};

// The first usable of: the application-support folder + "/log", the
// temporary folder + "/voxtrail/log", the executable's folder + "/log" (each
// created and proven writable). When none is, the working folder + "/log",
// untested, with the index after the last candidate.
QCoro::Task<LogLocation> resolveLogDirectory();
