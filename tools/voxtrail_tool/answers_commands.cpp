#include "answers_commands.h"

#include <QDir>
#include <QFile>
#include <optional>

#include "callsign/callsign_loader.h"
#include "common/split_lines.h"
#include "contest_type/contest_definition.h"
#include "contest_type/contest_type.h"
#include "contest_type/station_exchange_config.h"
#include "dxcc/built_in_dxcc.h"
#include "random/session_random.h"
#include "tool_choices.h"
#include "tool_options.h"
#include "training/contest_answer_generator.h"
#include "training/training_run_event.h"

namespace {

const QStringList kRequiredOptions = {"--contest", "--mode", "--difficulty", "--seed", "--count"};
const QStringList kKnownOptions = kRequiredOptions + QStringList{"--station"};

// The shipped pool from the data folder beside the tool.
std::optional<QStringList> loadPool() {
  const std::optional<QString> data = toolDataDirectory();
  if (!data) return std::nullopt;
  QFile file(QDir(*data).filePath(CallsignLoader::kAssetKey));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QString text = QString::fromUtf8(file.readAll());
  QStringList lines;
  for (QStringView line : splitLines(text)) lines.append(line.toString());
  return lines;
}

int printAnswers(const QStringList& arguments, QTextStream& out, QTextStream& err) {
  const QHash<QString, QString> options =
      parseToolOptions(arguments, kKnownOptions, kRequiredOptions, false).values;
  const qint64 seed = parseWholeNumber(options["--seed"], "--seed");
  const qint64 count = parseWholeNumber(options["--count"], "--count");
  if (count < 0) throw UsageError{QStringLiteral("--count must not be negative")};
  const ContestDefinition& contest = contestOf(options["--contest"]);
  const TrainingMode mode = modeOf(options["--mode"]);
  // Checked as ever; the stations a seed brings no longer depend on it (the
  // size of a pile-up does, as the run's band makes it).
  difficultyOf(options["--difficulty"]);

  std::optional<QStringList> pool = loadPool();
  if (!pool) {
    err << "voxtrail-tool answers: the callsign pool asset was not found beside the tool\n";
    return kExitFailure;
  }

  BuiltInDxcc dxcc;
  SessionRandom random(seed);
  ContestAnswerGenerator generator(
      *pool,
      contest.createContestType(dxcc.manager(), options.value("--station"),
                                StationExchangeConfig()),
      mode, random);
  try {
    for (qint64 i = 0; i < count; ++i)
      out << TrainingRunEvent::answer(0, generator.generateAnswer()).toAnswerJson() << '\n';
  } catch (const AnswerSourceExhausted& exhausted) {
    out.flush();
    err << exhausted.toString() << '\n';
  }
  return kExitOk;
}

}  // namespace

std::vector<Command> answersCommands() {
  return {
      {"answers", "--contest ID --mode ID --difficulty ID --seed N --count K [--station CALL]",
       printAnswers},
  };
}
