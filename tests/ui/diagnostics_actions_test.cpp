/*
 * Runs the two diagnostics actions, copying a summary and exporting an archive, and checks their
 * traces: clipboard, toasts, log lines and the file written. Both read the global log session, so
 * the fixture points it at a temporary folder with a one-line log and puts the old session back
 * afterwards. The clipboard starts with a known text, which shows whether an action touched it.
 */
#include "diagnostics_actions.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QTemporaryDir>

#include "common/await_task.h"
#include "logging/log_session.h"
#include "support/fixed_save_dialog.h"
#include "support/log_capture.h"

namespace {

class DiagnosticsActionsTest : public ::testing::Test {
 protected:
  DiagnosticsActionsTest() {
    // The session is global to the process; without this copy later tests would go on logging into
    // a folder that no longer exists.
    saved_ = logSession();
    logSession().currentLocation = LogLocation{logs_.path(), 0};
    // The file is closed when the constructor ends, which writes out the buffered line before a
    // test reads it.
    QFile latest(QDir(logs_.path()).filePath("latest.log"));
    latest.open(QIODevice::WriteOnly);
    latest.write("one line\n");
    QGuiApplication::clipboard()->setText("before");
    view_.resize(800, 600);
    view_.show();
  }
  // Runs before the members are destroyed, so the session has left the temporary folder by the
  // time that folder is removed.
  ~DiagnosticsActionsTest() override { logSession() = saved_; }

  QStringList toastTitles() const {
    QStringList titles;
    for (QWidget* toast : view_.findChildren<QWidget*>("toast")) {
      titles.append(toast->findChild<QLabel*>("toastTitle")->text());
    }
    return titles;
  }

  QTemporaryDir logs_;
  QTemporaryDir output_;
  LogSession saved_;
  QWidget view_;
};

}  // namespace

TEST_F(DiagnosticsActionsTest, CopyPutsTheSummaryOnTheClipboard) {
  awaitTask(copyDiagnosticSummary(&view_));
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Voxtrail diagnostic summary"));
  // The summary ends with the text of the latest log, here the single line written by the fixture.
  EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith("one line\n"));
  EXPECT_EQ(toastTitles(), QStringList{"Diagnostics copied"});

  // The toast of the first copy is still there, so a count of 1 means that the second copy added
  // none.
  view_.hide();
  awaitTask(copyDiagnosticSummary(&view_));
  EXPECT_EQ(toastTitles().size(), 1) << "no toast for a view no longer shown";
}

TEST_F(DiagnosticsActionsTest, ExportCopiesThePathAndConfirms) {
  const QString target = output_.filePath("logs.zip");
  FixedSaveDialog dialog(target);
  awaitTask(exportDiagnosticArchive(&view_, dialog));
  EXPECT_TRUE(dialog.suggested.startsWith("voxtrail-diagnostics-")) << "the offered name";
  EXPECT_TRUE(QFile::exists(target));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), target);
  EXPECT_EQ(toastTitles(), QStringList{"Exported to " + target});
}

TEST_F(DiagnosticsActionsTest, CancelDoesNothingAndAFailureIsLoggedAndShown) {
  LogCapture capture;
  // No path stands for a dialog the user has cancelled, which is neither a success nor an error:
  // no toast, no log line, clipboard unchanged.
  FixedSaveDialog cancelled(std::nullopt);
  awaitTask(exportDiagnosticArchive(&view_, cancelled));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
  EXPECT_TRUE(toastTitles().isEmpty());
  EXPECT_TRUE(capture.lines().isEmpty());

  // Linux lets nobody create folders under /proc, not even root, so the export fails here whatever
  // rights the tests run with.
  FixedSaveDialog unwritable(QStringLiteral("/proc/voxtrail/logs.zip"));
  awaitTask(exportDiagnosticArchive(&view_, unwritable));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
  EXPECT_EQ(toastTitles(), QStringList{"Log export failed"});
  const QStringList failures = capture.linesWithMessage("log export failed");
  ASSERT_EQ(failures.size(), 1);
  // The failure goes to the log under the crash area, besides the toast the user sees.
  EXPECT_TRUE(failures[0].contains(" crash ")) << failures[0].toStdString();
}
