#include "ui/main_app/main_app.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "main.h"
#include "ui/common/circular_progress_indicator.h"

TEST(RunApp, InstallsTheLoadingViewIntoTheWindow) {
  QWidget window;
  ASSERT_EQ(runApp(&window, {QStringLiteral("--ignored")}), 0);
  auto* root = window.findChild<MainApp*>();
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root->findChild<CircularProgressIndicator*>(QStringLiteral("loadingIndicator")),
            nullptr);
}

TEST(RunApp, RefusesAMissingWindow) {
  EXPECT_NE(runApp(nullptr, {}), 0);
}
