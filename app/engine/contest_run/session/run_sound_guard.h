#pragma once

#include "common/subscription.h"

class ContestManager;
class SoundOutput;

// Keeps a run audible: the sound output watches its device while a run is on,
// and a run whose device is lost with no other to open stops, its review
// saved, with the end reason "sound_device_lost".
class RunSoundGuard {
 public:
  RunSoundGuard(ContestManager& manager, SoundOutput& output);
  ~RunSoundGuard();
  RunSoundGuard(const RunSoundGuard&) = delete;
  RunSoundGuard& operator=(const RunSoundGuard&) = delete;

 private:
  SoundOutput& output_;
  Subscription running_;
  Subscription events_;
};
