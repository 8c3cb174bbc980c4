#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QSocketNotifier;

// Turns the system's requests to quit (SIGTERM, SIGINT, SIGHUP: logout,
// shutdown, Ctrl+C in a terminal; on Windows the console's Ctrl+C, Ctrl+Break,
// close, logoff and shutdown events) into a close request of the window, so
// that the exit flow runs as when the operator closes it. The signal handler
// only writes the signal's number to a pipe that the event loop watches (on
// Windows the handler's own thread posts the request to the event loop); a
// second signal while the exit runs ends the process at once. One per process.
class QuitSignals : public QObject {
 public:
  explicit QuitSignals(QWidget* window);
  ~QuitSignals() override;

  // Logs the request and closes the window; on the window's thread.
  void onSignal();

 private:
  QPointer<QWidget> window_;
  QSocketNotifier* notifier_ = nullptr;
};
