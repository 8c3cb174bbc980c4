#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

#include "common/state_holder.h"
#include "db/database_bootstrap.h"
#include "main_app/main_app_state.h"
#include "settings_store/settings_store.h"

class BootTrace;

// The work of each start-up step; the real ones come from the application's
// services, tests give their own.
struct StartupSteps {
  // A device that cannot be opened fails only its step: the application goes
  // on without sound.
  std::function<QCoro::Task<>()> initAudio;
  std::function<QCoro::Task<SettingsStore::Opened>()> openSettings;
  std::function<QCoro::Task<>()> startWorkerPool;
  std::function<QCoro::Task<DatabaseBootstrap>()> prepareDatabase;
  std::function<QCoro::Task<>()> loadDxcc;
  std::function<QCoro::Task<>()> loadCallsigns;
};

// Brings the application up after logging: audio alongside, then settings,
// log verbosity, worker pool, database, DXCC table and callsign pool, each a
// numbered boot step. Ends in AppReady, or AppFailed when a step other than
// the DXCC table fails.
class MainAppCubit : public StateHolder<AppState> {
 public:
  static inline const QString kDxccWarning = QStringLiteral("Callsign lookups are unavailable.");

  MainAppCubit(StartupSteps steps, BootTrace& trace);

  // Emits AppReady or AppFailed exactly once.
  QCoro::Task<> load();

 private:
  QCoro::Task<SettingsStore::Opened> loadSteps(QStringList& warnings,
                                               std::optional<QString>& soundDeviceFailure);

  StartupSteps steps_;
  BootTrace& trace_;
};
