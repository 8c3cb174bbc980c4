#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "settings/app_settings.h"

class AppDatabase;
class ContestInputHandler;
class ContestManager;
class DxccManager;
class RunRecording;
class Scheduler;
class SoundOutput;

// The services the main page and its panels work with; the home page's
// station holds the run's for the application's life.
struct MainPageServices {
  AppSettings settings;
  ContestManager& manager;
  ContestInputHandler& input;
  DxccManager& dxccManager;
  AppDatabase& database;
  Scheduler& scheduler;
  // Opens the sound device if it is closed; why it cannot be opened.
  std::function<std::optional<QString>()> openSoundDevice;
  // The output device the operator chooses, whose changes the page tells;
  // none offers no choice.
  SoundOutput* soundOutput;
  // The station's recording of its runs, whose outcome the review tells;
  // none records nothing.
  RunRecording* recording = nullptr;
};
