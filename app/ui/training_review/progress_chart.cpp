#include "training_review/progress_chart.h"

#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>

#include "theme/app_theme.h"

namespace {

constexpr int kChartHeight = 240;

QValueAxis* axis(const QString& title, double max, const Theme& theme) {
  auto* axis = new QValueAxis;
  axis->setTitleText(title);
  axis->setRange(0, max);
  axis->setLabelFormat(QStringLiteral("%d"));
  axis->setTitleFont(theme.text.bodySmall);
  axis->setLabelsFont(theme.text.bodySmall);
  axis->setTitleBrush(theme.colors.onSurfaceVariant);
  axis->setLabelsBrush(theme.colors.onSurfaceVariant);
  axis->setLinePenColor(theme.colors.outline);
  axis->setGridLineColor(theme.colors.outlineVariant);
  return axis;
}

QString describe(const QList<RunProgressPoint>& points) {
  QStringList best;
  for (const RunProgressPoint& point : points) {
    if (point.bestOfContest) {
      best.append(QStringLiteral("%1 run %2").arg(point.contestName).arg(point.runNumber));
    }
  }
  return QStringLiteral("%1 runs; best of each contest: %2")
      .arg(points.size())
      .arg(best.join(", "));
}

}  // namespace

ProgressChart::ProgressChart(const QList<TrainingRunReview>& history, QWidget* parent)
    : QChartView(parent),
      points_(runProgress(history)),
      rate_(new QLineSeries),
      accuracy_(new QLineSeries),
      best_(new QScatterSeries) {
  setObjectName(QStringLiteral("progressChart"));
  setAccessibleName(QStringLiteral("Rate and accuracy per run"));
  setAccessibleDescription(describe(points_));
  setRenderHint(QPainter::Antialiasing);
  setFixedHeight(kChartHeight);
  const Theme& theme = appTheme();

  rate_->setName(QStringLiteral("Rate (QSOs/h)"));
  accuracy_->setName(QStringLiteral("Accuracy (%)"));
  best_->setName(QStringLiteral("Best of contest"));
  double topRate = 0.0;
  for (const RunProgressPoint& point : points_) {
    rate_->append(point.runNumber, point.qsosPerHour);
    accuracy_->append(point.runNumber, point.accuracyPercent);
    if (point.bestOfContest) best_->append(point.runNumber, point.qsosPerHour);
    topRate = std::max(topRate, point.qsosPerHour);
  }
  rate_->setPen(QPen(theme.colors.primary, 2));
  rate_->setPointsVisible(true);
  accuracy_->setPen(QPen(theme.colors.tertiary, 2));
  accuracy_->setPointsVisible(true);
  best_->setMarkerShape(QScatterSeries::MarkerShapeStar);
  best_->setMarkerSize(16);
  best_->setColor(theme.colors.warning);
  best_->setBorderColor(theme.colors.onSurface);

  auto* chart = new QChart;
  chart->setBackgroundBrush(theme.colors.surfaceContainerLow);
  chart->setBackgroundRoundness(8);
  chart->setMargins(QMargins(4, 4, 4, 4));
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->legend()->setFont(theme.text.bodySmall);
  chart->legend()->setLabelColor(theme.colors.onSurface);
  for (QAbstractSeries* series : std::initializer_list<QAbstractSeries*>{rate_, accuracy_, best_}) {
    chart->addSeries(series);
  }

  const int runs = static_cast<int>(points_.size());
  auto* runAxis = axis(QStringLiteral("Run"), std::max(runs, 1) + 1, theme);
  runAxis->setTickType(QValueAxis::TicksDynamic);
  runAxis->setTickAnchor(0);
  runAxis->setTickInterval(std::max(1, runs / 8));
  auto* rateAxis = axis(QStringLiteral("QSOs/h"), std::max(10.0, topRate * 1.1), theme);
  rateAxis->applyNiceNumbers();
  auto* accuracyAxis = axis(QStringLiteral("%"), 100, theme);
  chart->addAxis(runAxis, Qt::AlignBottom);
  chart->addAxis(rateAxis, Qt::AlignLeft);
  chart->addAxis(accuracyAxis, Qt::AlignRight);
  for (QAbstractSeries* series : std::initializer_list<QAbstractSeries*>{rate_, best_}) {
    series->attachAxis(runAxis);
    series->attachAxis(rateAxis);
  }
  accuracy_->attachAxis(runAxis);
  accuracy_->attachAxis(accuracyAxis);
  setChart(chart);
}
