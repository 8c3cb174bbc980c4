#include "answers_commands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <optional>

#include "callsign/callsign_loader.h"
#include "common/split_lines.h"
#include "contest_type/contest_registry.h"
#include "contest_type/contest_type.h"
#include "contest_type/station_exchange_config.h"
#include "db/app_database.h"
#include "dxcc/dxcc_manager.h"
#include "dxcc/prefix_data.h"
#include "training/contest_answer_generator.h"
#include "training/session_random.h"
#include "training/training_run_event.h"

namespace {

const QStringList kRequiredOptions = {"--contest", "--mode", "--difficulty", "--seed", "--count"};
const QStringList kKnownOptions = kRequiredOptions + QStringList{"--station"};

QHash<QString, QString> parseOptions(const QStringList& arguments) {
  QHash<QString, QString> options;
  for (qsizetype i = 0; i < arguments.size(); i += 2) {
    const QString& name = arguments[i];
    if (!kKnownOptions.contains(name))
      throw UsageError{QStringLiteral("unknown option %1").arg(name)};
    if (i + 1 >= arguments.size()) throw UsageError{QStringLiteral("%1 needs a value").arg(name)};
    if (options.contains(name)) throw UsageError{QStringLiteral("%1 given twice").arg(name)};
    options.insert(name, arguments[i + 1]);
  }
  for (const QString& name : kRequiredOptions) {
    if (!options.contains(name)) throw UsageError{QStringLiteral("%1 is missing").arg(name)};
  }
  return options;
}

qint64 parseNumber(const QString& text, const char* option) {
  bool ok = false;
  const qint64 value = text.toLongLong(&ok);
  if (!ok) throw UsageError{QStringLiteral("%1 must be a whole number").arg(option)};
  return value;
}

// The shipped pool, found in the data folder beside the tool or one level up
// (the build tree).
std::optional<QStringList> loadPool() {
  const QDir here(QCoreApplication::applicationDirPath());
  for (const QString& data : {here.filePath("data"), here.filePath("../data")}) {
    QFile file(QDir(data).filePath(CallsignLoader::kAssetKey));
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(file.readAll());
    QStringList lines;
    for (QStringView line : splitLines(text)) lines.append(line.toString());
    return lines;
  }
  return std::nullopt;
}

int printAnswers(const QStringList& arguments, QTextStream& out, QTextStream& err) {
  const QHash<QString, QString> options = parseOptions(arguments);
  const qint64 seed = parseNumber(options["--seed"], "--seed");
  const qint64 count = parseNumber(options["--count"], "--count");
  if (count < 0) throw UsageError{QStringLiteral("--count must not be negative")};

  std::optional<QStringList> pool = loadPool();
  if (!pool) {
    err << "voxtrail-tool answers: the callsign pool asset was not found beside the tool\n";
    return kExitFailure;
  }

  AppDatabase unusedDatabase(
      []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
  DxccManager dxcc(unusedDatabase);
  dxcc.assign(parsePrefixRows());
  const ContestDefinition& contest = ContestRegistry::byId(options["--contest"]);
  SessionRandom random(seed);
  ContestAnswerGenerator generator(
      *pool, createContestType(contest, dxcc, options.value("--station"), StationExchangeConfig()),
      TrainingMode::fromId(options["--mode"]), TrainingDifficulty::fromId(options["--difficulty"]),
      random);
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
