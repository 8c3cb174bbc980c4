#include "main_app/app_services.h"

#include <qcoro/qcorofuture.h>

#include <QtConcurrent/QtConcurrentRun>

#include "common/dirs.h"
#include "db/database_opening.h"
#include "main_app/audio_boot.h"
#include "settings/app_settings.h"

namespace {

QCoro::Task<SettingsStore::Opened> openSettings() {
  const std::optional<QString> support = applicationSupportPath();
  if (!support) throw SettingsStoreError("the application-support folder is unknown");
  SettingsStore::Opened opened = co_await SettingsStore::open(*support + "/settings.json");
  // Values of the wrong shape are named, and the file as it was is kept.
  if (const std::optional<QString> unreadable = AppSettings(*opened.store).keepUnreadableAside()) {
    opened.warning = opened.warning ? *opened.warning + u'\n' + *unreadable : *unreadable;
  }
  co_return opened;
}

QCoro::Task<> startWorkerPool() {
  co_await QtConcurrent::run([] {});
}

// The location's warning lines, then those of opening the file.
QCoro::Task<DatabaseBootstrap> prepareDatabase(AppDatabase& database) {
  DatabaseBootstrap bootstrap = co_await ensureDatabaseReady();
  if (const std::optional<QString> opening = co_await openApplicationDatabase(database)) {
    bootstrap.warning = bootstrap.warning ? *bootstrap.warning + u'\n' + *opening : *opening;
  }
  co_return bootstrap;
}

}  // namespace

StartupSteps AppServices::startupSteps() {
  return {
      initAudio,
      openSettings,
      startWorkerPool,
      [this] { return prepareDatabase(database()); },
      [this] { return dxccManager().loadDxcc(); },
      [this] { return callsignLoader().loadCallsigns(); },
  };
}
