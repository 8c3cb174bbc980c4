#include "export_commands.h"

#include <QDir>
#include <QFileInfo>

#include "common/await_task.h"
#include "common/error_text.h"
#include "contest_log/contest_log_export.h"
#include "db/app_database.h"
#include "dxcc/built_in_dxcc.h"
#include "settings/app_settings.h"
#include "settings_store/settings_store.h"
#include "tool_options.h"
#include "training/session_review.h"

namespace {

const QStringList kRequiredOptions = {"--db", "--run", "--format"};
const QStringList kKnownOptions = kRequiredOptions + QStringList{"--settings"};
// Where the program keeps its settings beside a database in its own folder
// layout: "settings.json" one level above the database's "db" folder.
QString settingsBeside(const QString& databaseFile) {
  return QFileInfo(databaseFile).dir().filePath(QStringLiteral("../settings.json"));
}

std::optional<TrainingRunReview> findRun(const QList<TrainingRunReview>& history,
                                         const QString& runId) {
  if (runId == kLatestRun) {
    return history.isEmpty() ? std::nullopt : std::optional(history.first());
  }
  for (const TrainingRunReview& review : history) {
    if (review.metadata().runId() == runId) return review;
  }
  return std::nullopt;
}

// The run's log from the database, which keeps every run it has finished;
// a run finished before the database kept runs is looked up in the history
// of the settings file.
std::optional<ContestLog> loadLog(const QString& databaseFile, const QString& settingsFile,
                                  const QString& runId, QTextStream& err) {
  AppDatabase database(AppDatabase::fileAt(databaseFile));
  awaitTask(database.open());
  if (std::optional<ContestLog> stored =
          awaitTask(loadStoredContestLog(database, runId, builtInDxcc()))) {
    return stored;
  }
  if (!QFileInfo(settingsFile).isFile()) {
    err << "voxtrail-tool export: no run \"" << runId << "\" in " << databaseFile << '\n';
    return std::nullopt;
  }
  const SettingsStore::Opened opened = awaitTask(SettingsStore::open(settingsFile));
  const AppSettings settings(*opened.store);
  const std::optional<TrainingRunReview> run = findRun(settings.sessionHistory(), runId);
  if (!run) {
    err << "voxtrail-tool export: no run \"" << runId << "\" in " << databaseFile
        << " or in the history of " << settingsFile << '\n';
    return std::nullopt;
  }
  return awaitTask(loadContestLog(database, run->metadata(), settings, builtInDxcc()));
}

int exportLog(const QStringList& arguments, QTextStream& out, QTextStream& err) {
  const ToolOptions options = parseToolOptions(arguments, kKnownOptions, kRequiredOptions, false);
  const QString databaseFile = *options.value("--db");
  const QString runId = *options.value("--run");
  const std::optional<ContestLogFormat> format = contestLogFormatNamed(*options.value("--format"));
  if (!format) {
    throw UsageError{
        QStringLiteral("unknown format \"%1\" (cabrillo or adif)").arg(*options.value("--format"))};
  }
  const QString settingsFile =
      QDir::cleanPath(options.value("--settings").value_or(settingsBeside(databaseFile)));
  if (!QFileInfo(databaseFile).isFile()) {
    err << "voxtrail-tool export: no database at " << databaseFile << '\n';
    return kExitFailure;
  }

  std::optional<QString> failure;
  try {
    const std::optional<ContestLog> log = loadLog(databaseFile, settingsFile, runId, err);
    if (!log) return kExitFailure;
    out << writeContestLog(*log, *format);
  } catch (const std::exception& error) {
    failure = errorText(error);
  }
  if (failure) {
    err << "voxtrail-tool export: " << *failure << '\n';
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace

std::vector<Command> exportCommands() {
  return {
      {"export", "--db FILE --run ID|latest --format cabrillo|adif [--settings FILE]", exportLog},
  };
}
