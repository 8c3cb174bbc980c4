/*
 * Checks what the user is told when the start goes wrong. A boot error given to the root widget
 * leads straight to the failure screen, while a start that succeeded with problems is turned into
 * a list of toasts. The list is computed from the ready state alone, so the tests build that state
 * by hand, with no preferences, and need no window for it.
 */
#include "main_app/main_app.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>

#include "main_app/main.h"

TEST(MainApp, AFailedBootOpensOnTheFailureScreen) {
  QWidget window;
  // The window is passed as parent and deletes the root widget when it goes out of scope, so there
  // is no delete here.
  auto* root = new MainApp(&window, QStringLiteral("cannot create the log folder"));
  auto* pages = root->findChild<QStackedLayout*>();
  ASSERT_NE(pages, nullptr);
  // Asks for the page in front, as a failure page that merely exists in the stack would not help
  // the user.
  QWidget* shown = pages->currentWidget();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->objectName(), "startupFailure");
  EXPECT_EQ(shown->findChild<QLabel*>("failureHeading")->text(), "Voxtrail failed to start");
  EXPECT_EQ(shown->findChild<QLabel*>("failureMessage")->text(), "cannot create the log folder");
  EXPECT_EQ(shown->findChild<QPushButton*>("copyDiagnostics")->text(), "Copy diagnostics");
  EXPECT_EQ(shown->findChild<QPushButton*>("exportLogs")->text(), "Export logs");
}

TEST(MainApp, SettingsAndHistoryWarningsEachHaveTheirOwnToastTitle) {
  AppReady ready{nullptr, QStringLiteral("History is unavailable: database is locked"),
                 QStringLiteral("The settings file could not be read and was kept as x."),
                 std::nullopt};
  const QList<ToastMessage> toasts = startupWarningToasts(ready);
  ASSERT_EQ(toasts.size(), 2);
  // Settings come first although the state lists the history warning before them; the order of the
  // toasts is a choice of its own.
  EXPECT_EQ(toasts[0].title, "Settings");
  EXPECT_EQ(toasts[0].description, *ready.settingsWarning);
  EXPECT_EQ(toasts[1].title, "History database");
  EXPECT_EQ(toasts[1].description, *ready.startupWarning);
  for (const ToastMessage& toast : toasts) {
    EXPECT_EQ(toast.kind, ToastKind::warning);
    EXPECT_EQ(toast.displayTime, Milliseconds(10'000));
  }

  // A missing warning yields no toast at all, not one with an empty text.
  ready.settingsWarning.reset();
  ASSERT_EQ(startupWarningToasts(ready).size(), 1);
  EXPECT_EQ(startupWarningToasts(ready).first().title, "History database");
}

TEST(MainApp, ASoundDeviceThatCannotBeOpenedIsToldFirstUntilDismissed) {
  AppReady ready{nullptr, QStringLiteral("History is unavailable: database is locked"),
                 std::nullopt, QStringLiteral("no audio device could be opened: no driver")};
  const QList<ToastMessage> toasts = startupWarningToasts(ready);
  ASSERT_EQ(toasts.size(), 2);
  EXPECT_EQ(toasts[0].title, "No sound device: callers cannot be heard");
  EXPECT_EQ(toasts[0].description, *ready.soundDeviceFailure);
  EXPECT_EQ(toasts[0].kind, ToastKind::error);
  // Without sound the program is of little use, so this toast waits for the user; the history
  // warning behind it still goes away by itself.
  EXPECT_TRUE(toasts[0].untilDismissed);
  EXPECT_FALSE(toasts[1].untilDismissed);
}

TEST(RunApp, RefusesAMissingWindow) {
  // A null window ends in a non-zero exit code, not in a crash.
  EXPECT_NE(runApp(nullptr, {}), 0);
}
