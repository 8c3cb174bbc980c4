#include "simulate_commands.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "common/await_task.h"
#include "common/error_text.h"
#include "common/worker_pool.h"
#include "contest_run/score_manager.h"
#include "contest_run/session/contest_running_manager.h"
#include "contest_run/simulation/automated_operator.h"
#include "contest_run/simulation/simulated_station.h"
#include "contest_type/contest_definition.h"
#include "contest_type/station_exchange_config.h"
#include "dxcc/built_in_dxcc.h"
#include "logging/app_logger.h"
#include "settings/run_refusal.h"
#include "tool_choices.h"
#include "tool_options.h"

namespace {

const QStringList kRequiredOptions = {"--contest", "--mode",    "--difficulty",
                                      "--seed",    "--minutes", "--station"};
const QStringList kKnownOptions =
    kRequiredOptions + QStringList{"--accuracy", "--db", "--settings", "--work"};
const QString kExchangeOption = QStringLiteral("--exchange");

// The run's log would drown the review on standard output: only warnings and
// worse are shown, on standard error.
class WarningsToStandardError final : public LogOutput {
 public:
  void write(LogLevel level, const QStringList& lines) override {
    if (level < LogLevel::warning) return;
    for (const QString& line : lines) std::fprintf(stderr, "%s\n", qPrintable(line));
  }
  void flush() override { std::fflush(stderr); }
};

// Which caller of each pile the automated operator works.
AutomatedOperator::Work workOf(const std::optional<QString>& given) {
  const QString work = given.value_or(QStringLiteral("loudest"));
  if (work == u"first") return AutomatedOperator::Work::first;
  if (work == u"loudest") return AutomatedOperator::Work::loudest;
  if (work == u"any") return AutomatedOperator::Work::any;
  throw UsageError{QStringLiteral("unknown work %1 (one of first, loudest, any)").arg(work)};
}

// Takes every "--exchange FIELD=VALUE" out of `arguments`.
ExchangeValues takeExchangeValues(QStringList& arguments) {
  ExchangeValues values;
  for (qsizetype i = 0; i < arguments.size();) {
    if (arguments[i] != kExchangeOption) {
      ++i;
      continue;
    }
    if (i + 1 >= arguments.size()) throw UsageError{QStringLiteral("--exchange needs a value")};
    const QString pair = arguments[i + 1];
    const qsizetype equals = pair.indexOf(u'=');
    if (equals <= 0) throw UsageError{QStringLiteral("--exchange takes FIELD=VALUE")};
    values.append({pair.left(equals), pair.mid(equals + 1)});
    arguments.remove(i, 2);
  }
  return values;
}

int simulate(const QStringList& givenArguments, QTextStream& out, QTextStream& err) {
  QStringList arguments = givenArguments;
  const ExchangeValues exchangeValues = takeExchangeValues(arguments);
  const ToolOptions options = parseToolOptions(arguments, kKnownOptions, kRequiredOptions, false);
  const ContestDefinition& contest = contestOf(*options.value("--contest"));
  const TrainingMode mode = modeOf(*options.value("--mode"));
  const TrainingDifficulty difficulty = difficultyOf(*options.value("--difficulty"));
  const qint64 seed = parseWholeNumber(*options.value("--seed"), "--seed");
  if (seed < 0) throw UsageError{QStringLiteral("--seed must not be negative")};
  const qint64 minutes = parseWholeNumber(*options.value("--minutes"), "--minutes");
  // Fewer than one minute RUN refuses, below.
  if (minutes > AppSettings::kMaxContestDuration) {
    throw UsageError{
        QStringLiteral("--minutes must be 1 to %1").arg(AppSettings::kMaxContestDuration)};
  }
  const double accuracy = options.value("--accuracy")
                              ? parseRealNumber(*options.value("--accuracy"), "--accuracy")
                              : 1.0;
  if (!(accuracy >= 0.0 && accuracy <= 1.0)) {
    throw UsageError{QStringLiteral("--accuracy must be between 0 and 1")};
  }
  const AutomatedOperator::Work work = workOf(options.value("--work"));
  const QString station = options.value("--station")->trimmed().toUpper();
  checkExchangeValues(contest, BuiltInDxcc().manager(), station, exchangeValues);

  const std::optional<QString> data = toolDataDirectory();
  if (!data) {
    err << "voxtrail-tool simulate: the data folder was not found beside the tool\n";
    return kExitFailure;
  }
  QTemporaryDir scratch;
  if (!scratch.isValid()) {
    err << "voxtrail-tool simulate: no temporary folder: " << scratch.errorString() << '\n';
    return kExitFailure;
  }
  const QString databaseFile = options.value("--db").value_or(scratch.filePath("voxtrail.db"));
  // Kept, the settings hold the run in their session history.
  const QString settingsFile =
      options.value("--settings").value_or(scratch.filePath("settings.json"));

  installLogger(AppLogger::fileBacked(std::make_unique<WarningsToStandardError>()));
  // Nothing plays while the clock waits for background work, so the pool would
  // only add a thread hand-off to every read and decode.
  const WorkerPoolMode::Inline inlineWork;
  SimulatedStation simulated(*data, databaseFile, settingsFile,
                             {.startUtc = QDateTime::currentDateTimeUtc(),
                              .silentSamples = SilentSamples::lengthOnly,
                              .assetReads = AssetReads::keptInMemory});
  std::optional<QString> databaseFailure;
  try {
    // A newer program's file is only read: the run could store nothing in it.
    databaseFailure = awaitTask(simulated.database().open()).readOnly;
  } catch (const std::exception& error) {
    databaseFailure = errorText(error);
  }
  if (databaseFailure) {
    err << "voxtrail-tool simulate: database error: " << *databaseFailure << '\n';
    return kExitFailure;
  }
  awaitTask(simulated.open());

  AppSettings settings = simulated.settings();
  const QString contestId = contest.id();
  // The run is refused as RUN refuses it, before any setting changes.
  StationExchangeConfig exchange = settings.stationExchange(contestId).get();
  for (const auto& [field, value] : exchangeValues) exchange = exchange.withValue(field, value);
  if (const std::optional<RunRefusal> refusal =
          runSettingsRefusal(station, static_cast<int>(std::max<qint64>(minutes, 0)), contest,
                             exchange, simulated.dxccManager())) {
    throw UsageError{refusal->message};
  }
  settings.contestId().set(contestId);
  settings.trainingMode().set(mode);
  settings.difficulty().set(difficulty);
  settings.contestDuration().set(static_cast<int>(minutes));
  settings.stationCallsign().set(station);
  for (const auto& [field, value] : exchangeValues) {
    settings.setStationExchangeValue(contestId, field, value);
  }
  settings.pendingQuestionSeed().set(seed);

  AutomatedOperator automatedOperator(simulated.manager(), simulated.typist(),
                                      simulated.audioPlayer(), simulated.scheduler(), accuracy,
                                      seed, work);
  const std::optional<TrainingRunReview> review = simulated.workRun(&automatedOperator);
  if (!review) {
    err << "voxtrail-tool simulate: the run did not start: the callsign pool is empty\n";
    return kExitFailure;
  }
  out << review->encode() << '\n';
  const ScoreManager& scores = *simulated.manager().runScores();
  err << "raw score " << scores.rawScore().score << ", verified score "
      << scores.verifiedScore().score << '\n';
  return kExitOk;
}

}  // namespace

std::vector<Command> simulateCommands() {
  return {
      {"simulate",
       "--contest ID --mode ID --difficulty ID --seed N --minutes M --station CALL "
       "[--exchange FIELD=VALUE] [--accuracy P] [--work first|loudest|any] [--db FILE] "
       "[--settings FILE]",
       simulate},
  };
}
