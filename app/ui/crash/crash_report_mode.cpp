#include "crash/crash_report_mode.h"

#include "crash/crash_report_page.h"
#include "crash_reporting/crash_log.h"

CrashReportMode::CrashReportMode(QWidget* window, bool canSendReport, SaveFileDialog& saveDialog)
    : window_(window), canSendReport_(canSendReport), saveDialog_(saveDialog) {}

void CrashReportMode::report(const CrashReport& report, std::function<void()> confirm) {
  logCrashReport(report);
  if (!window_ || pageOpen_) return;
  pageOpen_ = true;
  QMetaObject::invokeMethod(
      window_,
      [this, report, confirm = std::move(confirm)] {
        if (!window_ || !window_->isVisible()) {
          pageOpen_ = false;
          return;
        }
        auto* page =
            new CrashReportPage(report, canSendReport_, confirm, nullptr, saveDialog_, window_);
        page->setOnClosed([this] { pageOpen_ = false; });
        page->cover();
      },
      Qt::QueuedConnection);
}
