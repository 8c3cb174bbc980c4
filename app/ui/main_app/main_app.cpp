#include "main_app/main_app.h"

#include <QGridLayout>
#include <QPointer>
#include <QStackedLayout>

#include "async/fire_and_forget.h"
#include "crash/error_handling.h"
#include "crash/test_crash.h"
#include "logging/boot_trace.h"
#include "main_app/app_services.h"
#include "main_app/home_page.h"
#include "main_app/loading_surface.h"
#include "main_app/main_app_cubit.h"
#include "main_app/startup_failure.h"
#include "widgets/save_file_dialog.h"
#include "widgets/sound_device_text.h"
#include "widgets/toast.h"

QList<ToastMessage> startupWarningToasts(const AppReady& ready) {
  constexpr Milliseconds kDisplayTime(10'000);
  QList<ToastMessage> toasts;
  if (ready.soundDeviceFailure) toasts.append(noSoundDeviceToast(*ready.soundDeviceFailure));
  if (ready.settingsWarning) {
    toasts.append(
        {ToastKind::warning, QStringLiteral("Settings"), *ready.settingsWarning, kDisplayTime});
  }
  if (ready.startupWarning) {
    toasts.append({ToastKind::warning, QStringLiteral("History database"), *ready.startupWarning,
                   kDisplayTime});
  }
  return toasts;
}

MainApp::MainApp(QWidget* parent, std::optional<QString> bootFailure)
    : QWidget(parent),
      services_(std::make_unique<AppServices>()),
      saveDialog_(std::make_unique<QtSaveFileDialog>(this)),
      cubit_(std::make_unique<MainAppCubit>(services_->startupSteps(), boot())),
      pages_(new QStackedLayout(this)) {
  setAutoFillBackground(true);

  pages_->addWidget(new LoadingSurface(this));
  stateSubscription_ = cubit_->listen([this](const AppState& state) { show(state); });
  if (bootFailure) {
    cubit_->emit(AppFailed{*bootFailure});
  } else {
    fireAndForget(cubit_->load());
  }
}

MainApp::~MainApp() = default;

ExitCleanupStep MainApp::runStopOnExit() const {
  return home_ ? home_->runStopOnExit() : ExitCleanupStep();
}

void MainApp::show(const AppState& state) {
  QWidget* page = nullptr;
  if (const auto* ready = std::get_if<AppReady>(&state)) {
    home_ = new HomePage(*services_, ready->prefs, Scheduler::real(), this);
    page = home_;
    // After the home page's first frame.
    const QPointer<QWidget> home = page;
    QMetaObject::invokeMethod(
        this,
        [home, toasts = startupWarningToasts(*ready)] {
          if (!home) return;
          for (const ToastMessage& toast : toasts) showToast(home, toast);
          showUnseenCrashRecord();
          crashIfTestAsks();
        },
        Qt::QueuedConnection);
  } else if (const auto* failed = std::get_if<AppFailed>(&state)) {
    page = new StartupFailure(failed->message, *saveDialog_, this);
  }
  if (page == nullptr) return;
  pages_->addWidget(page);
  pages_->setCurrentWidget(page);
}
