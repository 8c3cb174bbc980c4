#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "common/scheduler.h"
#include "main_app/exit_flow.h"

// The program's behaviour around its one window: hidden until its first frame
// and then shown at 1280 × 720, centred; closed by a test hook when
// VOXTRAIL_TEST_CLOSE_WINDOW_AFTER asks; and a close request answered only
// after the exit clean-up, or by ending the process 5 s after the request.
class WindowShell : public QObject {
 public:
  static constexpr Milliseconds kForcedExitDelay{5000};
  // Asked when the exit starts for the step that stops the run in progress;
  // an empty step when there is no station to stop.
  using RunStopSource = std::function<ExitCleanupStep()>;

  // Makes the window invisible but shown, so that it draws its first frame.
  WindowShell(QWidget* window, ExitCleanupStep deinitAudio, Scheduler& scheduler);

  // Where the exit finds the run to stop: the owner of the station, once it
  // exists. Without one the exit has no run to stop.
  void setRunStop(RunStopSource runStop) { runStop_ = std::move(runStop); }

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool isPartOfTheWindow(QObject* object) const;
  void revealWindow();
  void scheduleTestWindowClose();
  QCoro::Task<> handleExitRequest();

  QPointer<QWidget> window_;
  ExitCleanupStep deinitAudio_;
  RunStopSource runStop_;
  Scheduler& scheduler_;
  bool revealed_ = false;
  bool exitRequested_ = false;
  bool exitApproved_ = false;
  ScheduledTimer testClose_;
  ScheduledTimer forcedExit_;
};

// Logs "exit fallback fired" and ends the process at once.
[[noreturn]] void forceExit();
