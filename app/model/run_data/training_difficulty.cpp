#include "run_data/training_difficulty.h"

#include <array>

#include "common/enum_table.h"

namespace {

constexpr EnumTable<TrainingDifficulty::Value, std::u16string_view, 3> kDifficulties({{
    {TrainingDifficulty::beginner, u"beginner", u"Beginner"},
    {TrainingDifficulty::standard, u"standard", u"Standard"},
    {TrainingDifficulty::advanced, u"advanced", u"Advanced"},
}});
static_assert(kDifficulties.listsEveryValueInOrder());

struct DifficultyParameters {
  double playbackRate;
  double noiseBedLevel;
  double noiseBurstRate;
  double signalNoiseLevel;
  double qsbDepth;
  double qsbRateHz;
  double meanPileSize;
  int pileupStaggerSamples;
};

// Indexed by TrainingDifficulty::Value.
constexpr std::array<DifficultyParameters, 3> kParameters = {{
    {1.0, 0.06, 0.0, 0.0, 0.0, 0.0, 2.0, 7200},
    {1.08, 0.22, 0.3, 0.04, 0.1, 0.5, 3.5, 7200},
    {1.18, 0.55, 0.7, 0.1, 0.22, 1.0, 5.5, 3600},
}};

}  // namespace

const QList<TrainingDifficulty>& TrainingDifficulty::values() {
  static const QList<TrainingDifficulty> all = kDifficulties.values<TrainingDifficulty>();
  return all;
}

std::optional<TrainingDifficulty> TrainingDifficulty::withId(QStringView id) {
  return kDifficulties.find(id);
}

TrainingDifficulty TrainingDifficulty::fromId(const std::optional<QString>& id) {
  return id ? withId(*id).value_or(standard) : TrainingDifficulty(standard);
}

QString TrainingDifficulty::id() const {
  return QStringView(kDifficulties.row(value_).id).toString();
}

QString TrainingDifficulty::label() const {
  return kDifficulties.label(value_);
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

double TrainingDifficulty::meanPileSize() const {
  return kParameters[value_].meanPileSize;
}

int TrainingDifficulty::pileupStaggerSamples() const {
  return kParameters[value_].pileupStaggerSamples;
}
