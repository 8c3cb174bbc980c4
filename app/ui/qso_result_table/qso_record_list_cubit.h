#pragma once

#include <QList>

#include "common/state_holder.h"
#include "common/subscription.h"
#include "qso_result_table/qso_result.h"

class AppDatabase;
class ContestManager;

// The rows of the current run's contact table: follows the contacts of the
// run whose id was announced last, from the database's live query.
class QsoRecordListCubit : public StateHolder<QList<QsoResult>> {
 public:
  QsoRecordListCubit(AppDatabase& database, ContestManager& manager);

 private:
  void followRun(const QString& runId);

  AppDatabase& database_;
  Subscription runIds_;
  Subscription runQsos_;
};
