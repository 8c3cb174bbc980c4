#pragma once

#include <QWidget>
#include <memory>

#include "main_app/exit_flow.h"

class StationServices;
class MainPage;
class Scheduler;
class SettingsStore;
class Station;
class StorageAlerts;

// The surface shown once the application is ready. It builds the operator's
// station once, over the application's services, the sound output and the
// recordings folder, and holds it for the application's life; the main page
// works with it.
class HomePage : public QWidget {
 public:
  HomePage(StationServices& services, std::shared_ptr<SettingsStore> prefs, Scheduler& scheduler,
           QWidget* parent = nullptr);
  ~HomePage() override;

  SettingsStore& prefs() const { return *prefs_; }
  MainPage& mainPage() const { return *mainPage_; }
  // The exit's step that stops the station's run in progress.
  ExitCleanupStep runStopOnExit();

 private:
  std::shared_ptr<SettingsStore> prefs_;
  std::unique_ptr<Station> station_;
  MainPage* mainPage_;
  std::unique_ptr<StorageAlerts> storageAlerts_;
};
