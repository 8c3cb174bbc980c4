#include "crash_reporting/crash_report_toast.h"

namespace {

constexpr Milliseconds sentDisplayTime{5000};
constexpr Milliseconds failedDisplayTime{6000};

QString addressText(const std::optional<QUrl>& url) {
  return url ? url->toString() : QString();
}

}  // namespace

std::optional<CrashReportToast> crashReportToast(CrashReportOutcome outcome,
                                                 const std::optional<QUrl>& url) {
  switch (outcome) {
    case CrashReportOutcome::disabled:
      return std::nullopt;
    case CrashReportOutcome::created:
      return CrashReportToast{CrashToastKind::success, QStringLiteral("Crash report submitted"),
                              addressText(url), sentDisplayTime};
    case CrashReportOutcome::duplicate:
      return CrashReportToast{CrashToastKind::success,
                              QStringLiteral("Crash report added to an existing issue"),
                              addressText(url), sentDisplayTime};
    case CrashReportOutcome::failed:
      return CrashReportToast{
          CrashToastKind::warning, QStringLiteral("Crash report could not be sent"),
          QStringLiteral("Export logs from Settings and attach them manually."), failedDisplayTime};
  }
  return std::nullopt;
}
