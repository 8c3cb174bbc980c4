#include "contest_run/session/interrupted_run.h"

#include <algorithm>
#include <exception>

#include "common/error_text.h"
#include "contest_run/session/contest_manager.h"
#include "contest_type/contest_definition.h"
#include "contest_type/contest_registry.h"
#include "contest_type/contest_type.h"
#include "contest_type/score_calculator.h"
#include "contest_type/station_exchange_config.h"
#include "db/app_database.h"
#include "logging/app_logger.h"

namespace {

const QString kTag = QStringLiteral("contest");

// Milliseconds of run time at the run's last QSO or event.
qint64 lastActivityMs(const QList<QsoTableData>& qsos, const QList<EventLogTableData>& events) {
  qint64 last = 0;
  for (const QsoTableData& qso : qsos) last = std::max(last, qso.utcInSeconds * 1000);
  for (const EventLogTableData& event : events) last = std::max(last, event.elapsedMs);
  return last;
}

}  // namespace

QCoro::Task<> recoverInterruptedRun(AppSettings settings, AppDatabase& database,
                                    DxccManager& dxccManager) {
  const std::optional<TrainingRunReview> unfinished = settings.unfinishedRun().get();
  if (!unfinished) co_return;
  settings.unfinishedRun().set(std::nullopt);
  const TrainingRunMetadata metadata = unfinished->metadata();

  QList<QsoTableData> qsos;
  QList<EventLogTableData> events;
  std::optional<QString> failure;
  try {
    qsos = co_await database.selectRunQsos(metadata.runId());
    events = co_await database.selectRunEvents(metadata.runId());
  } catch (...) {
    failure = errorText(std::current_exception());
  }
  if (failure) {
    log().error(QStringLiteral("cannot read the interrupted run's QSOs"), kTag, failure,
                {{QStringLiteral("runId"), metadata.runId()}});
  }

  const QString stationCallsign =
      qsos.isEmpty() ? settings.stationCallsign().get() : qsos.first().stationCallsign;
  const ContestDefinition& definition = ContestRegistry::byId(metadata.contestId());
  const std::shared_ptr<const ContestType> contestType = definition.createContestType(
      dxccManager, stationCallsign, settings.stationExchange(definition.id()).get());
  const UtcTime endedAt =
      metadata.startedAt() + std::chrono::milliseconds(lastActivityMs(qsos, events));
  const TrainingRunReview review = TrainingRunReview::fromQsos(
      ContestManager::kInterrupted, metadata, qsos, *contestType->scoreCalculator(), endedAt);
  settings.saveSessionReview(review);
  log().warn(QStringLiteral("interrupted run recovered"), kTag, std::nullopt,
             {{QStringLiteral("runId"), metadata.runId()},
              {QStringLiteral("qsoCount"), review.qsoCount()},
              {QStringLiteral("eventCount"), events.size()}});
}
