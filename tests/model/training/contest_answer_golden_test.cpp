#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QTextStream>

#include "contest_type/contest_registry.h"
#include "contest_type/contest_type.h"
#include "contest_type/station_exchange_config.h"
#include "dxcc/built_in_dxcc.h"
#include "random/session_random.h"
#include "run_data/training_difficulty.h"
#include "training/contest_answer_generator.h"
#include "training/training_run_event.h"

// Pins the first answers of every contest for two seeds: a change to the
// generator, the order of its draws or a contest's exchange rules changes what
// a stored seed plays, and shows up here. The difficulty in a heading is the
// run's; the stations a seed brings do not depend on it.
namespace {

const QString kGoldenPath =
    QStringLiteral(VOXTRAIL_SOURCE_DIR "/tests/model/training/contest_answer_golden.txt");
const QString kActualPath = QStringLiteral(VOXTRAIL_BINARY_DIR "/contest_answer_golden.actual.txt");
constexpr int kAnswersPerCase = 20;

// Callers from the Americas, Japan (Okinawa among them) and elsewhere, so every
// contest's exchange rules get their different branches.
const QStringList kPool = {
    "W1AW",   "K5ZD",   "N6XI",   "VE3EJ",  "VE7CC",  "KH6LC", "KL7RA", "JA1ABC",
    "JA3YBK", "JH1XYZ", "7N4AAA", "JR6ABC", "DL1ABC", "G4XYZ", "F5ABC", "I2ABC",
    "EA5XX",  "OH2BH",  "SM5ABC", "UA3ABC", "UA9ABC", "VK2AB", "ZL1AB", "LU1AA",
    "PY2AA",  "ZS6AB",  "4X4AA",  "BY1AA",  "HL1AB",  "9A1A",  "YB0AA", "VU2AB",
};

struct GoldenCase {
  QString contestId;
  TrainingMode mode;
  TrainingDifficulty difficulty;
  qint64 seed;

  QString heading() const {
    return QStringLiteral("# %1 %2 %3 seed %4")
        .arg(contestId, mode.id(), difficulty.id())
        .arg(seed);
  }
};

QList<GoldenCase> goldenCases() {
  QList<GoldenCase> cases;
  for (const qint64 seed : {42, 20261215}) {
    for (const ContestDefinition* contest : ContestRegistry::definitions()) {
      cases.append(
          GoldenCase{contest->id(), TrainingMode::pileup, TrainingDifficulty::advanced, seed});
    }
    cases.append(GoldenCase{"CQ-WPX", TrainingMode::run, TrainingDifficulty::standard, seed});
    cases.append(
        GoldenCase{"CQ-WW-SSB", TrainingMode::searchAndPounce, TrainingDifficulty::beginner, seed});
  }
  return cases;
}

QStringList firstAnswers(const GoldenCase& c) {
  SessionRandom random(c.seed);
  ContestAnswerGenerator generator(
      kPool,
      ContestRegistry::byId(c.contestId)
          .createContestType(builtInDxcc(), "DL1ABC", StationExchangeConfig()),
      c.mode, random);
  QStringList lines;
  try {
    for (int i = 0; i < kAnswersPerCase; ++i) {
      lines.append(TrainingRunEvent::answer(0, generator.generateAnswer()).toAnswerJson());
    }
  } catch (const AnswerSourceExhausted& exhausted) {
    // ARRL DX, JIDX and All Asian serve only the stations the operator may
    // work, fewer than asked for.
    lines.append(exhausted.toString());
  }
  return lines;
}

// Heading line to the answer lines below it.
QMap<QString, QStringList> readGolden() {
  QFile file(kGoldenPath);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  QMap<QString, QStringList> golden;
  QString heading;
  for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
    if (line.startsWith('#')) {
      heading = line;
    } else {
      golden[heading].append(line);
    }
  }
  return golden;
}

}  // namespace

TEST(ContestAnswerGolden, TheFirstAnswersOfEveryContestNeverChange) {
  const QMap<QString, QStringList> golden = readGolden();
  ASSERT_FALSE(golden.isEmpty()) << "cannot read " << kGoldenPath.toStdString();

  QString actual;
  bool allMatch = true;
  for (const GoldenCase& c : goldenCases()) {
    SCOPED_TRACE(c.heading().toStdString());
    const QStringList answers = firstAnswers(c);
    EXPECT_EQ(answers, golden.value(c.heading()));
    allMatch = allMatch && answers == golden.value(c.heading());
    actual += c.heading() + '\n' + answers.join('\n') + '\n';
  }
  if (!allMatch) {
    QFile out(kActualPath);
    if (out.open(QIODevice::WriteOnly | QIODevice::Text)) out.write(actual.toUtf8());
    ADD_FAILURE() << "what this build draws is in " << kActualPath.toStdString();
  }
}
