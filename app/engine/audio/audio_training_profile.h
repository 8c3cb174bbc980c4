#pragma once

#include <QtGlobal>

#include "run_data/training_difficulty.h"

// What the callers' audio of one run depends on: its difficulty, the
// operator's volume setting and the run's audio seed.
struct AudioTrainingProfile {
  TrainingDifficulty difficulty = TrainingDifficulty::standard;
  double volume = 1.0;
  qint64 audioSeed = 0;

  static AudioTrainingProfile fromDifficulty(TrainingDifficulty difficulty, double volume,
                                             qint64 audioSeed) {
    return {difficulty, volume, audioSeed};
  }

  friend bool operator==(const AudioTrainingProfile&, const AudioTrainingProfile&) = default;
};
