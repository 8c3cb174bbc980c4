#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

#include "crash_reporting/crash_capture.h"

// Where confirmed crash reports go, and whether the crash page may offer to
// send them.
struct CrashReporting {
  bool canSendReport = false;
  std::vector<CrashCapture::Handler> handlers;
};

// Shipped builds file a confirmed report in the issue tracker configured in
// "crash_reporter.json" (nothing without a token) and show how that ended as a
// toast over `window`; development builds log it and count it as handled.
CrashReporting crashReporting(QPointer<QWidget> window, bool shippedBuild);
