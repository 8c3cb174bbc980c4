#pragma once

#include <QWidget>
#include <memory>

class StationServices;
class ContestInputHandler;
class ContestManager;
class MainPage;
class Scheduler;
class SettingsStore;
class StorageAlerts;

// The surface shown once the application is ready. It creates the services of
// the training runs once, over the application's, and holds them for the
// application's life; the main page works with them.
class HomePage : public QWidget {
 public:
  HomePage(StationServices& services, std::shared_ptr<SettingsStore> prefs, Scheduler& scheduler,
           QWidget* parent = nullptr);
  ~HomePage() override;

  SettingsStore& prefs() const { return *prefs_; }
  MainPage& mainPage() const { return *mainPage_; }

 private:
  std::shared_ptr<SettingsStore> prefs_;
  std::unique_ptr<ContestInputHandler> input_;
  std::unique_ptr<ContestManager> manager_;
  MainPage* mainPage_;
  std::unique_ptr<StorageAlerts> storageAlerts_;
};
