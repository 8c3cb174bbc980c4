#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "common/scheduler.h"
#include "crash_reporting/crash_report.h"

// How the crash capture treats what it catches.
struct CrashCaptureConfig {
  // How long the handlers of a confirmed report may take together.
  Milliseconds handlerTimeLimit;
  // The same error (type and text) again within this time is ignored.
  Milliseconds repeatWindow{3000};

  // Shipped builds: 30 s for the handlers.
  static CrashCaptureConfig release() { return {Milliseconds(30'000)}; }
  // Development builds: 5 s.
  static CrashCaptureConfig development() { return {Milliseconds(5000)}; }
};

// Where every error that escapes the program's own handling ends: it drops
// a repeat of the error it just had, and hands each report to the report mode,
// which decides what the operator sees and may confirm the report; a
// confirmed report runs the handlers in order under the time limit.
class CrashCapture {
 public:
  // Shows or logs a report; calling `confirm` sends it to the handlers.
  using ReportMode = std::function<void(const CrashReport&, std::function<void()> confirm)>;
  // Handles a confirmed report; true when it did.
  using Handler = std::function<QCoro::Task<bool>(const CrashReport&)>;

  CrashCapture(CrashCaptureConfig config, ReportMode mode, std::vector<Handler> handlers,
               Scheduler& scheduler = Scheduler::real());
  CrashCapture(const CrashCapture&) = delete;
  CrashCapture& operator=(const CrashCapture&) = delete;

  void capture(const CrashReport& report);

 private:
  QCoro::Task<> runHandlers(CrashReport report);

  CrashCaptureConfig config_;
  ReportMode mode_;
  std::vector<Handler> handlers_;
  Scheduler& scheduler_;
  QString lastError_;
  std::optional<Milliseconds> lastErrorAt_;
};
