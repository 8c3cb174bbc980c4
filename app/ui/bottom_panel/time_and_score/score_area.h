#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "bottom_panel/time_and_score/score_area_data.h"
#include "common/subscription.h"
#include "run_data/score_data.h"

class ContestManager;
class QLabel;
class ScoreAreaCubit;

// Contacts, QSO points, multipliers and score of the current run, raw and
// verified, in two columns; each column is redrawn only when its own score
// changed.
class ScoreArea : public QWidget {
 public:
  explicit ScoreArea(ContestManager& manager, QWidget* parent = nullptr);
  ~ScoreArea() override;

  // The figures of a column, top to bottom: "QSOs", "Points", "Mult", "Score".
  using Column = std::array<QLabel*, 4>;
  const Column& rawColumn() const { return raw_; }
  const Column& verifiedColumn() const { return verified_; }

  // Says how the verified score follows from the raw one, asked when the
  // pointer rests on the Verified column.
  void setVerifiedExplanation(std::function<QString()> explanation);
  QString verifiedExplanation() const;

 protected:
  bool event(QEvent* event) override;

 private:
  static void showScore(const Column& column, const ScoreData& score);

  std::unique_ptr<ScoreAreaCubit> cubit_;
  QLabel* verifiedTitle_ = nullptr;
  std::function<QString()> explanation_;
  Column raw_{};
  Column verified_{};
  ScoreAreaData shown_;
  Subscription scores_;
};
