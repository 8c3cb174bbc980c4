#include "contest_log/contest_log_export.h"

#include "contest_log/adif_log.h"
#include "contest_log/cabrillo_log.h"
#include "contest_type/station_exchange_config.h"
#include "db/app_database.h"
#include "training/session_review.h"

std::optional<ContestLogFormat> contestLogFormatNamed(const QString& name) {
  if (name == QStringLiteral("cabrillo")) return ContestLogFormat::cabrillo;
  if (name == QStringLiteral("adif")) return ContestLogFormat::adif;
  return std::nullopt;
}

QCoro::Task<ContestLog> loadContestLog(AppDatabase& database, TrainingRunMetadata run,
                                       AppSettings settings, const DxccManager& dxccManager) {
  const QList<QsoTableData> qsos = co_await database.selectRunQsos(run.runId());
  const std::optional<RunTableData> stored = co_await database.selectRun(run.runId());
  if (stored) {
    co_return contestLogOf(run, qsos, stored->stationCallsign,
                           StationExchangeConfig::fromJsonText(stored->stationExchange),
                           dxccManager);
  }
  co_return contestLogOf(run, qsos, settings.stationCallsign().get(),
                         settings.stationExchange(run.contestId()).get(), dxccManager);
}

QCoro::Task<std::optional<ContestLog>> loadStoredContestLog(AppDatabase& database, QString runId,
                                                            const DxccManager& dxccManager) {
  std::optional<RunTableData> stored;
  if (runId == kLatestRun) {
    stored = co_await database.selectLatestRun();
  } else {
    stored = co_await database.selectRun(runId);
  }
  if (!stored) co_return std::nullopt;
  const TrainingRunMetadata run = TrainingRunReview::decode(stored->review).metadata();
  const QList<QsoTableData> qsos = co_await database.selectRunQsos(run.runId());
  co_return contestLogOf(run, qsos, stored->stationCallsign,
                         StationExchangeConfig::fromJsonText(stored->stationExchange), dxccManager);
}

QString writeContestLog(const ContestLog& log, ContestLogFormat format) {
  const QString version = QStringLiteral(VOXTRAIL_VERSION);
  switch (format) {
    case ContestLogFormat::cabrillo:
      return cabrilloLog(log, QStringLiteral("Voxtrail ") + version);
    case ContestLogFormat::adif:
      return adifLog(log, version);
  }
  return QString();
}
