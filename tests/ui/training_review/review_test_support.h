#pragma once

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <optional>

#include "engine/contest_run/support/run_fixture.h"
#include "support/fixed_save_dialog.h"
#include "training/session_review.h"
#include "training_review/run_log_exporter.h"

// A station on the virtual clock and a shown, active window over it, for the
// review and history views.
class ReviewViewTest : public RunFixture {
 protected:
  ReviewViewTest() {
    window_.resize(1280, 720);
    window_.show();
    window_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
  }

  // A run of `runId` that started at 14:00 UTC and lasted `seconds`.
  static TrainingRunReview reviewOf(const QString& runId, qint64 qsoCount, qint64 correctCount,
                                    qint64 seconds, QString endReason = QStringLiteral("stopped"),
                                    std::optional<qint64> verifiedScore = std::nullopt,
                                    qint64 duplicateCount = 0,
                                    QString difficultyId = QStringLiteral("advanced")) {
    using namespace std::chrono;
    const UtcTime start(sys_days(year(2025) / January / 31) + hours(14));
    return TrainingRunReview(TrainingRunMetadata(runId, "ARRL-DX", "ARRL DX", "search-and-pounce",
                                                 std::move(difficultyId), 77, 78, "", start),
                             start + std::chrono::seconds(seconds), qsoCount, correctCount,
                             qsoCount - correctCount, 1, 120, duplicateCount, std::move(endReason),
                             verifiedScore);
  }

  // The text of the snack bar showing over the window, empty without one.
  QString snackBarText() {
    for (QWidget* bar : window_.findChildren<QWidget*>(QStringLiteral("snackBar"))) {
      if (bar->isVisible()) return bar->findChild<QLabel*>(QStringLiteral("snackBarText"))->text();
    }
    return QString();
  }

  // The six settings a replay choice writes.
  void expectReplayOf(const TrainingRunReview& review, const QString& difficulty) {
    EXPECT_EQ(settings().pendingQuestionSeed().get(), review.metadata().questionSeed());
    EXPECT_EQ(settings().pendingAudioSeed().get(), review.metadata().audioSeed());
    EXPECT_EQ(settings().pendingReplayRunId().get(), review.metadata().runId());
    EXPECT_EQ(settings().contestId().get(), review.metadata().contestId());
    EXPECT_EQ(settings().trainingMode().get().id(), review.metadata().modeId());
    EXPECT_EQ(settings().difficulty().get().id(), difficulty);
    EXPECT_EQ(snackBarText(), QStringLiteral("Next session will replay practice seed %1.")
                                  .arg(review.metadata().questionSeed()));
  }

  // The titles of the toasts showing over the window.
  QStringList toastTitles() {
    QStringList titles;
    for (QWidget* toast : window_.findChildren<QWidget*>(QStringLiteral("toast"))) {
      titles.append(toast->findChild<QLabel*>(QStringLiteral("toastTitle"))->text());
    }
    return titles;
  }

  // Logs two contacts of `runId` as DL1ABC.
  void logContacts(const QString& runId) {
    for (const auto& [seconds, callsign, exchange] :
         {std::tuple<qint64, QString, QString>{65, "K1ABC", "100"}, {3599, "VE3XYZ", "ON"}}) {
      awaitTask(station().database().insertQso(
          {seconds, runId, QStringLiteral("DL1ABC"), callsign, callsign, exchange, exchange}));
    }
  }

  QWidget window_;
  FixedSaveDialog saveDialog_{std::nullopt};
  RunLogExporter logExporter_{settings(), station().database(), station().dxccManager(),
                              saveDialog_, station().scheduler()};
};
