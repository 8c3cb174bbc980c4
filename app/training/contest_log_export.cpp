#include "training/contest_log_export.h"

#include "db/app_database.h"
#include "training/adif_log.h"
#include "training/cabrillo_log.h"

std::optional<ContestLogFormat> contestLogFormatNamed(const QString& name) {
  if (name == QStringLiteral("cabrillo")) return ContestLogFormat::cabrillo;
  if (name == QStringLiteral("adif")) return ContestLogFormat::adif;
  return std::nullopt;
}

QCoro::Task<ContestLog> loadContestLog(AppDatabase& database, TrainingRunMetadata run,
                                       AppSettings settings, const DxccManager& dxccManager) {
  const QList<QsoTableData> qsos = co_await database.selectRunQsos(run.runId());
  ContestLog log = contestLogOf(run, qsos, settings.stationCallsign().get(),
                                settings.stationExchange(run.contestId()).get(), dxccManager);
  co_return log;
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
