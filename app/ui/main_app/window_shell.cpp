#include "main_app/window_shell.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

#include "async/fire_and_forget.h"
#include "logging/app_logger.h"

namespace {

const QString kExitTag = QStringLiteral("exit");

// Resumes nobody: the exit hang of the test hook.
struct Never {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const noexcept {}
  void await_resume() const noexcept {}
};

}  // namespace

void forceExit() {
  log().warn(QStringLiteral("exit fallback fired"), kExitTag);
  log().flush();
  // Ended by the system, at once: no thread that hangs can hold it up.
#ifdef _WIN32
  ::TerminateProcess(::GetCurrentProcess(), 0);
#else
  ::kill(::getpid(), SIGKILL);
#endif
  std::_Exit(0);
}

WindowShell::WindowShell(QWidget* window, ExitCleanupStep deinitAudio, Scheduler& scheduler)
    : QObject(window),
      window_(window),
      deinitAudio_(std::move(deinitAudio)),
      scheduler_(scheduler) {
  window->installEventFilter(this);
  // Until the first frame: the content covers the window, so the window
  // itself may never be painted; any widget of it being painted is the sign.
  QCoreApplication::instance()->installEventFilter(this);
  window->setWindowOpacity(0);
  window->show();
  scheduleTestWindowClose();
}

bool WindowShell::eventFilter(QObject* watched, QEvent* event) {
  if (!revealed_ && event->type() == QEvent::Paint && isPartOfTheWindow(watched)) {
    // A window's widgets are painted together and then flushed to the screen;
    // a queued call runs after that first frame.
    revealed_ = true;
    QCoreApplication::instance()->removeEventFilter(this);
    QMetaObject::invokeMethod(
        this, [this] { revealWindow(); }, Qt::QueuedConnection);
    return false;
  }
  if (watched != window_) return false;
  if (event->type() == QEvent::Close && !exitApproved_) {
    event->ignore();
    if (!exitRequested_) {
      exitRequested_ = true;
      fireAndForget(handleExitRequest());
    }
    return true;
  }
  return false;
}

bool WindowShell::isPartOfTheWindow(QObject* object) const {
  const auto* widget = qobject_cast<QWidget*>(object);
  return widget != nullptr && window_ && widget->window() == window_;
}

void WindowShell::revealWindow() {
  if (!window_) return;
  window_->setMinimumSize(1024, 650);
  window_->resize(1280, 720);
  if (const QScreen* screen = window_->screen()) {
    QRect frame = window_->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window_->move(frame.topLeft());
  }
  window_->setWindowOpacity(1);
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void WindowShell::scheduleTestWindowClose() {
  bool ok = false;
  const qint64 seconds = qEnvironmentVariable("VOXTRAIL_TEST_CLOSE_WINDOW_AFTER").toLongLong(&ok);
  if (!ok) return;
  testClose_ = scheduler_.singleShot(std::chrono::seconds(seconds), [this] {
    log().warn(QStringLiteral("closing window by test hook"), kExitTag);
    if (!window_) {
      log().warn(QStringLiteral("test window close failed"), kExitTag);
      return;
    }
    window_->close();
  });
}

QCoro::Task<> WindowShell::handleExitRequest() {
  forcedExit_ = scheduler_.singleShot(kForcedExitDelay, [] { forceExit(); });
  if (qgetenv("VOXTRAIL_TEST_EXIT_HANG") == "1") co_await Never{};
  log().info(QStringLiteral("exit requested"), kExitTag);
  const ExitCleanupStep stopRun = runStop_ ? runStop_() : ExitCleanupStep();
  co_await runBoundedExitCleanup(
      stopRun, deinitAudio_,
      [](const QString& name, const QString& error) {
        log().warn(name + QStringLiteral(" failed"), kExitTag, error);
      },
      scheduler_);
  exitApproved_ = true;
  // Queued: the clean-up may have finished inside the close request that
  // started it, and a window does not close again while it is closing.
  if (window_) QMetaObject::invokeMethod(window_, &QWidget::close, Qt::QueuedConnection);
}
