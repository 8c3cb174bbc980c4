/*
 * Checks what happens to an unhandled error once it is reported: it is logged, and a page covering
 * the window offers to send, export, copy or close. The fixture supplies the window, a save dialog
 * with a fixed answer, a log capture and a counter that stands for sending. Tests call report() on
 * the mode and then pages() to see what is open, since pages() first delivers pending events.
 */
#include "crash/crash_report_mode.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "support/fixed_save_dialog.h"
#include "support/log_capture.h"

namespace {

CrashReport errorReport(const QString& text) {
  CrashReport report;
  report.errorType = QStringLiteral("std::runtime_error");
  report.errorText = text;
  report.platform = QStringLiteral("linux");
  // One parameter that identifies the user's machine and one that does not, so that the log can be
  // checked for leaving out the first while keeping the second.
  report.deviceParameters = {{QStringLiteral("computerName"), QStringLiteral("shack-pc")},
                             {QStringLiteral("numberOfCores"), QStringLiteral("8")}};
  return report;
}

class CrashReportModeTest : public ::testing::Test {
 protected:
  CrashReportModeTest() {
    window_.resize(1024, 650);
    window_.show();
  }

  QList<QWidget*> pages() {
    // A page may be opened or closed through posted events, so these are delivered before looking.
    // The visibility check then skips a page that is closed but still a child of the window.
    QApplication::sendPostedEvents();
    QList<QWidget*> open;
    for (QWidget* page : window_.findChildren<QWidget*>(QStringLiteral("crashReportPage"))) {
      if (page->isVisible()) open.append(page);
    }
    return open;
  }
  QPushButton* button(QWidget* page, const char* name) {
    return page->findChild<QPushButton*>(QString::fromLatin1(name));
  }

  QWidget window_;
  FixedSaveDialog saveDialog_{std::nullopt};
  LogCapture log_;
  int confirmed_ = 0;
  // Sending is replaced by a count, which tells a press on Send from a press on Close.
  std::function<void()> confirm() {
    return [this] { ++confirmed_; };
  }
};

}  // namespace

TEST_F(CrashReportModeTest, EachReportIsLoggedAndOnePageAtATimeOpensOverTheWindow) {
  CrashReportMode mode(&window_, /*canSendReport=*/true, saveDialog_);
  mode.report(errorReport("first"), confirm());
  mode.report(errorReport("second"), confirm());
  const QList<QWidget*> open = pages();
  ASSERT_EQ(open.size(), 1) << "a burst of errors opens one page";
  EXPECT_EQ(open[0]->geometry(), window_.rect());
  // The page keeps the first error; a later one does not replace its text.
  EXPECT_EQ(open[0]->findChild<QLabel*>(QStringLiteral("crashError"))->text(), "first");
  EXPECT_EQ(open[0]->findChild<QLabel*>(QStringLiteral("crashTitle"))->text(),
            "Voxtrail hit an unexpected error");

  const QStringList logged = log_.linesWithMessage("Unhandled error");
  ASSERT_EQ(logged.size(), 2) << "the second report is logged all the same";
  EXPECT_TRUE(logged[0].contains(R"(error_type="std::runtime_error")")) << logged[0].toStdString();
  EXPECT_TRUE(logged[0].contains(R"(platform="PlatformType.linux")"));
  EXPECT_TRUE(logged[0].contains("numberOfCores")) << logged[0].toStdString();
  EXPECT_FALSE(logged[0].contains("shack-pc")) << "the computer's name stays out of the log";

  button(open[0], "crashSend")->click();
  // One click confirms once, although two reports came in: the second was logged and is not queued
  // behind the first page.
  EXPECT_EQ(confirmed_, 1);
  EXPECT_TRUE(pages().isEmpty());
  EXPECT_FALSE(mode.pageOpen());

  // With the page closed, the next report opens a new one; a mode that kept its page marked as
  // open would stay silent from here on.
  mode.report(errorReport("third"), confirm());
  const QList<QWidget*> again = pages();
  ASSERT_EQ(again.size(), 1);
  button(again[0], "crashClose")->click();
  EXPECT_EQ(confirmed_, 1) << "closing sends nothing";
  EXPECT_FALSE(mode.pageOpen());
}

TEST_F(CrashReportModeTest, WithoutATokenThePageOffersNoSendButton) {
  CrashReportMode mode(&window_, /*canSendReport=*/false, saveDialog_);
  mode.report(errorReport("boom"), confirm());
  const QList<QWidget*> open = pages();
  ASSERT_EQ(open.size(), 1);
  // The button is absent, not merely disabled, while the other three ways out remain.
  EXPECT_EQ(button(open[0], "crashSend"), nullptr);
  for (const char* name : {"exportLogs", "copyDiagnostics", "crashClose"}) {
    EXPECT_NE(button(open[0], name), nullptr) << name;
  }
}
