#pragma once

#include <QString>
#include <chrono>
#include <memory>

#include "audio/audio_loader.h"
#include "audio/audio_player.h"
#include "callsign/callsign_loader.h"
#include "common/asset_store.h"
#include "contest_run/session/run_services.h"
#include "db/app_database.h"
#include "dxcc/dxcc_manager.h"

class AudioEngine;
class Scheduler;

// The services a station shares for its whole life: the history database, the
// data folder's assets and what is loaded from them, and the audio player. The
// program builds them over its own folders and the sound device; the
// simulator, the tests and the benchmarks over files they choose, an engine
// they choose and their own clock.
class StationServices {
 public:
  // The installed data folder, the database in the application-support
  // folder, the sound device on the real clock.
  StationServices();
  StationServices(QString dataDirectory, QString databaseFile, std::unique_ptr<AudioEngine> engine,
                  Scheduler& scheduler,
                  std::chrono::milliseconds databaseBusyTimeout = AppDatabase::kDefaultBusyTimeout,
                  AssetReads assetReads = AssetReads::everyTime);
  StationServices(const StationServices&) = delete;
  StationServices& operator=(const StationServices&) = delete;

  AppDatabase& database() { return database_; }
  AssetStore& assets() { return assets_; }
  AudioLoader& audioLoader() { return audioLoader_; }
  AudioPlayer& audioPlayer() { return audioPlayer_; }
  CallsignLoader& callsignLoader() { return callsignLoader_; }
  DxccManager& dxccManager() { return dxccManager_; }

  // What a run needs of them, with the operator's settings and keyboard.
  RunServices runServices(AppSettings settings, ContestInputHandler& input, Scheduler& scheduler);

 private:
  AppDatabase database_;
  DirectoryAssetStore assets_;
  AudioLoader audioLoader_;
  AudioPlayer audioPlayer_;
  CallsignLoader callsignLoader_;
  DxccManager dxccManager_;
};
