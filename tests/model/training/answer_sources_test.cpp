#include <gtest/gtest.h>

#include <QSet>

#include "contest_type/contest_type.h"
#include "random/session_random.h"
#include "training/contest_answer_generator.h"
#include "training/replay_answer_source.h"

namespace {

// Callers send their serial number; everything else is not used here.
class SerialExchange : public ExchangeManager {
 public:
  QString generateExchange(SessionRandom& random, const QString&) const override {
    return QString::number(random.nextExchange(3000));
  }
  QString processExchange(const QString& exchange) const override { return exchange; }
};

// Everyone may work everyone; scores are not used here.
class AnyoneMayWorkAnyone : public ScoreCalculator {
 public:
  bool allowsContactWith(const QString&) const override { return true; }
  ContactValue valueOf(const QsoTableData&) const override { return {}; }
};

class SerialContestType : public ContestType {
 public:
  std::shared_ptr<const ExchangeManager> exchangeManager() const override {
    return std::make_shared<SerialExchange>();
  }
  std::shared_ptr<const ScoreCalculator> scoreCalculator() const override {
    return std::make_shared<AnyoneMayWorkAnyone>();
  }
  QRegularExpression allowExchangeRegex() const override { return QRegularExpression("[0-9]"); }
  QString buildMyExchange(int serialNumber) const override { return QString::number(serialNumber); }
  QString formatExchangeForAudio(const QString& exchange, const QString&) const override {
    return exchange;
  }
};

struct Generator {
  Generator(QStringList pool, TrainingMode mode, qint64 seed = 7)
      : random(seed),
        source(std::move(pool), std::make_shared<SerialContestType>(), mode, random) {}
  SessionRandom random;
  ContestAnswerGenerator source;
};

QString reasonOf(AnswerSource& source) {
  try {
    source.generateAnswer();
  } catch (const AnswerSourceExhausted& exhausted) {
    return exhausted.reason();
  }
  return QStringLiteral("not exhausted");
}

}  // namespace

TEST(ContestAnswerGenerator, CleansThePoolKeepingFirstOccurrences) {
  EXPECT_EQ(ContestAnswerGenerator::cleanPool({"k1abc", "K1ABC ", "", " ", "\u00a0w1aw", "K1ABC"}),
            (QStringList{"K1ABC", "W1AW"}));
}

TEST(ContestAnswerGenerator, APoolOfOneGivesOneLoneCallerThenRunsOut) {
  Generator generator({"k1abc", "K1ABC ", ""}, TrainingMode::pileup);
  const ContestAnswer answer = generator.source.generateAnswer();
  EXPECT_EQ(answer.call, QStringLiteral("K1ABC"));
  EXPECT_EQ(answer.pileupCallsigns, QStringList{"K1ABC"});
  EXPECT_EQ(answer.mode, TrainingMode::pileup);
  EXPECT_EQ(reasonOf(generator.source), AnswerSourceExhausted::kCallsignPoolExhausted);
}

TEST(ContestAnswerGenerator, EveryCallsignComesOnceAsAStationOfHisOwnInEveryMode) {
  QStringList pool;
  for (int i = 0; i < 40; ++i) pool.append(QStringLiteral("K%1AB").arg(i));
  for (const TrainingMode mode : TrainingMode::values()) {
    SCOPED_TRACE(mode.id().toStdString());
    Generator generator(pool, mode);
    QSet<QString> callers;
    for (int i = 0; i < 40; ++i) {
      const ContestAnswer answer = generator.source.generateAnswer();
      EXPECT_FALSE(callers.contains(answer.call));
      EXPECT_EQ(answer.pileupCallsigns, QStringList{answer.call});
      callers.insert(answer.call);
    }
    EXPECT_EQ(callers.size(), 40);
    EXPECT_EQ(reasonOf(generator.source), AnswerSourceExhausted::kCallsignPoolExhausted);
  }
}

TEST(ContestAnswerGenerator, TheSameSeedGivesTheSameCallersAndOtherSeedsDiffer) {
  QStringList pool;
  for (int i = 0; i < 100; ++i) pool.append(QStringLiteral("DL%1XY").arg(i));
  auto draw = [&](qint64 seed) {
    Generator generator(pool, TrainingMode::pileup, seed);
    QList<ContestAnswer> answers;
    for (int i = 0; i < 10; ++i) answers.append(generator.source.generateAnswer());
    return answers;
  };
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));
}

TEST(RecordingAnswerSource, RecordsEachAnswerAndNothingWhenTheSourceRunsOut) {
  SessionRandom random(1);
  QList<ContestAnswer> recorded;
  RecordingAnswerSource source(
      std::make_unique<ContestAnswerGenerator>(
          QStringList{"W1AW"}, std::make_shared<SerialContestType>(), TrainingMode::run, random),
      [&](const ContestAnswer& answer) { recorded.append(answer); });
  const ContestAnswer answer = source.generateAnswer();
  EXPECT_EQ(recorded, QList<ContestAnswer>{answer});
  EXPECT_THROW(source.generateAnswer(), AnswerSourceExhausted);
  EXPECT_EQ(recorded.size(), 1);
}

TEST(ReplayAnswerSource, ReplaysTheAnswerEventsInOrderThenCompletes) {
  TrainingRunEvent other;
  other.type = QStringLiteral("note");
  other.callsign = QStringLiteral("IGNORED");
  const QList<TrainingRunEvent> events{
      {1000, "answer", "W1AW", "5", {"W1AW", "K1ABC"}, "pileup", std::nullopt},
      other,
      {5000, "answer", "JA1XYZ", "25", {"JA1XYZ"}, "no-such-mode", std::nullopt},
      {9000, "answer", "DL1ABC", "14", {"DL1ABC"}, "", std::nullopt},
  };
  ReplayAnswerSource source = ReplayAnswerSource::fromEvents(events);
  ASSERT_EQ(source.answerCount(), 3);
  EXPECT_EQ(source.generateAnswer(),
            (ContestAnswer{"W1AW", "5", {"W1AW", "K1ABC"}, TrainingMode::pileup}));
  EXPECT_EQ(source.generateAnswer().mode, TrainingMode::run);
  EXPECT_EQ(source.generateAnswer().call, QStringLiteral("DL1ABC"));
  EXPECT_EQ(reasonOf(source), AnswerSourceExhausted::kReplayCompleted);
  EXPECT_EQ(ReplayAnswerSource::fromEvents({other}).answerCount(), 0);
}

TEST(AnswerSourceExhausted, NamesItsReason) {
  EXPECT_EQ(AnswerSourceExhausted("replay_completed").toString(),
            QStringLiteral("AnswerSourceExhausted: replay_completed"));
}
