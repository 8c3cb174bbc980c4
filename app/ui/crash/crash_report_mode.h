#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "crash_reporting/crash_report.h"

class SaveFileDialog;

// What the operator sees of a caught error: the report is logged, and the
// crash page opens over the window right after the current event, one page
// at a time. "Send report" confirms the report, "Close" drops it; a report
// that comes while the page is open is only logged.
class CrashReportMode {
 public:
  CrashReportMode(QWidget* window, bool canSendReport, SaveFileDialog& saveDialog);

  void report(const CrashReport& report, std::function<void()> confirm);
  bool pageOpen() const { return pageOpen_; }

 private:
  QPointer<QWidget> window_;
  bool canSendReport_;
  SaveFileDialog& saveDialog_;
  bool pageOpen_ = false;
};
