#include "main_app/quit_signals.h"

#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <QMetaObject>
#include <atomic>

#include "logging/app_logger.h"

namespace {

// How long a closing console or an ending session waits for the exit flow:
// the system ends the process when the handler returns.
constexpr DWORD kExitWaitMilliseconds = 5000;

std::atomic<QuitSignals*> receiver{nullptr};
std::atomic<bool> quitRequested{false};
std::atomic<DWORD> lastEvent{0};

QString eventName(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
      return QStringLiteral("CTRL_C");
    case CTRL_BREAK_EVENT:
      return QStringLiteral("CTRL_BREAK");
    case CTRL_CLOSE_EVENT:
      return QStringLiteral("CTRL_CLOSE");
    case CTRL_LOGOFF_EVENT:
      return QStringLiteral("CTRL_LOGOFF");
    case CTRL_SHUTDOWN_EVENT:
      return QStringLiteral("CTRL_SHUTDOWN");
    default:
      return QString::number(event);
  }
}

// Runs on a thread of its own that the system starts for the event.
BOOL WINAPI onConsoleEvent(DWORD event) {
  QuitSignals* target = receiver.load();
  // Asked again while the exit runs: the default handling ends the process.
  if (target == nullptr || quitRequested.exchange(true)) return FALSE;
  lastEvent.store(event);
  QMetaObject::invokeMethod(
      target, [target] { target->onSignal(); }, Qt::QueuedConnection);
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
    ::Sleep(kExitWaitMilliseconds);
  }
  return TRUE;
}

}  // namespace

QuitSignals::QuitSignals(QWidget* window) : QObject(window), window_(window) {
  receiver.store(this);
  if (!::SetConsoleCtrlHandler(onConsoleEvent, TRUE)) {
    log().warn(QStringLiteral("quit signals not handled"), QStringLiteral("exit"),
               QStringLiteral("SetConsoleCtrlHandler failed with %1").arg(::GetLastError()));
  }
}

QuitSignals::~QuitSignals() {
  ::SetConsoleCtrlHandler(onConsoleEvent, FALSE);
  receiver.store(nullptr);
}

void QuitSignals::onSignal() {
  log().info(QStringLiteral("quit signal received"), QStringLiteral("exit"),
             {{QStringLiteral("signal"), eventName(lastEvent.load())}});
  if (window_) window_->close();
}

#else

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "logging/app_logger.h"

namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

int quitPipe[2] = {-1, -1};
volatile std::sig_atomic_t quitRequested = 0;

void onQuitSignal(int signal) {
  if (quitRequested != 0) {
    // Asked again while the exit runs: end now, as the signal would have.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  quitRequested = 1;
  const int savedErrno = errno;
  const auto number = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(quitPipe[1], &number, 1);
  errno = savedErrno;
}

QString signalName(int signal) {
  switch (signal) {
    case SIGTERM:
      return QStringLiteral("SIGTERM");
    case SIGINT:
      return QStringLiteral("SIGINT");
    case SIGHUP:
      return QStringLiteral("SIGHUP");
    default:
      return QString::number(signal);
  }
}

}  // namespace

QuitSignals::QuitSignals(QWidget* window) : QObject(window), window_(window) {
  if (::pipe2(quitPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    log().warn(QStringLiteral("quit signals not handled"), QStringLiteral("exit"),
               QString::fromLocal8Bit(std::strerror(errno)));
    return;
  }
  notifier_ = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { onSignal(); });
  struct sigaction action {};
  action.sa_handler = onQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kQuitSignals) sigaction(signal, &action, nullptr);
}

QuitSignals::~QuitSignals() {
  for (int signal : kQuitSignals) std::signal(signal, SIG_DFL);
}

void QuitSignals::onSignal() {
  unsigned char number = 0;
  while (::read(quitPipe[0], &number, 1) == 1) {
    log().info(QStringLiteral("quit signal received"), QStringLiteral("exit"),
               {{QStringLiteral("signal"), signalName(number)}});
  }
  if (window_) window_->close();
}

#endif
