#include "contest_run/score_manager.h"

#include "contest_type/score_calculator.h"
#include "db/table/qso_table.h"

ScoreManager::ScoreManager(std::shared_ptr<const ScoreCalculator> calculator)
    : calculator_(std::move(calculator)) {}

void ScoreManager::addQso(const QList<QsoTableData>& runQsos) {
  raw_ = calculator_->calculateScore(runQsos);
  verified_ = calculator_->calculateVerifiedScore(runQsos);
  rawChannel_.publish(raw_);
  verifiedChannel_.publish(verified_);
}
