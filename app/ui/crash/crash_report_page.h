#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "crash_reporting/crash_report.h"

class QPushButton;
class SaveFileDialog;

// The page an unexpected error opens over everything in the window: what
// happened, the error's text to select and copy, and "Send report" (when a
// report can be sent), "Export logs", "Copy diagnostics" and "Close". Sending
// and closing each close the page; `onClosed` follows either.
class CrashReportPage : public QWidget {
 public:
  CrashReportPage(const CrashReport& report, bool canSendReport, std::function<void()> onSend,
                  std::function<void()> onClose, SaveFileDialog& saveDialog, QWidget* parent);

  // Covers the whole of its parent, above everything else there, and takes
  // the focus on "Close"; closing gives the focus back.
  void cover();
  void setOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void closePage();

  QPushButton* close_ = nullptr;
  QPointer<QWidget> focusBefore_;
  std::function<void()> onClosed_;
};
