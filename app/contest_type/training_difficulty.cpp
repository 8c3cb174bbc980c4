#include "contest_type/training_difficulty.h"

#include <array>

namespace {

struct DifficultyParameters {
  double playbackRate;
  double noiseBedLevel;
  double noiseBurstRate;
  double signalNoiseLevel;
  double qsbDepth;
  double qsbRateHz;
  int extraCallers;
  int pileupStaggerSamples;
};

// Indexed by TrainingDifficulty::Value.
constexpr std::array<DifficultyParameters, 3> kParameters = {{
    {1.0, 0.06, 0.0, 0.0, 0.0, 0.0, 0, 7200},
    {1.08, 0.22, 0.3, 0.04, 0.1, 0.5, 1, 7200},
    {1.18, 0.55, 0.7, 0.1, 0.22, 1.0, 2, 3600},
}};

}  // namespace

const QList<TrainingDifficulty>& TrainingDifficulty::values() {
  static const QList<TrainingDifficulty> all = {beginner, standard, advanced};
  return all;
}

TrainingDifficulty TrainingDifficulty::fromId(const std::optional<QString>& id) {
  if (id) {
    for (const TrainingDifficulty difficulty : values()) {
      if (difficulty.id() == *id) {
        return difficulty;
      }
    }
  }
  return standard;
}

QString TrainingDifficulty::id() const {
  switch (value_) {
    case beginner:
      return QStringLiteral("beginner");
    case standard:
      return QStringLiteral("standard");
    case advanced:
      return QStringLiteral("advanced");
  }
  return {};
}

QString TrainingDifficulty::label() const {
  switch (value_) {
    case beginner:
      return QStringLiteral("Beginner");
    case standard:
      return QStringLiteral("Standard");
    case advanced:
      return QStringLiteral("Advanced");
  }
  return {};
}

double TrainingDifficulty::playbackRate() const {
  return kParameters[value_].playbackRate;
}

double TrainingDifficulty::noiseBedLevel() const {
  return kParameters[value_].noiseBedLevel;
}

double TrainingDifficulty::noiseBurstRate() const {
  return kParameters[value_].noiseBurstRate;
}

double TrainingDifficulty::signalNoiseLevel() const {
  return kParameters[value_].signalNoiseLevel;
}

double TrainingDifficulty::qsbDepth() const {
  return kParameters[value_].qsbDepth;
}

double TrainingDifficulty::qsbRateHz() const {
  return kParameters[value_].qsbRateHz;
}

int TrainingDifficulty::extraCallers() const {
  return kParameters[value_].extraCallers;
}

int TrainingDifficulty::pileupStaggerSamples() const {
  return kParameters[value_].pileupStaggerSamples;
}
