#include "main.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <exception>
#include <optional>

#include "common/error_text.h"
#include "common/fire_and_forget.h"
#include "common/scheduler.h"
#include "logging/app_logger.h"
#include "logging/logging_bootstrap.h"
#include "ui/main_app/audio_boot.h"
#include "ui/main_app/main_app.h"
#include "ui/main_app/window_shell.h"

namespace {

// Logging comes first; then the window, hidden until its first frame, and the
// root view. When logging cannot be set up the root view opens on the failure
// screen instead of leaving a hidden window behind.
QCoro::Task<> startApplication(QPointer<QWidget> window) {
  std::optional<QString> bootFailure;
  try {
    co_await bootstrapLogging(Scheduler::real());
  } catch (...) {
    bootFailure = errorText(std::current_exception());
    log().fatal(QStringLiteral("startup failed"), bootFailure, std::nullopt,
                QStringLiteral("boot"));
  }
  if (!window) co_return;
  new WindowShell(window, deinitAudio, Scheduler::real());
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new MainApp(window, bootFailure));
}

}  // namespace

int runApp(QWidget* window, const QStringList& arguments) {
  Q_UNUSED(arguments);
  if (window == nullptr) {
    return 1;
  }
  qInstallMessageHandler(appZoneSpecification());
  fireAndForget(startApplication(window));
  return 0;
}
