#include "training_review/session_history_dialog.h"

#include <QAbstractItemView>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/contest_log_parsing.h"
#include "support/wait_until.h"
#include "ui/training_review/review_test_support.h"

namespace {

class SessionHistoryDialogTest : public ReviewViewTest {
 protected:
  // Opens the dialog over the window as the settings open it.
  SessionHistoryDialog& open() {
    dialog_ = std::make_unique<SessionHistoryDialog>(
        settings(), station().scheduler(), logExporter_, [this] { ++replaysChosen_; }, &window_);
    dialog_->open();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
    return *dialog_;
  }

  // The titles of the toasts showing over the dialog.
  QStringList dialogToastTitles() {
    QStringList titles;
    for (QWidget* toast : dialog_->findChildren<QWidget*>(QStringLiteral("toast"))) {
      titles.append(toast->findChild<QLabel*>(QStringLiteral("toastTitle"))->text());
    }
    return titles;
  }

  // The texts of an entry: title, subtitle, score.
  QStringList entryTexts(int row) {
    QListWidget* entries = dialog_->entries();
    QWidget* view = entries->itemWidget(entries->item(row));
    QStringList texts;
    for (const char* name :
         {"historyTitle", "historySubtitle", "historyScore", "historyVerifiedScore"}) {
      if (auto* label = view->findChild<QLabel*>(QString::fromLatin1(name))) {
        texts.append(label->text());
      }
    }
    return texts;
  }

  int replaysChosen_ = 0;
  std::unique_ptr<SessionHistoryDialog> dialog_;
};

TEST_F(SessionHistoryDialogTest, AnEmptyHistorySaysSoAndOffersOnlyClose) {
  SessionHistoryDialog& dialog = open();
  EXPECT_EQ(dialog.windowTitle(), "Past sessions");
  EXPECT_TRUE(dialog.isModal());
  EXPECT_EQ(dialog.entries(), nullptr);
  auto* empty = dialog.findChild<QLabel*>(QStringLiteral("historyEmpty"));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->text(), "No completed sessions yet.");
  const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 1);
  EXPECT_EQ(buttons.front()->text(), "Close");
  buttons.front()->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(replaysChosen_, 0);
}

TEST_F(SessionHistoryDialogTest, ListsTheRunsNewestFirstWithTheirFigures) {
  settings().saveSessionReview(reviewOf("older", 4, 4, 3600));
  settings().saveSessionReview(reviewOf("newer", 10, 8, 600, "stopped", 96));
  SessionHistoryDialog& dialog = open();
  ASSERT_NE(dialog.entries(), nullptr);
  ASSERT_EQ(dialog.entries()->count(), 2);
  // Named as the settings name them, with the local date and time of the start.
  const QRegularExpression started(QStringLiteral(R"(^2025-01-3[01] \d\d:\d\d · )"));
  QStringList newer = entryTexts(0);
  QStringList older = entryTexts(1);
  ASSERT_EQ(newer.size(), 4);
  ASSERT_EQ(older.size(), 3);
  EXPECT_TRUE(started.match(newer[1]).hasMatch()) << newer[1].toStdString();
  newer[1].remove(started);
  older[1].remove(started);
  EXPECT_EQ(newer, (QStringList{"ARRL DX · S&P · Advanced", "10 QSOs · 80.0% · 60.0/h · seed 77",
                                "120 pts", "96 verified"}));
  EXPECT_EQ(older, (QStringList{"ARRL DX · S&P · Advanced", "4 QSOs · 100.0% · 4.0/h · seed 77",
                                "120 pts"}));
  EXPECT_EQ(dialog.entries()->item(0)->data(Qt::AccessibleTextRole).toString(),
            "ARRL DX, 80.0 percent accuracy");
  EXPECT_EQ(dialog.entries()->width(), 560);
  EXPECT_LE(dialog.entries()->itemWidget(dialog.entries()->item(0))->sizeHint().width(),
            dialog.entries()->viewport()->width())
      << "an entry is shown whole, without scrolling sideways";
}

TEST_F(SessionHistoryDialogTest, AnEntrysExportLogWritesThatRunAsAdifWithoutChoosingIt) {
  settings().setStationExchangeValue("ARRL-DX", "power", "100");
  logContacts("older");
  logContacts("newer");
  settings().saveSessionReview(reviewOf("older", 2, 2, 3600));
  settings().saveSessionReview(reviewOf("newer", 2, 2, 3600));
  SessionHistoryDialog& dialog = open();
  QListWidget* entries = dialog.entries();
  auto* exportLog = entries->itemWidget(entries->item(1))
                        ->findChild<QPushButton*>(QStringLiteral("historyExportLog"));
  ASSERT_NE(exportLog, nullptr);
  EXPECT_EQ(exportLog->text(), "Export log…");
  EXPECT_EQ(exportLog->focusPolicy(), Qt::StrongFocus);
  QTemporaryDir folder;
  saveDialog_.answer = folder.filePath("older.adi");
  saveDialog_.filter = RunLogExporter::kAdifFilter;
  QTest::mouseClick(exportLog, Qt::LeftButton);
  ASSERT_TRUE(waitUntil([this] { return !dialogToastTitles().isEmpty(); }));

  EXPECT_EQ(dialogToastTitles(), QStringList{"Log exported"});
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(replaysChosen_, 0);
  EXPECT_FALSE(settings().pendingReplayRunId().get());
  QFile file(folder.filePath("older.adi"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const AdifFile adif = parseAdif(file.readAll());
  ASSERT_EQ(adif.records.size(), 2) << "the chosen run's contacts only";
  EXPECT_EQ(adif.records[0].value("CALL"), "K1ABC");
  EXPECT_EQ(adif.records[0].value("TIME_ON"), "140105");
  EXPECT_EQ(adif.records[1].value("CALL"), "VE3XYZ");
  EXPECT_EQ(adif.records[1].value("SRX_STRING"), "ON");
  EXPECT_EQ(adif.records[1].value("CONTEST_ID"), "ARRL-DX-SSB");
}

struct ChoiceCase {
  const char* name;
  bool keyboard;
};

class HistoryChoice : public SessionHistoryDialogTest,
                      public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(HistoryChoice, ChoosingARunMakesTheNextOneItsReplay) {
  const TrainingRunReview older =
      reviewOf("older", 4, 4, 3600, "stopped", std::nullopt, 0, "expert");
  settings().saveSessionReview(older);
  settings().saveSessionReview(reviewOf("newer", 10, 8, 600));
  SessionHistoryDialog& dialog = open();
  QListWidget* entries = dialog.entries();
  if (GetParam().keyboard) {
    entries->setFocus();
    QTest::keyClick(entries, Qt::Key_Down);
    QTest::keyClick(entries, Qt::Key_Return);
  } else {
    QTest::mouseClick(entries->viewport(), Qt::LeftButton, Qt::NoModifier,
                      entries->visualItemRect(entries->item(1)).center());
  }
  station().settle();

  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(replaysChosen_, 1);
  expectReplayOf(older, "standard");
  EXPECT_EQ(settings().contestDuration().get(), 60) << "the hour the older run lasted";
}

INSTANTIATE_TEST_SUITE_P(Ways, HistoryChoice,
                         ::testing::Values(ChoiceCase{"Click", false},
                                           ChoiceCase{"ArrowAndEnter", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
