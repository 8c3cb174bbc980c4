#include "contest_log/contest_log.h"

#include <chrono>

#include "contest_type/contest_registry.h"
#include "contest_type/contest_type.h"
#include "contest_type/score_calculator.h"
#include "contest_type/station_exchange_config.h"

QString contestLogName(const QString& contestId) {
  for (const ContestDefinition* definition : ContestRegistry::definitions()) {
    if (definition->id() == contestId) return definition->logName();
  }
  throw ContestLogError("no contest log name for the contest \"" + contestId.toStdString() + '"');
}

QString logFieldText(const QString& text) {
  QString printable = text.trimmed();
  for (QChar& character : printable) {
    if (character.unicode() <= u' ' || character.unicode() > u'~') character = u'?';
  }
  return printable;
}

namespace {

// Each group of an exchange as logFieldText makes it, joined by single spaces.
QString exchangeLogText(const QString& exchange) {
  QStringList groups = exchange.split(u' ', Qt::SkipEmptyParts);
  for (QString& group : groups) group = logFieldText(group);
  return groups.join(u' ');
}

}  // namespace

ContestLog contestLogOf(const TrainingRunMetadata& run, const QList<QsoTableData>& qsos,
                        const QString& stationCallsign, const StationExchangeConfig& exchangeConfig,
                        const DxccManager& dxccManager) {
  const QString logName = contestLogName(run.contestId());
  const ContestDefinition& definition = ContestRegistry::byId(run.contestId());
  const QString station = qsos.isEmpty() ? stationCallsign : qsos.first().stationCallsign;
  const std::shared_ptr<const ContestType> contestType =
      definition.createContestType(dxccManager, station, exchangeConfig);

  const LogStationCategories categories =
      definition.logStationCategories(dxccManager, station, exchangeConfig);
  ContestLog log;
  log.contestName = logName;
  log.stationCallsign = logFieldText(station);
  log.serialNumbers = definition.myExchangePlan(dxccManager, station).serialNumber;
  log.claimedScore = contestType->scoreCalculator()->calculateScore(qsos).score;
  log.powerCategory = categories.power;
  if (categories.location) log.location = logFieldText(*categories.location);
  log.trainingRun = QStringLiteral("run %1, training mode %2, difficulty %3, question seed %4")
                        .arg(logFieldText(run.runId()), run.modeId(), run.difficultyId())
                        .arg(run.questionSeed());
  log.adifContestId = definition.adifContestId();
  log.reports = contestType->sendsReport();
  log.entries.reserve(qsos.size());
  for (qsizetype index = 0; index < qsos.size(); ++index) {
    const QsoTableData& qso = qsos[index];
    // The run numbers its contacts from 1 in logging order, repeats included.
    const QString sent = contestType->buildMyExchange(static_cast<int>(index) + 1);
    const UtcTime time = run.startedAt() + std::chrono::seconds(qso.utcInSeconds);
    log.entries.append(
        {QDateTime::fromMSecsSinceEpoch(
             std::chrono::floor<std::chrono::milliseconds>(time).time_since_epoch().count(),
             Qt::UTC),
         exchangeLogText(sent), logFieldText(qso.callsign), exchangeLogText(qso.exchange)});
  }
  return log;
}
