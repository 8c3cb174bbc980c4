#include "main_app/home_page.h"

#include <QVBoxLayout>

#include "contest_run/session/contest_input_handler.h"
#include "contest_run/session/contest_manager.h"
#include "contest_run/session/station_services.h"
#include "main_app/audio_boot.h"
#include "main_app/exit_flow.h"
#include "main_app/storage_alerts.h"
#include "main_page/main_page.h"
#include "settings_store/settings_store.h"

namespace {

// The run in progress ends with its review saved, the contacts the database
// could not take are exported, and the settings, the history with them,
// reach the file before the process ends.
QCoro::Task<> stopRunForExit(ContestManager& manager, SettingsStore& prefs, StorageAlerts& alerts) {
  co_await manager.stopContestAndSaveReview();
  co_await alerts.exportUnsaved();
  co_await prefs.flush();
}

}  // namespace

HomePage::HomePage(StationServices& services, std::shared_ptr<SettingsStore> prefs,
                   Scheduler& scheduler, QWidget* parent)
    : QWidget(parent),
      prefs_(std::move(prefs)),
      input_(std::make_unique<ContestInputHandler>()),
      manager_(std::make_unique<ContestManager>(
          services.runServices(AppSettings(*prefs_), *input_, scheduler))) {
  setObjectName(QStringLiteral("homePage"));
  setAutoFillBackground(true);
  mainPage_ = new MainPage({AppSettings(*prefs_), *manager_, *input_, services.dxccManager(),
                            services.database(), scheduler, reopenAudio, &soundOutput()},
                           this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(mainPage_);
  storageAlerts_ =
      std::make_unique<StorageAlerts>(this, *prefs_, services.database(), *manager_, scheduler);
  runStopOnExit() = [manager = manager_.get(), prefs = prefs_.get(),
                     alerts = storageAlerts_.get()] {
    return stopRunForExit(*manager, *prefs, *alerts);
  };
}

// The page's panels let go of the run services before these go.
HomePage::~HomePage() {
  runStopOnExit() = nullptr;
  storageAlerts_.reset();
  delete mainPage_;
}
