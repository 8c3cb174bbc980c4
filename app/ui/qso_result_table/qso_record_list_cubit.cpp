#include "qso_result_table/qso_record_list_cubit.h"

#include "contest_run/session/contest_manager.h"
#include "contest_type/contest_type.h"
#include "db/app_database.h"

QsoRecordListCubit::QsoRecordListCubit(AppDatabase& database, ContestManager& manager)
    : StateHolder({}), database_(database), manager_(manager) {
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
  runQsos_ = database_.watchRunQsos(
      runId, [this, scoring = std::move(scoring)](const QList<QsoTableData>& rows) {
        losses_ = scoring ? scoring->verifiedLosses(rows) : VerifiedLosses();
        emit(qsoResultsFromRecords(rows, scoring.get()));
      });
}
