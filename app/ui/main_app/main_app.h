#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "common/subscription.h"
#include "main_app/exit_flow.h"
#include "main_app/main_app_state.h"
#include "widgets/toast.h"

class AppServices;
class HomePage;
class MainAppCubit;
class QStackedLayout;
class SaveFileDialog;
class Scheduler;

// The warning toasts a finished start-up shows over the home page: one about
// the settings file, one about the history database and the callsign lookups.
QList<ToastMessage> startupWarningToasts(const AppReady& ready);

// The root view: the loading surface while the application starts, then the
// home page, or the start-up failure screen. Start-up warnings are shown as
// toasts over the home page.
class MainApp : public QWidget {
  Q_OBJECT

 public:
  // With `bootFailure` start-up has already failed (logging could not be set
  // up) and the failure screen shows at once.
  explicit MainApp(QWidget* parent = nullptr, std::optional<QString> bootFailure = std::nullopt);
  ~MainApp() override;

  AppServices& services() { return *services_; }
  // The exit's step that stops the home page's run in progress; empty before
  // the home page shows.
  ExitCleanupStep runStopOnExit() const;

 private:
  void show(const AppState& state);

  std::unique_ptr<AppServices> services_;
  std::unique_ptr<SaveFileDialog> saveDialog_;
  std::unique_ptr<MainAppCubit> cubit_;
  QStackedLayout* pages_;
  QPointer<HomePage> home_;
  Subscription stateSubscription_;
};
