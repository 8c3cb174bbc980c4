#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QSocketNotifier;

// Turns the system's requests to quit (SIGTERM, SIGINT, SIGHUP: logout,
// shutdown, Ctrl+C in a terminal) into a close request of the window, so that
// the exit flow runs as when the operator closes it. The signal handler only
// writes the signal's number to a pipe that the event loop watches; a second
// signal while the exit runs ends the process at once. One per process.
class QuitSignals : public QObject {
 public:
  explicit QuitSignals(QWidget* window);
  ~QuitSignals() override;

 private:
  void onSignal();

  QPointer<QWidget> window_;
  QSocketNotifier* notifier_ = nullptr;
};
