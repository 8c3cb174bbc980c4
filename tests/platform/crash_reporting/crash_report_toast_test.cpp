#include "crash_reporting/crash_report_toast.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

struct ToastCase {
  CrashReportOutcome outcome;
  std::optional<QUrl> url;
  std::optional<CrashReportToast> toast;
};

}  // namespace

TEST(CrashReportToastTest, EachOutcomeHasItsToast) {
  const QUrl issue("https://github.com/Pilewright/voxtrail/issues/7");
  const QString exportHint = "Export logs from Settings and attach them manually.";
  const std::vector<ToastCase> cases = {
      {CrashReportOutcome::disabled, std::nullopt, std::nullopt},
      {CrashReportOutcome::created, issue,
       CrashReportToast{CrashToastKind::success, "Crash report submitted", issue.toString(), 5s}},
      {CrashReportOutcome::created, std::nullopt,
       CrashReportToast{CrashToastKind::success, "Crash report submitted", "", 5s}},
      {CrashReportOutcome::duplicate, issue,
       CrashReportToast{CrashToastKind::success, "Crash report added to an existing issue",
                        issue.toString(), 5s}},
      {CrashReportOutcome::duplicate, std::nullopt,
       CrashReportToast{CrashToastKind::success, "Crash report added to an existing issue", "",
                        5s}},
      {CrashReportOutcome::failed, std::nullopt,
       CrashReportToast{CrashToastKind::warning, "Crash report could not be sent", exportHint, 6s}},
  };
  for (const ToastCase& c : cases) {
    EXPECT_EQ(crashReportToast(c.outcome, c.url), c.toast)
        << static_cast<int>(c.outcome) << " " << c.url.has_value();
  }
}
