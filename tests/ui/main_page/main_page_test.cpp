#include "main_page/main_page.h"

#include <QComboBox>
#include <QListWidget>

#include "bottom_panel/qso_operation_area/function_keys_pad.h"
#include "bottom_panel/run_button/run_button_cubit.h"
#include "bottom_panel/time_and_score/score_area.h"
#include "bottom_panel/time_and_score/time_and_score_area.h"
#include "main_page/key_tips.h"
#include "main_settings/contest_setting_cubit.h"
#include "main_settings/main_settings.h"
#include "training_review/session_history_dialog.h"
#include "training_review/training_review_overlay.h"
#include "ui/main_page/main_page_fixture.h"

namespace {

using MainPageFocusTest = MainPageTest;
using MainPageReplayTest = MainPageTest;

QWidget* focused() {
  return QApplication::focusWidget();
}

QString comboText(const MainPage& page, const QString& name) {
  return page.findChild<QComboBox*>(name)->currentText();
}

}  // namespace

TEST_F(MainPageFocusTest, AFirstStartWaitsInTheStationCallsign) {
  settings().stationCallsign().set(QString());
  build();
  EXPECT_EQ(focused(), page().findChild<QWidget*>(QStringLiteral("stationCallsign")));
}

TEST_F(MainPageFocusTest, AFirstStartRunsThirtyMinutesFromTheCallsignAndEnter) {
  settings().store().remove(QStringLiteral("setting_contest_duration"));
  settings().stationCallsign().set(QString());
  build();
  QWidget* callsign = focused();
  ASSERT_EQ(callsign, page().findChild<QWidget*>(QStringLiteral("stationCallsign")));
  QTest::keyClicks(callsign, QStringLiteral("dl1abc"));
  QTest::keyClick(callsign, Qt::Key_Return);
  station().settleUntil([this] { return runButton().text() == QStringLiteral("STOP"); });
  ASSERT_TRUE(manager().isContestRunning())
      << "no refusal: " << toastTitles().join(", ").toStdString();
  EXPECT_EQ(settings().contestDuration().get(), 30);
  EXPECT_TRUE(toastTitles().isEmpty());
}

TEST_F(MainPageFocusTest, BetweenRunsF1OrEnterStartsAndAfterTheReviewTheCursorIsInCall) {
  for (const Qt::Key key : {Qt::Key_F1, Qt::Key_Return, Qt::Key_Enter}) {
    SCOPED_TRACE(key);
    call().setFocus();
    QTest::keyClick(&call(), key);
    station().settleUntil([this] { return runButton().text() == QStringLiteral("STOP"); });
    ASSERT_TRUE(manager().isContestRunning());
    QTest::keyClick(&call(), key);
    station().settle();
    EXPECT_TRUE(manager().isContestRunning()) << "during a run the key is the run's";
    pressRunButton();
    const TrainingReviewOverlay& overlay = page().reviewOverlay();
    station().settleUntil([&] { return overlay.review().has_value(); });
    QTest::keyClick(focused(), key);
    station().settle();
    EXPECT_FALSE(manager().isContestRunning()) << "nothing starts under the review";
    // Enter presses Close, which has the cursor; after F1 Escape closes.
    EXPECT_EQ(overlay.isVisible(), key == Qt::Key_F1);
    if (overlay.isVisible()) QTest::keyClick(focused(), Qt::Key_Escape);
    ASSERT_FALSE(overlay.isVisible());
    EXPECT_EQ(focused(), &call()) << "not a drop-down that an arrow key would change";
  }
}

TEST_F(MainPageFocusTest, TheContestsExchangeIsPassedByTabAndEscapeClosesTheKeyboardReference) {
  auto* contest = page().findChild<QWidget*>(QStringLiteral("contestName"));
  contest->setFocus();
  QTest::keyClick(contest, Qt::Key_Tab);
  EXPECT_NE(focused()->objectName(), QStringLiteral("contestExchange"));
  EXPECT_EQ(focused()->objectName(), QStringLiteral("stationCallsign"));

  call().setFocus();
  QTest::mouseClick(&page().operationArea().pad().informationButton(), Qt::LeftButton);
  ASSERT_NE(page().keyTips(), nullptr);
  QTest::keyClick(focused(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(page().keyTips() == nullptr || !page().keyTips()->isVisible());
}

TEST_F(MainPageFocusTest, ARefusedRunPutsTheCursorInTheInputThatHoldsTheMissingValue) {
  const struct {
    const char* name;
    std::function<void(AppSettings)> change;
    const char* input;
  } cases[] = {
      {"no callsign", [](AppSettings s) { s.stationCallsign().set(QString()); }, "stationCallsign"},
      {"no duration", [](AppSettings s) { s.contestDuration().set(0); }, "duration"},
      {"no power for ARRL DX",
       [](AppSettings s) {
         s.contestId().set(QStringLiteral("ARRL-DX"));
         s.stationCallsign().set(QStringLiteral("DL1ABC"));
       },
       "stationExchange-power"},
  };
  for (const auto& incomplete : cases) {
    chooseStandardRun(settings());
    incomplete.change(settings());
    build();
    call().setFocus();
    pressRunButton();
    ASSERT_FALSE(manager().isContestRunning()) << incomplete.name;
    ASSERT_NE(focused(), nullptr) << incomplete.name;
    EXPECT_EQ(focused()->objectName(), incomplete.input) << incomplete.name;
  }
}

TEST_F(MainPageFocusTest, TabStaysInCallAndExchangeDuringARunAndReachesTheColumnBetweenRuns) {
  call().setFocus();
  QSet<QString> reached;
  for (int press = 0; press < 40; ++press) {
    QTest::keyClick(focused(), Qt::Key_Tab);
    reached.insert(focused()->objectName());
  }
  EXPECT_TRUE(reached.contains(QStringLiteral("stationCallsign")));
  EXPECT_TRUE(reached.contains(QStringLiteral("runButton")));

  pressRunButton();
  ASSERT_TRUE(manager().isContestRunning());
  call().setFocus();
  for (int press = 0; press < 6; ++press) {
    QTest::keyClick(focused(), press % 2 == 0 ? Qt::Key_Tab : Qt::Key_Backtab,
                    press % 2 == 0 ? Qt::NoModifier : Qt::ShiftModifier);
    ASSERT_TRUE(focused() == &call() || focused() == &exchange())
        << "Tab went to " << focused()->objectName().toStdString();
  }
}

TEST_F(MainPageReplayTest, AReplayChosenFromTheReviewShowsTheReplayedRunInTheColumn) {
  settings().contestId().set(QStringLiteral("IARU-HF"));
  settings().trainingMode().set(TrainingMode::pileup);
  settings().difficulty().set(TrainingDifficulty::advanced);
  build();
  pressRunButton();
  pressRunButton();
  const TrainingReviewOverlay& overlay = page().reviewOverlay();
  station().settleUntil([&] { return overlay.review().has_value(); });
  ASSERT_TRUE(overlay.isVisible());

  // The next run is prepared otherwise in the column, then the replay is chosen.
  page().mainSettings().contestCubit().changeContest(QStringLiteral("CQ-WPX"));
  settings().trainingMode().set(TrainingMode::run);
  settings().difficulty().set(TrainingDifficulty::beginner);
  QTest::mouseClick(overlay.findChild<QPushButton*>(QStringLiteral("reviewReplay")),
                    Qt::LeftButton);
  EXPECT_FALSE(overlay.isVisible());
  EXPECT_EQ(comboText(page(), QStringLiteral("contestName")), "IARU HF");
  EXPECT_EQ(comboText(page(), QStringLiteral("trainingMode")), "Pile-up");
  EXPECT_EQ(comboText(page(), QStringLiteral("difficulty")), "Advanced");
}

TEST_F(MainPageReplayTest, ReviewPastSessionsOpensTheHistoryAndItsChoiceShowsInTheColumn) {
  pressRunButton();
  pressRunButton();
  station().settleUntil([&] { return page().reviewOverlay().review().has_value(); });
  QTest::mouseClick(page().reviewOverlay().findChild<QPushButton*>(QStringLiteral("reviewClose")),
                    Qt::LeftButton);
  page().mainSettings().contestCubit().changeContest(QStringLiteral("JIDX-SSB"));

  QTest::mouseClick(page().findChild<QPushButton*>(QStringLiteral("reviewPastSessions")),
                    Qt::LeftButton);
  auto* dialog = page().findChild<SessionHistoryDialog*>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->isVisible());
  ASSERT_NE(dialog->entries(), nullptr);
  ASSERT_EQ(dialog->entries()->count(), 1);
  dialog->entries()->setCurrentRow(0);
  QTest::keyClick(dialog->entries(), Qt::Key_Return);
  station().settle();
  EXPECT_EQ(comboText(page(), QStringLiteral("contestName")), "CQ WPX");
  EXPECT_EQ(settings().pendingReplayRunId().get(), manager().runId());
}

TEST_F(MainPageTest, ARunWhoseDeviceIsLostIsHeardOnAnotherOrStopsWithItsReviewSaved) {
  soundDevice_.present = {QStringLiteral("Speakers"), QStringLiteral("USB Headset")};
  settings().audioDevice().set(QStringLiteral("USB Headset"));
  build();
  ASSERT_EQ(soundOutput_.open(), std::nullopt);
  pressRunButton();
  ASSERT_TRUE(manager().isContestRunning());
  station().settle();

  // Unplugged: the default takes over within a second and the run goes on.
  soundDevice_.remove(/*unplug=*/true);
  advance(Milliseconds(1000));
  EXPECT_TRUE(manager().isContestRunning());
  EXPECT_EQ(soundOutput_.playingDevice(), SoundOutput::kSystemDefault);
  EXPECT_TRUE(toastTitles().contains("Sound device lost"));

  // Then the last device goes too: the run ends and says why.
  soundDevice_.present.clear();
  soundDevice_.remove(/*unplug=*/false);
  advance(Milliseconds(1000));
  station().settleUntil([&] { return page().reviewOverlay().review().has_value(); });
  EXPECT_FALSE(manager().isContestRunning());
  EXPECT_TRUE(toastTitles().contains("No sound device: callers cannot be heard"));
  ASSERT_EQ(settings().sessionHistory().size(), 1);
  EXPECT_EQ(settings().sessionHistory().first().endReason(), "sound_device_lost");
  EXPECT_EQ(page().reviewOverlay().findChild<QLabel*>(QStringLiteral("reviewReason"))->text(),
            "Training stopped. The sound device was lost and no other could be opened.");
}

TEST_F(MainPageTest, AStoredDeviceThatIsGoneFallsBackToTheDefaultWhenThePageShows) {
  soundDevice_.present = {QStringLiteral("Speakers")};
  ASSERT_EQ(soundOutput_.open(), std::nullopt);
  settings().audioDevice().set(QStringLiteral("USB Headset"));
  build();
  EXPECT_EQ(soundDevice_.opens, (QStringList{"", "USB Headset", ""}));
  EXPECT_TRUE(toastTitles().contains("Output device not found"));
  EXPECT_EQ(settings().audioDevice().get(), "USB Headset") << "kept for when it returns";
}

TEST_F(MainPageTest, TheVerifiedScoreIsExplainedOnThePanelAndInTheReview) {
  settings().contestId().set(QStringLiteral("CQ-WW-SSB"));
  build();
  pressRunButton();
  insertQso(10, QStringLiteral("K6ABC"), QStringLiteral("K6ABC"), QStringLiteral("3"),
            QStringLiteral("3"));
  insertQso(20, QStringLiteral("G4ABX"), QStringLiteral("G4ABC"), QStringLiteral("14"),
            QStringLiteral("14"));
  ASSERT_NO_FATAL_FAILURE(untilTableRows(2));
  const QString explained = page().timeAndScoreArea().scoreArea().verifiedExplanation();
  EXPECT_TRUE(explained.contains("Lost: 1 contact with a wrong call")) << explained.toStdString();
  EXPECT_TRUE(explained.contains("Penalty for wrong calls")) << explained.toStdString();

  pressRunButton();
  const TrainingReviewOverlay& overlay = page().reviewOverlay();
  station().settleUntil([&] { return overlay.review().has_value(); });
  const auto* line = overlay.findChild<QLabel*>(QStringLiteral("reviewVerifiedExplanation"));
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->isVisible());
  EXPECT_EQ(line->text(), explained);
  EXPECT_EQ(overlay.findChild<QLabel*>(QStringLiteral("reviewVerified"))->toolTip(), explained);
}

TEST_F(MainPageReplayTest, ThePracticeSeedLabelFollowsAReplayChosenAndEachRun) {
  const auto seedLabel = [this] {
    return page().findChild<QPushButton*>(QStringLiteral("practiceSeed"))->text();
  };
  pressRunButton();
  const qint64 first = *settings().questionSeed().get();
  EXPECT_EQ(seedLabel(), QStringLiteral("Practice seed: %1").arg(first)) << "the run's own";
  pressRunButton();
  const TrainingReviewOverlay& overlay = page().reviewOverlay();
  station().settleUntil([&] { return overlay.review().has_value(); });

  settings().questionSeed().set(first + 1);
  QTest::mouseClick(overlay.findChild<QPushButton*>(QStringLiteral("reviewReplay")),
                    Qt::LeftButton);
  EXPECT_EQ(seedLabel(), QStringLiteral("Practice seed: %1 (next run)").arg(first))
      << "the replay's seed, as the snack bar says";
  runButton().click();
  station().settleUntil([this] { return runButton().text() == QStringLiteral("STOP"); });
  EXPECT_EQ(seedLabel(), QStringLiteral("Practice seed: %1").arg(first));
  pressRunButton();
}

TEST_F(MainPageTest, ToastsAndTheSnackBarShowOverTheContactTableAndCoverNoControl) {
  const auto inPage = [this](const QWidget& widget) {
    return QRect(widget.mapTo(&page(), QPoint(0, 0)), widget.size());
  };
  const auto expectClear = [&](const QWidget& message) {
    const QRect shown = inPage(message);
    EXPECT_TRUE(inPage(page().recordTable()).contains(shown));
    EXPECT_FALSE(shown.intersects(inPage(page().mainSettings())));
    EXPECT_FALSE(shown.intersects(inPage(runButton())));
    EXPECT_FALSE(shown.intersects(inPage(page().operationArea())));
  };
  settings().stationCallsign().set(QString());
  build();
  pressRunButton();
  const QList<QWidget*> toasts = page().findChildren<QWidget*>(QStringLiteral("toast"));
  ASSERT_EQ(toasts.size(), 1);
  expectClear(*toasts.front());

  settings().stationCallsign().set(QStringLiteral("DL1ABC"));
  pressRunButton();
  pressRunButton();
  const TrainingReviewOverlay& overlay = page().reviewOverlay();
  station().settleUntil([&] { return overlay.review().has_value(); });
  QTest::mouseClick(overlay.findChild<QPushButton*>(QStringLiteral("reviewReplay")),
                    Qt::LeftButton);
  const QList<QWidget*> bars = page().findChildren<QWidget*>(QStringLiteral("snackBar"));
  ASSERT_EQ(bars.size(), 1);
  expectClear(*bars.front());
}

TEST_F(MainPageTest, AtTheSmallestAndALargeWindowEveryTextOfTheBottomRegionIsWhole) {
  pressRunButton();
  for (const QSize size : {QSize(1024, 650), QSize(1600, 1000)}) {
    SCOPED_TRACE(size.width());
    page().resize(size);
    QCoreApplication::processEvents();
    auto* bottom = page().findChild<QWidget*>(QStringLiteral("bottomPanel"));
    ASSERT_NE(bottom, nullptr);
    EXPECT_GE(bottom->geometry().right(), page().width() - 16 - 1) << "nothing runs off the edge";
    EXPECT_LE(bottom->geometry().right(), page().width() - 16);
    for (const QPushButton* button : bottom->findChildren<QPushButton*>()) {
      if (!button->isVisible()) continue;
      for (const QString& line : button->text().split(u'\n')) {
        EXPECT_LE(button->fontMetrics().horizontalAdvance(line), button->contentsRect().width())
            << line.toStdString();
      }
      EXPECT_FALSE(button->text().contains(u'\n') && button->text().startsWith(u'F'))
          << "a function key on one line: " << button->text().toStdString();
    }
    for (const QLabel* label : bottom->findChildren<QLabel*>()) {
      if (!label->isVisible() || label->text().isEmpty()) continue;
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                label->contentsRect().width())
          << label->text().toStdString();
    }
    // Call holds a whole callsign of ten characters.
    EXPECT_GE(call().contentsRect().width(), call().fontMetrics().horizontalAdvance("DL1ABC/P12"));
  }
}
