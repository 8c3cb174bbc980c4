/*
 * Passes caught errors to the report mode and, once a report is confirmed, runs the handlers on
 * it. capture filters out repeats and returns without waiting for handlers; runHandlers is started
 * detached and puts one time limit on the whole sequence.
 */
#include "crash_reporting/crash_capture.h"

#include <exception>

#include "async/completes_within.h"
#include "async/fire_and_forget.h"
#include "common/error_text.h"
#include "logging/app_logger.h"

namespace {

const QString kTag = QStringLiteral("crash");

// The handlers one after the other; each one's failure is its own. By value:
// handlers past the time limit go on after their caller has gone.
QCoro::Task<> handleInTurn(std::vector<CrashCapture::Handler> handlers, CrashReport report) {
  for (const CrashCapture::Handler& handler : handlers) {
    try {
      // The handler's bool is not read: false does not stop the ones after it.
      co_await handler(report);
    } catch (...) {
      log().error(QStringLiteral("crash handler failed"), kTag,
                  errorText(std::current_exception()));
    }
  }
}

}  // namespace

CrashCapture::CrashCapture(CrashCaptureConfig config, ReportMode mode,
                           std::vector<Handler> handlers, Scheduler& scheduler)
    : config_(config),
      mode_(std::move(mode)),
      handlers_(std::move(handlers)),
      scheduler_(scheduler) {}

void CrashCapture::capture(const CrashReport& report) {
  const QString error = report.errorType + u'\n' + report.errorText;
  const Milliseconds now = scheduler_.now();
  // The window runs from the last report let through, since a dropped repeat does not update the
  // time. With 3000 ms, the same error at 0, 2000 and 4000 is reported at 0 and 4000.
  if (lastErrorAt_ && error == lastError_ && now - *lastErrorAt_ < config_.repeatWindow) return;
  lastError_ = error;
  lastErrorAt_ = now;
  // The lambda owns a copy of the report, as the mode may confirm after capture has returned; this
  // object must still exist then.
  mode_(report, [this, report] { fireAndForget(runHandlers(report)); });
}

QCoro::Task<> CrashCapture::runHandlers(CrashReport report) {
  QCoro::Task<> handling = handleInTurn(handlers_, report);
  const bool inTime =
      co_await completesWithin(std::move(handling), config_.handlerTimeLimit, scheduler_);
  if (!inTime) {
    log().warn(QStringLiteral("crash handlers did not finish in time"), kTag, std::nullopt,
               {{QStringLiteral("limitMs"), config_.handlerTimeLimit.count()}});
  }
}
