#pragma once

#include "settings/app_settings.h"

class AppDatabase;
class AudioLoader;
class AudioPlayer;
class CallsignLoader;
class ContestInputHandler;
class DxccManager;
class Scheduler;

// The long-lived services a run uses and never owns: they outlive every run.
struct RunServices {
  AudioLoader& audioLoader;
  AudioPlayer& audioPlayer;
  AppSettings appSettings;
  AppDatabase& appDatabase;
  CallsignLoader& callsignLoader;
  DxccManager& dxccManager;
  ContestInputHandler& inputHandler;
  Scheduler& scheduler;
};
