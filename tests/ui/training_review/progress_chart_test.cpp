/*
 * Stores practice runs in the settings, opens the history dialog and checks the progress chart it
 * shows. The runs must be saved before open(), which creates the dialog and waits until it is
 * exposed. The series are then compared point by point, followed by the legend, the line colours
 * and the accessible text.
 */
#include "training_review/progress_chart.h"

#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>

#include "theme/app_theme.h"
#include "training_review/session_history_dialog.h"
#include "ui/training_review/review_test_support.h"

namespace {

class ProgressChartTest : public ReviewViewTest {
 protected:
  SessionHistoryDialog& open() {
    // No replay callback is given, as these tests choose no run.
    dialog_ = std::make_unique<SessionHistoryDialog>(settings(), station().scheduler(),
                                                     logExporter_, nullptr, &window_);
    dialog_->open();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
    return *dialog_;
  }

  // Destroyed before the base class's window_, which is its parent, so the dialog is not deleted a
  // second time.
  std::unique_ptr<SessionHistoryDialog> dialog_;
};

TEST_F(ProgressChartTest, AnEmptyHistoryHasNoChart) {
  EXPECT_EQ(open().chart(), nullptr);
}

TEST_F(ProgressChartTest, EachStoredRunIsAPointOfRateAndAccuracyWithTheBestStarred) {
  // Stored oldest first, each becoming the newest: 24/h 50%, 60/h 80%, 6/h 100%.
  settings().saveSessionReview(reviewOf("first", 4, 2, 600, "stopped", 100));
  settings().saveSessionReview(reviewOf("second", 10, 8, 600, "stopped", 96));
  settings().saveSessionReview(reviewOf("third", 1, 1, 600, "stopped", 110));
  ProgressChart* chart = open().chart();
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(chart->isVisible());

  // The x value numbers the runs from 1, oldest first. The rate is contacts per hour: 10 in 600
  // seconds give 10 * 3600 / 600 = 60.
  EXPECT_EQ(chart->rateSeries()->points(), (QList<QPointF>{{1, 24.0}, {2, 60.0}, {3, 6.0}}));
  // The accuracy is the share of correct contacts, such as 8 of 10 for 80.
  EXPECT_EQ(chart->accuracySeries()->points(), (QList<QPointF>{{1, 50.0}, {2, 80.0}, {3, 100.0}}));
  // All three are ARRL DX: the highest verified score is the third run's.
  EXPECT_EQ(chart->bestSeries()->points(), (QList<QPointF>{{3, 6.0}}));

  QStringList legend;
  for (QLegendMarker* marker : chart->chart()->legend()->markers()) legend.append(marker->label());
  EXPECT_EQ(legend, (QStringList{"Rate (QSOs/h)", "Accuracy (%)", "Best of contest"}));
  EXPECT_EQ(chart->rateSeries()->pen().color(), appTheme().colors.primary);
  EXPECT_EQ(chart->accuracySeries()->pen().color(), appTheme().colors.tertiary);
  // The description names the best run by the same number as the x axis.
  EXPECT_EQ(chart->accessibleDescription(), "3 runs; best of each contest: ARRL DX run 3");
}

}  // namespace
