#include "ui/main_app/app_services.h"

#include <qcoro/qcorofuture.h>

#include <QtConcurrent/QtConcurrentRun>

#include "common/dirs.h"
#include "ui/main_app/audio_boot.h"

namespace {

QCoro::Task<SettingsStore::Opened> openSettings() {
  const std::optional<QString> support = applicationSupportPath();
  if (!support) throw SettingsStoreError("the application-support folder is unknown");
  SettingsStore::Opened opened = co_await SettingsStore::open(*support + "/settings.json");
  co_return opened;
}

QCoro::Task<> startWorkerPool() {
  co_await QtConcurrent::run([] {});
}

}  // namespace

AppServices::AppServices()
    : assets_(DirectoryAssetStore::defaultDataDirectory()),
      audioLoader_(assets_),
      callsignLoader_(assets_),
      dxccManager_(database_) {}

StartupSteps AppServices::startupSteps() {
  return {
      initAudio,
      openSettings,
      startWorkerPool,
      [] { return ensureDatabaseReady(); },
      [this] { return dxccManager_.loadDxcc(); },
      [this] { return callsignLoader_.loadCallsigns(); },
  };
}
