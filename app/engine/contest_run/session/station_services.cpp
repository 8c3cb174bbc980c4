#include "contest_run/session/station_services.h"

#include "audio/audio_engine.h"

StationServices::StationServices()
    : assets_(DirectoryAssetStore::defaultDataDirectory()),
      audioLoader_(assets_),
      callsignLoader_(assets_),
      dxccManager_(database_) {}

StationServices::StationServices(QString dataDirectory, QString databaseFile,
                                 std::unique_ptr<AudioEngine> engine, Scheduler& scheduler,
                                 std::chrono::milliseconds databaseBusyTimeout,
                                 AssetReads assetReads)
    : database_(AppDatabase::fileAt(std::move(databaseFile)), databaseBusyTimeout, scheduler),
      assets_(std::move(dataDirectory), assetReads),
      audioLoader_(assets_),
      audioPlayer_(std::move(engine), scheduler),
      callsignLoader_(assets_),
      dxccManager_(database_) {}

RunServices StationServices::runServices(AppSettings settings, ContestInputHandler& input,
                                         Scheduler& scheduler) {
  return RunServices{audioLoader_, audioPlayer_,    std::move(settings),
                     database_,    callsignLoader_, dxccManager_,
                     input,        scheduler};
}
