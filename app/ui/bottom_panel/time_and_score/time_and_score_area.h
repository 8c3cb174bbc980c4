/*
 * Declares a widget that composes two others, which Qt deletes with it because they are its
 * descendants.
 */
#pragma once

#include <QWidget>

class ContestManager;
class ScoreArea;
class TimeArea;

// The run's elapsed time above its score.
class TimeAndScoreArea : public QWidget {
 public:
  explicit TimeAndScoreArea(ContestManager& manager, QWidget* parent = nullptr);

  TimeArea& timeArea() const { return *time_; }
  ScoreArea& scoreArea() const { return *score_; }

 private:
  TimeArea* time_;
  ScoreArea* score_;
};
