#pragma once

#include <memory>

#include "audio/audio_loader.h"
#include "audio/audio_player.h"
#include "callsign/callsign_loader.h"
#include "common/asset_store.h"
#include "db/app_database.h"
#include "dxcc/dxcc_manager.h"
#include "ui/main_app/main_app_cubit.h"

// The services every screen shares, created once for the application's life.
class AppServices {
 public:
  AppServices();

  AppDatabase& database() { return database_; }
  AssetStore& assets() { return assets_; }
  AudioLoader& audioLoader() { return audioLoader_; }
  AudioPlayer& audioPlayer() { return audioPlayer_; }
  CallsignLoader& callsignLoader() { return callsignLoader_; }
  DxccManager& dxccManager() { return dxccManager_; }

  // The start-up steps over these services and the platform.
  StartupSteps startupSteps();

 private:
  AppDatabase database_;
  DirectoryAssetStore assets_;
  AudioLoader audioLoader_;
  AudioPlayer audioPlayer_;
  CallsignLoader callsignLoader_;
  DxccManager dxccManager_;
};
