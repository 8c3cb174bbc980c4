#include "ui/main_app/main_app.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>

#include "main.h"

TEST(MainApp, AFailedBootOpensOnTheFailureScreen) {
  QWidget window;
  auto* root = new MainApp(&window, QStringLiteral("cannot create the log folder"));
  auto* pages = root->findChild<QStackedLayout*>();
  ASSERT_NE(pages, nullptr);
  QWidget* shown = pages->currentWidget();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->objectName(), "startupFailure");
  EXPECT_EQ(shown->findChild<QLabel*>("failureHeading")->text(), "Voxtrail failed to start");
  EXPECT_EQ(shown->findChild<QLabel*>("failureMessage")->text(), "cannot create the log folder");
  EXPECT_EQ(shown->findChild<QPushButton*>("copyDiagnostics")->text(), "Copy diagnostics");
  EXPECT_EQ(shown->findChild<QPushButton*>("exportLogs")->text(), "Export logs");
}

TEST(RunApp, RefusesAMissingWindow) {
  EXPECT_NE(runApp(nullptr, {}), 0);
}
