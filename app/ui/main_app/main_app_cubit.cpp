#include "main_app/main_app_cubit.h"

#include <exception>

#include "common/error_text.h"
#include "logging/app_logger.h"
#include "logging/boot_trace.h"
#include "settings/app_settings.h"

namespace {

const QString kTag = QStringLiteral("boot");

}  // namespace

MainAppCubit::MainAppCubit(StartupSteps steps, BootTrace& trace)
    : StateHolder<AppState>(AppLoading{}), steps_(std::move(steps)), trace_(trace) {}

QCoro::Task<> MainAppCubit::load() {
  QStringList warnings;
  std::optional<QString> soundDeviceFailure;
  try {
    SettingsStore::Opened settings = co_await loadSteps(warnings, soundDeviceFailure);
    std::optional<QString> warning;
    if (!warnings.isEmpty()) warning = warnings.join(u'\n');
    emit(AppReady{std::move(settings.store), std::move(warning), std::move(settings.warning),
                  std::move(soundDeviceFailure)});
    log().info(QStringLiteral("application ready"), kTag);
  } catch (...) {
    const QString message = errorText(std::current_exception());
    log().fatal(QStringLiteral("startup failed"), kTag, message);
    emit(AppFailed{message});
  }
}

QCoro::Task<SettingsStore::Opened> MainAppCubit::loadSteps(
    QStringList& warnings, std::optional<QString>& soundDeviceFailure) {
  // Audio comes up alongside the other steps and is awaited last.
  QCoro::Task<> audio = trace_.step(QStringLiteral("soloud_init"), steps_.initAudio);

  SettingsStore::Opened opened =
      co_await trace_.step(QStringLiteral("prefs_ready"), steps_.openSettings);
  log().setVerbose(AppSettings(*opened.store).verboseLogging().get());

  co_await trace_.step(QStringLiteral("worker_pool_ready"), steps_.startWorkerPool);

  const DatabaseBootstrap database =
      co_await trace_.step(QStringLiteral("db_ready"), steps_.prepareDatabase);
  if (database.warning) warnings.append(*database.warning);

  bool dxccLoaded = true;
  try {
    co_await trace_.step(QStringLiteral("dxcc_loaded"), steps_.loadDxcc);
  } catch (...) {
    dxccLoaded = false;
  }
  if (!dxccLoaded) warnings.append(kDxccWarning);

  co_await trace_.step(QStringLiteral("callsign_loaded"), steps_.loadCallsigns);
  try {
    co_await std::move(audio);
  } catch (...) {
    soundDeviceFailure = errorText(std::current_exception());
  }
  co_return opened;
}
