#include "contest_run/session/run_sound_guard.h"

#include "audio/sound_output.h"
#include "contest_run/session/contest_manager.h"

RunSoundGuard::RunSoundGuard(ContestManager& manager, SoundOutput& output)
    : output_(output),
      running_(manager.isContestRunningStream().subscribe(
          [&output](const bool& running) { output.setWatching(running); })),
      events_(output.subscribe([&manager](const SoundOutputEvent& event) {
        if (event.kind == SoundOutputEvent::Kind::lost && manager.isContestRunning()) {
          manager.stopContest(ContestManager::kSoundDeviceLost);
        }
      })) {}

RunSoundGuard::~RunSoundGuard() {
  output_.setWatching(false);
}
