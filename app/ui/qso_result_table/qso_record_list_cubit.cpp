#include "qso_result_table/qso_record_list_cubit.h"

#include "contest_run/session/contest_manager.h"
#include "db/app_database.h"

QsoRecordListCubit::QsoRecordListCubit(AppDatabase& database, ContestManager& manager)
    : StateHolder({}), database_(database) {
  runIds_ =
      manager.contestRunIdStream().subscribe([this](const QString& runId) { followRun(runId); });
}

void QsoRecordListCubit::followRun(const QString& runId) {
  if (runId.isEmpty()) return;
  runQsos_ = database_.watchRunQsos(
      runId, [this](const QList<QsoTableData>& rows) { emit(qsoResultsFromRecords(rows)); });
}
