#include "training_review/training_review_overlay.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "support/contest_log_parsing.h"
#include "support/file_bytes.h"
#include "support/small_tmpfs.h"
#include "support/wait_until.h"
#include "ui/training_review/review_test_support.h"

namespace {

class TrainingReviewOverlayTest : public ReviewViewTest {
 protected:
  TrainingReviewOverlayTest() { overlay_.setGeometry(window_.rect()); }

  // Announces `review` as the manager does when a run ends.
  void announce(const TrainingRunReview& review) {
    manager().reviewStream().publish(review);
    station().settle();
  }

  QLabel* label(const char* name) { return overlay_.findChild<QLabel*>(QString::fromLatin1(name)); }
  QString text(const char* name) {
    QLabel* found = label(name);
    return found != nullptr && found->isVisibleTo(&overlay_) ? found->text() : QString();
  }
  QPushButton* button(const char* name) {
    return overlay_.findChild<QPushButton*>(QString::fromLatin1(name));
  }

  int replaysChosen_ = 0;
  TrainingReviewOverlay overlay_{
      settings(), manager(), station().scheduler(), logExporter_, [this] { ++replaysChosen_; },
      &window_};
};

TEST_F(TrainingReviewOverlayTest, ARunStoppedWithoutContactsIsReviewedWhenItStops) {
  EXPECT_FALSE(overlay_.isVisible());
  start();
  ASSERT_TRUE(manager().isContestRunning());
  manager().stopContest();
  station().settleUntil([this] { return overlay_.review().has_value(); });

  ASSERT_TRUE(overlay_.isVisible());
  EXPECT_EQ(overlay_.review()->metadata().runId(), manager().runId());
  EXPECT_EQ(text("reviewTitle"), "Session review");
  EXPECT_EQ(text("reviewReason"), "") << "a stopped run gives no reason";
  EXPECT_EQ(text("reviewRun"), "CQ WPX · Run · Standard") << "as the settings name them";
  EXPECT_EQ(text("reviewQsos"), "0");
  EXPECT_EQ(text("reviewDuplicates"), "0") << "always there, so that nothing jumps";
  EXPECT_EQ(text("reviewAccuracy"), "0.0%");
  EXPECT_EQ(text("reviewRate"), "0.0/h");
  EXPECT_EQ(text("reviewScore"), "0");
  EXPECT_EQ(text("reviewVerified"), "0");
  EXPECT_EQ(text("reviewCallErrors"), "0");
  EXPECT_EQ(text("reviewExchangeErrors"), "0");
  EXPECT_EQ(text("reviewSeed"), "Practice seed: 42");
  EXPECT_EQ(QApplication::focusWidget(), button("reviewClose"));

  QWidget* panel = overlay_.findChild<QWidget*>(QStringLiteral("trainingReviewPanel"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->accessibleName(), "Training review");
  EXPECT_LE(panel->width(), 510);
  EXPECT_EQ(panel->geometry().center(), overlay_.rect().center());
}

TEST_F(TrainingReviewOverlayTest, TenContactsWithEightRightOverTenMinutes) {
  announce(reviewOf("run-1", 10, 8, 600, "stopped", 96, 2));
  EXPECT_EQ(text("reviewQsos"), "10");
  EXPECT_EQ(text("reviewDuplicates"), "2");
  EXPECT_EQ(text("reviewAccuracy"), "80.0%");
  EXPECT_EQ(text("reviewRate"), "60.0/h");
  EXPECT_EQ(text("reviewScore"), "120");
  EXPECT_EQ(text("reviewVerified"), "96");
  EXPECT_EQ(text("reviewCallErrors"), "2");
  EXPECT_EQ(text("reviewExchangeErrors"), "1");
  EXPECT_EQ(text("reviewRun"), "ARRL DX · S&P · Advanced");
  EXPECT_EQ(text("reviewSeed"), "Practice seed: 77");

  // A newer review replaces it; one stored before the verified score shows none.
  announce(reviewOf("run-2", 3, 3, 60));
  EXPECT_EQ(overlay_.review()->metadata().runId(), "run-2");
  EXPECT_EQ(text("reviewQsos"), "3");
  EXPECT_EQ(text("reviewDuplicates"), "0");
  EXPECT_EQ(label("reviewVerified"), nullptr);
  EXPECT_EQ(text("reviewRate"), "180.0/h");
}

struct ReasonCase {
  const char* endReason;
  const char* line;  // empty: no line
};

class ReviewReasonLine : public TrainingReviewOverlayTest,
                         public ::testing::WithParamInterface<ReasonCase> {};

TEST_P(ReviewReasonLine, OnlyRunsThatRanOutOfCallersSayWhy) {
  announce(reviewOf("run-1", 1, 1, 60, QString::fromLatin1(GetParam().endReason)));
  ASSERT_TRUE(overlay_.isVisible());
  EXPECT_EQ(text("reviewReason"), QString::fromUtf8(GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, ReviewReasonLine,
    ::testing::Values(ReasonCase{"replay_completed",
                                 "Replay completed. All recorded answers have been replayed."},
                      ReasonCase{"callsign_pool_exhausted",
                                 "Training completed. All available stations have been used."},
                      ReasonCase{"stopped", ""}, ReasonCase{"duration_elapsed", ""},
                      ReasonCase{"interrupted", ""}),
    [](const auto& info) { return std::string(info.param.endReason); });

TEST_F(TrainingReviewOverlayTest, ReplayWritesTheNextRunsSettingsHidesAndConfirms) {
  const TrainingRunReview review = reviewOf("run-7", 5, 5, 300, "stopped", 50, 0, "expert");
  announce(review);
  button("reviewReplay")->click();
  station().settle();

  EXPECT_FALSE(overlay_.isVisible());
  EXPECT_FALSE(overlay_.review().has_value());
  EXPECT_EQ(replaysChosen_, 1);
  expectReplayOf(review, "standard");
  EXPECT_EQ(settings().contestDuration().get(), 5) << "as long as the replayed run";

  // A run stopped part-way into a minute is replayed to the end of that minute.
  settings().contestDuration().set(30);
  announce(reviewOf("run-8", 1, 1, 61));
  button("reviewReplay")->click();
  EXPECT_EQ(settings().contestDuration().get(), 2);
}

TEST_F(TrainingReviewOverlayTest, TheNextRunAfterAReplayFromTheReviewServesTheRecordedAnswers) {
  start();
  ASSERT_NO_FATAL_FAILURE(until<WaitingSubmitCall>());
  const QString firstCaller = state<WaitingSubmitCall>()->pile.first().callsign;
  manager().stopContest();
  station().settleUntil([this] { return overlay_.review().has_value(); });
  const TrainingRunReview review = *overlay_.review();
  settings().contestId().set(QStringLiteral("CQ-WW-SSB"));
  settings().difficulty().set(TrainingDifficulty::beginner);

  button("reviewReplay")->click();
  expectReplayOf(review, "standard");
  start();
  EXPECT_EQ(manager().answerSource(), "recorded-replay");
  EXPECT_FALSE(settings().pendingReplayRunId().get()) << "used up by the start";
  ASSERT_NO_FATAL_FAILURE(until<WaitingSubmitCall>());
  EXPECT_EQ(state<WaitingSubmitCall>()->pile.first().callsign, firstCaller);
}

TEST_F(TrainingReviewOverlayTest, TheKeyboardStaysOnTheThreeButtonsAndEscapeCloses) {
  announce(reviewOf("run-1", 1, 1, 60));
  QPushButton* close = button("reviewClose");
  QPushButton* replay = button("reviewReplay");
  QPushButton* exportLog = button("reviewExportLog");
  ASSERT_EQ(QApplication::focusWidget(), close);
  for (QPushButton* expected : {exportLog, replay, close, exportLog}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), expected);
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), close);
  for (QPushButton* each : {close, replay, exportLog}) {
    EXPECT_TRUE(each->styleSheet().contains(":focus")) << "no visible focus";
  }

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(overlay_.isVisible());
  EXPECT_FALSE(overlay_.review().has_value());
  EXPECT_EQ(replaysChosen_, 0);
  EXPECT_FALSE(settings().pendingReplayRunId().get());
}

TEST_F(TrainingReviewOverlayTest, ExportLogWritesTheRunsContactsAsACabrilloFile) {
  settings().setStationExchangeValue("ARRL-DX", "power", "100");
  logContacts("run-9");
  announce(reviewOf("run-9", 2, 2, 3600));
  QTemporaryDir folder;
  const QString target = folder.filePath("mine.log");
  saveDialog_.answer = target;
  button("reviewExportLog")->click();
  ASSERT_TRUE(waitUntil([this] { return !toastTitles().isEmpty(); }));

  EXPECT_EQ(saveDialog_.suggested, "DL1ABC-ARRL-DX-SSB-20250131-1400.log");
  EXPECT_EQ(saveDialog_.offeredFilters, (QStringList{"Cabrillo (*.log)", "ADIF (*.adi)"}));
  EXPECT_EQ(toastTitles(), QStringList{"Log exported"});
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(text.contains("\nCONTEST: ARRL-DX-SSB\n"));
  const QList<CabrilloQso> expected = {
      {"14000", "PH", "2025-01-31", "1401", "DL1ABC", "59", "100", "K1ABC", "59", "100"},
      {"14000", "PH", "2025-01-31", "1459", "DL1ABC", "59", "100", "VE3XYZ", "59", "ON"}};
  EXPECT_EQ(cabrilloQsos(text), expected);
  EXPECT_TRUE(overlay_.isVisible()) << "the review stays for the next choice";
}

TEST_F(TrainingReviewOverlayTest, AnUnwritableTargetIsLoggedAndShownAndCancelDoesNothing) {
  logContacts("run-9");
  const TrainingRunReview review = reviewOf("run-9", 2, 2, 3600);
  announce(review);
  awaitTask(logExporter_.exportLog(&overlay_, review));
  EXPECT_TRUE(toastTitles().isEmpty()) << "cancelled";
  EXPECT_TRUE(log_.linesContaining("run log export").isEmpty());

  saveDialog_.answer = QStringLiteral("/proc/voxtrail/mine.log");
  awaitTask(logExporter_.exportLog(&overlay_, review));
  EXPECT_EQ(toastTitles(), QStringList{"Log export failed"});
  const QStringList failures = log_.linesWithMessage("run log export failed");
  ASSERT_EQ(failures.size(), 1);
  EXPECT_TRUE(failures[0].contains("/proc/voxtrail/mine.log")) << failures[0].toStdString();
  EXPECT_FALSE(QFile::exists("/proc/voxtrail/mine.log"));
}

TEST_F(TrainingReviewOverlayTest, ExportOntoAFullDiskLeavesTheOldFileWholeAndSaysWhy) {
  SmallTmpfs disk;
  SKIP_UNLESS_MOUNTED(disk);
  logContacts("run-9");
  const TrainingRunReview review = reviewOf("run-9", 2, 2, 3600);
  announce(review);
  const QString target = disk.filePath("mine.log");
  const QByteArray old(16 * 1024, 'o');
  writeBytes(target, old);
  disk.fill();
  saveDialog_.answer = target;
  awaitTask(logExporter_.exportLog(&overlay_, review));
  EXPECT_EQ(toastTitles(), QStringList{"Log export failed"});
  EXPECT_EQ(bytesOf(target), old);
  EXPECT_EQ(log_.linesWithMessage("run log export failed").size(), 1);
  EXPECT_TRUE(log_.lines().join(u'\n').contains("No space left")) << "with the reason";
}

TEST_F(TrainingReviewOverlayTest, ShownItCoversThePageAndTakesItsClicks) {
  QPushButton under(QStringLiteral("under"), &window_);
  under.setGeometry(10, 10, 80, 30);
  under.show();
  int clicks = 0;
  QObject::connect(&under, &QPushButton::clicked, [&clicks] { ++clicks; });
  announce(reviewOf("run-1", 1, 1, 60));
  QWidget* hit = window_.childAt(20, 20);
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(overlay_.isAncestorOf(hit)) << "the page's button is still on top";
  QTest::mouseClick(hit, Qt::LeftButton);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(overlay_.isVisible());
}

}  // namespace
