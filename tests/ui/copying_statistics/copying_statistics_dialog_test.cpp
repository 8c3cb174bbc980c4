/*
 * Drives the copying statistics dialog by keyboard over a real test database and reads back its
 * texts, colours and accessibility data. The fixture owns the dialog, and its open() returns once
 * the statistics have been read, so that a test can look at the result straight away. Contacts
 * therefore have to be stored before open() is called. One test covers a history without contacts,
 * the other a known set of errors whose percentages can be checked by hand.
 */
#include "copying_statistics/copying_statistics_dialog.h"

#include <QListWidget>
#include <QPushButton>

#include "copying_statistics/character_heat_map.h"
#include "model/training/copying_fixture.h"
#include "theme/app_theme.h"
#include "ui/training_review/review_test_support.h"

namespace {

class CopyingStatisticsDialogTest : public ReviewViewTest {
 protected:
  // Opens the dialog over the window as the settings open it, and waits
  // until it has read the database.
  CopyingStatisticsDialog& open() {
    // Held by the fixture and so destroyed before the members of its base class, which means the
    // dialog is gone before the window it was opened over.
    dialog_ = std::make_unique<CopyingStatisticsDialog>(station().database(), &window_);
    dialog_->open();
    // A desktop gives a new dialog the keyboard; the offscreen platform does not.
    QApplication::setActiveWindow(dialog_.get());
    // Focus is given only in an active window; without this wait the focus checks at the end of
    // the second test would depend on timing.
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
    // The statistics stay empty until the read has finished. The check after the wait turns a read
    // that never ends into a failure here instead of in the caller.
    station().settleUntil([this] { return dialog_->statistics().has_value(); });
    EXPECT_TRUE(dialog_->statistics().has_value());
    return *dialog_;
  }

  std::unique_ptr<CopyingStatisticsDialog> dialog_;
};

TEST_F(CopyingStatisticsDialogTest, AnEmptyHistorySaysSoAndOffersOnlyClose) {
  CopyingStatisticsDialog& dialog = open();
  EXPECT_EQ(dialog.windowTitle(), "Copying statistics");
  EXPECT_TRUE(dialog.isModal());
  EXPECT_TRUE(dialog.status()->text().startsWith("No contacts stored yet"));
  // The sentence takes two lines where the reading one took one: the dialog
  // grows so that none is cut off.
  EXPECT_GE(dialog.status()->height(), dialog.status()->heightForWidth(dialog.status()->width()));
  // Both views are null without contacts, so code using them has to check first.
  EXPECT_EQ(dialog.heatMap(), nullptr);
  EXPECT_EQ(dialog.confusions(), nullptr);
  const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 1);
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(CopyingStatisticsDialogTest, ShowsEachCharacterColouredByItsErrorsAndTheTopConfusions) {
  storeContacts(station().database(), contactsWithKnownErrors());
  CopyingStatisticsDialog& dialog = open();
  // 6 of 35 is 17.14%, shown with one decimal.
  EXPECT_EQ(dialog.status()->text(), "5 contacts · 35 characters heard · 6 copied wrong (17.1%)");

  CharacterHeatMap* map = dialog.heatMap();
  ASSERT_NE(map, nullptr);
  // Checks the product, not the shape: the grid may be laid out anew as long as it keeps 40 cells.
  EXPECT_EQ(map->rowCount() * map->columnCount(), 40);
  QTableWidgetItem* b = map->cellOf(u'B');
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->text(), "B");
  EXPECT_EQ(b->toolTip(), "B: heard 4, copied wrong 3 (75.0%)");
  EXPECT_EQ(b->data(Qt::AccessibleDescriptionRole).toString(), "heard 4, copied wrong 3 (75.0%)");
  // A character never heard has no percentage, so its description is a sentence of its own and not
  // "heard 0".
  EXPECT_EQ(map->cellOf(u'Q')->data(Qt::AccessibleDescriptionRole).toString(), "not heard yet");
  EXPECT_EQ(map->cellOf(u'9')->text(), "9");

  const ColorScheme& colors = appTheme().colors;
  const auto background = [map](char16_t character) {
    return map->cellOf(character)->background().color();
  };
  EXPECT_EQ(background(u'B'), colors.error) << "75% is past the full scale";
  EXPECT_EQ(background(u'V'), colors.surfaceContainerHighest) << "heard, never wrong";
  EXPECT_EQ(background(u'Q'), colors.surfaceContainerLow) << "never heard";
  // Half the scale at 12.5% puts its end at 25%, which is why B at 75% above gets the plain error
  // colour.
  const QColor half = background(u'5');  // 12.5%: half the scale
  EXPECT_NE(half, colors.error);
  EXPECT_NE(half, colors.surfaceContainerHighest);
  // The colour is mixed linearly, so red lies midway between both ends; the tolerance of 1 takes
  // up the rounding to whole channel values.
  EXPECT_NEAR(half.red(), (colors.error.red() + colors.surfaceContainerHighest.red()) / 2.0, 1);

  QListWidget* confusions = dialog.confusions();
  ASSERT_NE(confusions, nullptr);
  QStringList texts;
  for (int row = 0; row < confusions->count(); ++row) texts.append(confusions->item(row)->text());
  // Ordered by count, then letters before digits. The pairs add up to 5 while 6 characters were
  // copied wrong: B has 3 errors, but just 2 of them appear as a pair.
  EXPECT_EQ(texts, (QStringList{"B → V   2×", "A → Z   1×", "Z → A   1×", "5 → 9   1×"}));
  EXPECT_EQ(confusions->item(0)->data(Qt::AccessibleTextRole).toString(), "B copied as V, 2 times");

  // The grid takes the keyboard first; Tab goes on to the list and to Close.
  EXPECT_TRUE(map->hasFocus());
  // The grid starts on its first cell, so one step to the right lands on B.
  QTest::keyClick(map, Qt::Key_Right);
  EXPECT_EQ(map->currentItem(), b);
  QTest::keyClick(map, Qt::Key_Tab);
  EXPECT_TRUE(confusions->hasFocus());
  QTest::keyClick(confusions, Qt::Key_Tab);
  auto* close = dialog.findChild<QPushButton*>(QStringLiteral("copyingClose"));
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->hasFocus());
  QTest::keyClick(close, Qt::Key_Space);
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
