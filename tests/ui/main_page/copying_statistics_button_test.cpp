/*
 * Checks the way from the main page to the copying statistics: the button, pressed by keyboard,
 * opens the dialog over the page, and the dialog reads the contacts stored beforehand.
 */
#include <QPushButton>

#include "copying_statistics/character_heat_map.h"
#include "copying_statistics/copying_statistics_dialog.h"
#include "model/training/copying_fixture.h"
#include "ui/main_page/main_page_fixture.h"

namespace {

TEST_F(MainPageTest, CopyingStatisticsOpensOverThePageWithTheStoredContacts) {
  storeContacts(station().database(), contactsWithKnownErrors());
  auto* button = page().findChild<QPushButton*>(QStringLiteral("copyingStatistics"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "Copying statistics");
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Space);

  auto* dialog = page().findChild<CopyingStatisticsDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
  // The dialog is visible before its data arrives; the heat map exists once the read is done, so
  // statistics() may be dereferenced after it.
  station().settleUntil([dialog] { return dialog->heatMap() != nullptr; });
  ASSERT_NE(dialog->heatMap(), nullptr);
  EXPECT_EQ(dialog->statistics()->contactCount(), 5);
}

}  // namespace
