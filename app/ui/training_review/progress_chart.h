#pragma once

#include <QChartView>
#include <QList>

#include "training/run_progress.h"

class QLineSeries;
class QScatterSeries;

// The rate and the accuracy of every stored run, oldest first along the run
// number: the rate on the left axis, the accuracy on the right one, and the
// best run of each contest starred on the rate line.
class ProgressChart : public QChartView {
 public:
  explicit ProgressChart(const QList<TrainingRunReview>& history, QWidget* parent = nullptr);

  const QList<RunProgressPoint>& points() const { return points_; }
  QLineSeries* rateSeries() const { return rate_; }
  QLineSeries* accuracySeries() const { return accuracy_; }
  QScatterSeries* bestSeries() const { return best_; }

 private:
  QList<RunProgressPoint> points_;
  QLineSeries* rate_;
  QLineSeries* accuracy_;
  QScatterSeries* best_;
};
