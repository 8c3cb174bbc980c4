#pragma once

#include <gtest/gtest.h>

#include <QProcess>

#include "host/program_home.h"
#include "host/virtual_display.h"

inline const QString kTitle = QStringLiteral("Voxtrail");

inline QString describe(const std::optional<XWindowState>& state) {
  if (!state) return QStringLiteral("no window");
  return QStringLiteral("viewable=%1 geometry=%2,%3 %4x%5 opacity=%6 minimum=%7x%8")
      .arg(state->viewable ? QStringLiteral("yes") : QStringLiteral("no"))
      .arg(state->geometry.x())
      .arg(state->geometry.y())
      .arg(state->geometry.width())
      .arg(state->geometry.height())
      .arg(state->opacity ? QString::number(*state->opacity, 16) : QStringLiteral("absent"))
      .arg(state->minimumSize.width())
      .arg(state->minimumSize.height());
}

// The real program on an X server of the test's own (the xcb platform), its
// windows read back from the server the way a desktop sees them.
class RealDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(display_.isOpen()) << display_.error().toStdString(); }

  // Starts `executable` (the program as built, unless told) on this display.
  void start(QProcess& program, const QList<std::pair<QString, QString>>& extra = {},
             const QString& executable = kVoxtrailProgram) {
    QList<std::pair<QString, QString>> settings = {{"QT_QPA_PLATFORM", "xcb"},
                                                   {"DISPLAY", display_.name()}};
    settings.append(extra);
    program.setProcessEnvironment(home_.environment(settings));
    program.start(executable, {});
    ASSERT_TRUE(program.waitForStarted(10'000));
  }

  // Waits until the program's main window is shown as a user sees it: mapped,
  // fully opaque, 1280 × 720 with the minimum size 1024 × 650, centred on the
  // screen. Returns it, or fails describing the last state seen.
  std::optional<XWindowState> awaitRevealedWindow(QProcess& program) {
    std::optional<XWindowState> last;
    const bool revealed = pollWhileRunning(
        program,
        [&] {
          if (auto seen = viewableWindow(display_, program.processId(), kTitle)) last = seen;
          return last && last->fullyOpaque() && last->minimumSize == QSize(1024, 650) &&
                 last->geometry == QRect(QPoint(320, 180), QSize(1280, 720));
        },
        30'000);
    EXPECT_TRUE(revealed) << "last seen: " << describe(last).toStdString();
    return revealed ? last : std::nullopt;
  }

  VirtualDisplay display_;
  ProgramHome home_;
};
