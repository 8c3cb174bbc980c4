#include "crash/crash_reporting.h"

#include <memory>

#include "crash_reporting/crash_issue_reporter.h"
#include "crash_reporting/crash_log.h"
#include "crash_reporting/crash_report_toast.h"
#include "widgets/toast.h"

namespace {

// How filing a report ended, as a toast over the window; a failing toast is
// the reporter's to ignore.
void showReportResult(const QPointer<QWidget>& window, CrashReportOutcome outcome,
                      const std::optional<QUrl>& url) {
  const std::optional<CrashReportToast> toast = crashReportToast(outcome, url);
  if (!toast || !window) return;
  showToast(window,
            {toast->kind == CrashToastKind::success ? ToastKind::success : ToastKind::warning,
             toast->title, toast->description, toast->displayTime});
}

QCoro::Task<bool> logAsHandled(const CrashReport& report) {
  logCrashReport(report);
  co_return true;
}

}  // namespace

CrashReporting crashReporting(QPointer<QWidget> window, bool shippedBuild) {
  if (!shippedBuild) return {true, {logAsHandled}};
  const CrashReporterConfig config = loadCrashReporterConfig();
  const bool canSend = config.token.has_value();
  // Lives as long as the program: a report may be on its way at the exit.
  auto* reporter = new CrashIssueReporter(
      config, [window](CrashReportOutcome outcome, const std::optional<QUrl>& url) {
        showReportResult(window, outcome, url);
      });
  return {canSend, {[reporter](const CrashReport& report) { return reporter->handle(report); }}};
}
