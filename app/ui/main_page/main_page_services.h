#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "settings/app_settings.h"

class AppDatabase;
class ContestInputHandler;
class ContestManager;
class DxccManager;
class Scheduler;
class SoundOutput;

// The services the main page and its panels work with; the home page creates
// the run's and holds them for the application's life.
struct MainPageServices {
  AppSettings settings;
  ContestManager& manager;
  ContestInputHandler& input;
  DxccManager& dxccManager;
  AppDatabase& database;
  Scheduler& scheduler;
  // Opens the sound device if it is closed; why it cannot be opened.
  std::function<std::optional<QString>()> openSoundDevice;
  // The output device the operator chooses and the page watches during a
  // run; none offers no choice and watches nothing.
  SoundOutput* soundOutput;
};
