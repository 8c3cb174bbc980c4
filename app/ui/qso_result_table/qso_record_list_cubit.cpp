#include "qso_result_table/qso_record_list_cubit.h"

#include "contest_run/run_log.h"
#include "contest_run/session/contest_manager.h"
#include "contest_type/contest_type.h"

QsoRecordListCubit::QsoRecordListCubit(ContestManager& manager)
    : StateHolder({}), manager_(manager) {
  runIds_ =
      manager.contestRunIdStream().subscribe([this](const QString& runId) { followRun(runId); });
}

void QsoRecordListCubit::followRun(const QString& runId) {
  if (runId.isEmpty()) return;
  losses_ = VerifiedLosses();
  // The contest of the run that starts values its contacts for its whole length.
  const std::shared_ptr<const ContestType> contest = manager_.contestType();
  std::shared_ptr<const ScoreCalculator> scoring =
      contest ? contest->scoreCalculator() : std::shared_ptr<const ScoreCalculator>();
  emit({});
  RunLog* const log = manager_.runLog();
  if (log == nullptr) return;
  // Each contact is valued against the ones before it: an added contact adds
  // one row and leaves the others as they were.
  runContacts_ = log->contactStream().subscribe(
      [this, log, scoring = std::move(scoring)](const QsoTableData&) {
        const QList<QsoTableData>& rows = log->contacts();
        losses_ = scoring ? scoring->verifiedLosses(rows) : VerifiedLosses();
        emit(qsoResultsFromRecords(rows, scoring.get()));
      });
}
