#include "main_app/main.h"

#include <QDBusConnection>
#include <QMessageBox>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <exception>
#include <optional>

#include "async/fire_and_forget.h"
#include "common/asset_store.h"
#include "common/error_text.h"
#include "common/instance_lock.h"
#include "common/scheduler.h"
#include "crash/error_handling.h"
#include "logging/app_logger.h"
#include "logging/console_log_output.h"
#include "logging/logging_bootstrap.h"
#include "main_app/audio_boot.h"
#include "main_app/main_app.h"
#include "main_app/quit_signals.h"
#include "main_app/window_shell.h"
#include "theme/app_theme.h"
#include "theme/desktop_appearance.h"
#include "theme/monospace_font.h"

namespace {

// Light or dark as VOXTRAIL_COLOR_SCHEME says, else as the desktop prefers;
// and the monospace font. A missing font leaves the fields in a fallback
// monospace font.
QCoro::Task<> setUpAppearance() {
  constexpr std::chrono::milliseconds kPortalTimeout(500);
  const std::optional<Brightness> chosen =
      brightnessFromOverride(qEnvironmentVariable("VOXTRAIL_COLOR_SCHEME"));
  const Brightness brightness =
      chosen ? *chosen : desktopBrightness(QDBusConnection::sessionBus(), kPortalTimeout);
  applyAppTheme(brightness);
  log().info(QStringLiteral("theme applied"), QStringLiteral("boot"),
             {{QStringLiteral("brightness"),
               brightness == Brightness::dark ? QStringLiteral("dark") : QStringLiteral("light")}});
  DirectoryAssetStore assets(DirectoryAssetStore::defaultDataDirectory());
  try {
    co_await registerMonospaceFont(assets);
  } catch (...) {
    log().warn(QStringLiteral("font registration failed"), QStringLiteral("boot"),
               errorText(std::current_exception()));
  }
}

// Logging comes first; then the window, hidden until its first frame, and the
// root view. When logging cannot be set up the root view opens on the failure
// screen instead of leaving a hidden window behind.
QCoro::Task<> startApplication(QPointer<QWidget> window) {
  std::optional<QString> bootFailure;
  try {
    co_await bootstrapLogging(Scheduler::real());
  } catch (...) {
    bootFailure = errorText(std::current_exception());
    log().fatal(QStringLiteral("startup failed"), QStringLiteral("boot"), bootFailure);
  }
  co_await setUpAppearance();
  if (!window) co_return;
  auto* shell = new WindowShell(window, deinitAudio, Scheduler::real());
  new QuitSignals(window);
  co_await initErrorHandling(window);
  if (!window) co_return;
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* root = new MainApp(window, bootFailure);
  layout->addWidget(root);
  // The exit stops the run of the station the root view's home page holds.
  shell->setRunStop([root = QPointer<MainApp>(root)] {
    return root ? root->runStopOnExit() : ExitCleanupStep();
  });
}

// Said on standard error and in a message box the user has to dismiss.
void tellAlreadyRunning() {
  const QString sentence = QStringLiteral(
      "Voxtrail is already running: switch to its window, or close it before "
      "starting Voxtrail again.");
  printToStandardError(QStringLiteral("voxtrail: ") + sentence);
  QMessageBox box(QMessageBox::Information, QStringLiteral("Voxtrail"), sentence, QMessageBox::Ok);
  box.exec();
}

}  // namespace

int runApp(QWidget* window, const QStringList& arguments) {
  Q_UNUSED(arguments);
  if (window == nullptr) {
    printToStandardError(QStringLiteral("voxtrail: the logic was given no window to start in"));
    return 1;
  }
  // Before anything is written: a second process must leave every file alone.
  if (lockDataFolder() == InstanceLock::heldByAnotherProcess) {
    tellAlreadyRunning();
    return 1;
  }
  qInstallMessageHandler(appQtMessageHandler());
  fireAndForget(startApplication(window));
  return 0;
}
