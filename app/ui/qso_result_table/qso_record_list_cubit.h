#pragma once

#include <QList>

#include "common/state_holder.h"
#include "common/subscription.h"
#include "contest_type/score_calculator.h"
#include "qso_result_table/qso_result.h"

class ContestManager;

// The rows of the current run's contact table: follows the contacts of the
// run whose id was announced last, as its contact log publishes each one.
class QsoRecordListCubit : public StateHolder<QList<QsoResult>> {
 public:
  explicit QsoRecordListCubit(ContestManager& manager);

  // What the log checker takes from the contacts shown, and why.
  const VerifiedLosses& verifiedLosses() const { return losses_; }

 private:
  void followRun(const QString& runId);

  ContestManager& manager_;
  Subscription runIds_;
  Subscription runContacts_;
  VerifiedLosses losses_;
};
