#include <gtest/gtest.h>

#include <QStringList>
#include <optional>

#include "run_data/phonic_type.h"
#include "run_data/training_difficulty.h"
#include "run_data/training_mode.h"

namespace {

template <typename Enum>
QStringList ids() {
  QStringList result;
  for (const Enum value : Enum::values()) {
    result.append(value.id());
  }
  return result;
}

template <typename Enum>
QStringList labels() {
  QStringList result;
  for (const Enum value : Enum::values()) {
    result.append(value.label());
  }
  return result;
}

TEST(TrainingMode, OffersItsIdsAndLabelsInOrder) {
  EXPECT_EQ(ids<TrainingMode>(),
            QStringList({QStringLiteral("run"), QStringLiteral("search-and-pounce"),
                         QStringLiteral("pileup")}));
  EXPECT_EQ(labels<TrainingMode>(),
            QStringList({QStringLiteral("Run"), QStringLiteral("S&P"), QStringLiteral("Pile-up")}));
}

TEST(TrainingMode, FromIdFallsBackToRun) {
  const struct {
    std::optional<QString> id;
    TrainingMode expected;
  } cases[] = {
      {QStringLiteral("search-and-pounce"), TrainingMode::searchAndPounce},
      {QStringLiteral("pileup"), TrainingMode::pileup},
      {QStringLiteral("run"), TrainingMode::run},
      {QStringLiteral("searchAndPounce"), TrainingMode::run},
      {QStringLiteral("Pileup"), TrainingMode::run},
      {QString(), TrainingMode::run},
      {std::nullopt, TrainingMode::run},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrainingMode::fromId(c.id), c.expected)
        << c.id.value_or(QStringLiteral("<absent>")).toStdString();
  }
}

TEST(TrainingDifficulty, OffersItsIdsAndLabelsInOrder) {
  EXPECT_EQ(ids<TrainingDifficulty>(),
            QStringList({QStringLiteral("beginner"), QStringLiteral("standard"),
                         QStringLiteral("advanced")}));
  EXPECT_EQ(labels<TrainingDifficulty>(),
            QStringList({QStringLiteral("Beginner"), QStringLiteral("Standard"),
                         QStringLiteral("Advanced")}));
}

TEST(TrainingDifficulty, FromIdFallsBackToStandard) {
  const struct {
    std::optional<QString> id;
    TrainingDifficulty expected;
  } cases[] = {
      {QStringLiteral("beginner"), TrainingDifficulty::beginner},
      {QStringLiteral("advanced"), TrainingDifficulty::advanced},
      {QStringLiteral("standard"), TrainingDifficulty::standard},
      {QStringLiteral("Advanced"), TrainingDifficulty::standard},
      {QStringLiteral("expert"), TrainingDifficulty::standard},
      {std::nullopt, TrainingDifficulty::standard},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrainingDifficulty::fromId(c.id), c.expected)
        << c.id.value_or(QStringLiteral("<absent>")).toStdString();
  }
}

TEST(TrainingDifficulty, CarriesTheAudioAndPileupParametersOfEachLevel) {
  const struct {
    TrainingDifficulty difficulty;
    double playbackRate, noiseBedLevel, noiseBurstRate, signalNoiseLevel, qsbDepth, qsbRateHz;
    double meanPileSize;
    int pileupStaggerSamples;
  } cases[] = {
      {TrainingDifficulty::beginner, 1.0, 0.06, 0, 0, 0, 0, 2.0, 7200},
      {TrainingDifficulty::standard, 1.08, 0.22, 0.3, 0.04, 0.1, 0.5, 3.5, 7200},
      {TrainingDifficulty::advanced, 1.18, 0.55, 0.7, 0.1, 0.22, 1.0, 5.5, 3600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.difficulty.id().toStdString());
    EXPECT_EQ(c.difficulty.playbackRate(), c.playbackRate);
    EXPECT_EQ(c.difficulty.noiseBedLevel(), c.noiseBedLevel);
    EXPECT_EQ(c.difficulty.noiseBurstRate(), c.noiseBurstRate);
    EXPECT_EQ(c.difficulty.signalNoiseLevel(), c.signalNoiseLevel);
    EXPECT_EQ(c.difficulty.qsbDepth(), c.qsbDepth);
    EXPECT_EQ(c.difficulty.qsbRateHz(), c.qsbRateHz);
    EXPECT_EQ(c.difficulty.meanPileSize(), c.meanPileSize);
    EXPECT_EQ(c.difficulty.pileupStaggerSamples(), c.pileupStaggerSamples);
  }
}

TEST(PhonicType, StoredIndexMapsBackAndUnknownIndexesAreStandard) {
  EXPECT_EQ(labels<PhonicType>(),
            QStringList(
                {QStringLiteral("Standard"), QStringLiteral("Location"), QStringLiteral("Mixed")}));
  for (const PhonicType type : PhonicType::values()) {
    EXPECT_EQ(PhonicType::fromIndex(type.index()), type);
  }
  EXPECT_EQ(PhonicType(PhonicType::location).index(), 1);
  EXPECT_EQ(PhonicType(PhonicType::mixed).index(), 2);
  EXPECT_EQ(PhonicType::fromIndex(7), PhonicType::standard);
  EXPECT_EQ(PhonicType::fromIndex(-1), PhonicType::standard);
}

}  // namespace
