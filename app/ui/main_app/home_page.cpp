#include "main_app/home_page.h"

#include <QVBoxLayout>
#include <optional>

#include "async/fire_and_forget.h"
#include "audio/sdl_audio_engine.h"
#include "common/dirs.h"
#include "contest_run/session/station.h"
#include "contest_run/session/station_services.h"
#include "main_app/audio_boot.h"
#include "main_app/storage_alerts.h"
#include "main_page/main_page.h"
#include "settings_store/settings_store.h"

namespace {

// The recordings folder in the application-support folder, recorded from
// the SDL device; none without that folder.
std::optional<RunRecordingPlace> recordingPlace() {
  const std::optional<QString> support = applicationSupportPath();
  if (!support) return std::nullopt;
  return RunRecordingPlace{*support + QStringLiteral("/recordings"), SdlAudioEngine::setRecorder};
}

// The run in progress ends with its review saved and the settings, the
// history with them, written out; then the contacts the database could not
// take are exported before the process ends.
QCoro::Task<> stopRunForExit(Station& station, StorageAlerts& alerts) {
  co_await station.stopForExit();
  co_await alerts.exportUnsaved();
}

}  // namespace

HomePage::HomePage(StationServices& services, std::shared_ptr<SettingsStore> prefs,
                   Scheduler& scheduler, QWidget* parent)
    : QWidget(parent),
      prefs_(std::move(prefs)),
      station_(std::make_unique<Station>(services, *prefs_, scheduler,
                                         StationOptions{&soundOutput(), recordingPlace()})) {
  setObjectName(QStringLiteral("homePage"));
  setAutoFillBackground(true);
  fireAndForget(station_->recoverInterruptedRun());
  mainPage_ = new MainPage(
      {AppSettings(*prefs_), station_->manager(), station_->input(), services.dxccManager(),
       services.database(), scheduler, reopenAudio, &soundOutput(), station_->recording()},
      this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(mainPage_);
  storageAlerts_ = std::make_unique<StorageAlerts>(this, *prefs_, services.database(),
                                                   station_->manager(), scheduler);
}

// The page's panels let go of the station before it goes.
HomePage::~HomePage() {
  storageAlerts_.reset();
  delete mainPage_;
}

ExitCleanupStep HomePage::runStopOnExit() {
  return [station = station_.get(), alerts = storageAlerts_.get()] {
    return stopRunForExit(*station, *alerts);
  };
}
