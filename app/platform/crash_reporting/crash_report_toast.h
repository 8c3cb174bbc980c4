#pragma once

#include <QString>
#include <QUrl>
#include <optional>

#include "common/scheduler.h"
#include "crash_reporting/crash_issue_reporter.h"

enum class CrashToastKind { success, warning };

// What the operator is shown when a crash report has been filed or has failed.
struct CrashReportToast {
  CrashToastKind kind = CrashToastKind::success;
  QString title;
  // Empty when there is nothing to add.
  QString description;
  Milliseconds displayTime{0};

  friend bool operator==(const CrashReportToast&, const CrashReportToast&) = default;
};

// The toast for `outcome`, the address as its description when there
// is one; none when reporting is off.
std::optional<CrashReportToast> crashReportToast(CrashReportOutcome outcome,
                                                 const std::optional<QUrl>& url);
