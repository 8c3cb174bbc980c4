#include "main_app/window_shell.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QVBoxLayout>

#include "common/virtual_scheduler.h"
#include "support/wait_until.h"

TEST(WindowShell, AWindowCoveredByItsContentIsRevealedAfterItsFirstFrame) {
  VirtualScheduler scheduler;
  QWidget window;
  window.resize(640, 400);
  // Opaque content over the whole window: the window itself is never painted.
  auto* content = new QWidget(&window);
  content->setAutoFillBackground(true);
  (new QVBoxLayout(&window))->setContentsMargins(0, 0, 0, 0);
  window.layout()->addWidget(content);
  bool contentPainted = false;
  struct PaintSpy : QObject {
    bool& painted;
    explicit PaintSpy(bool& flag) : painted(flag) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) painted = true;
      return false;
    }
  } spy(contentPainted);
  content->installEventFilter(&spy);

  new WindowShell(
      &window, []() -> QCoro::Task<> { co_return; }, scheduler);
  EXPECT_EQ(window.windowOpacity(), 0.0);
  EXPECT_TRUE(window.isVisible()) << "shown, so that it draws its first frame";

  ASSERT_TRUE(waitUntil([&] { return window.windowOpacity() == 1.0; }));
  EXPECT_TRUE(contentPainted) << "revealed after the content was drawn";
  EXPECT_EQ(window.minimumSize(), QSize(1024, 650));
  EXPECT_EQ(window.size(), QSize(1280, 720));
  // Within the few pixels of this platform's window frame.
  const QPoint offCentre =
      window.frameGeometry().center() - window.screen()->availableGeometry().center();
  EXPECT_LE(offCentre.manhattanLength(), 4) << offCentre.x() << "," << offCentre.y();
}

TEST(WindowShell, ACloseRequestStopsTheRunItsOwnerGivesAtThatMomentThenTheAudioThenCloses) {
  VirtualScheduler scheduler;
  QWidget window;
  QStringList steps;
  auto* shell = new WindowShell(
      &window,
      [&steps]() -> QCoro::Task<> {
        steps.append(QStringLiteral("audio deinit"));
        co_return;
      },
      scheduler);
  int asked = 0;
  shell->setRunStop([&asked, &steps]() -> ExitCleanupStep {
    ++asked;
    return [&steps]() -> QCoro::Task<> {
      steps.append(QStringLiteral("run stop"));
      co_return;
    };
  });
  ASSERT_TRUE(window.isVisible());
  EXPECT_EQ(asked, 0) << "the owner is asked when the exit starts, not before";

  window.close();
  ASSERT_TRUE(waitUntil([&] { return !window.isVisible(); }));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(steps, (QStringList{"run stop", "audio deinit"}));
}
