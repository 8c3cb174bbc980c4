#include <QLabel>

#include "bottom_panel/time_and_score/score_area.h"
#include "bottom_panel/time_and_score/time_and_score_area.h"
#include "bottom_panel/time_and_score/time_area.h"
#include "contest_run/state_machine/single_call/run_mode_states.h"
#include "training_review/review_figures.h"
#include "training_review/training_review_overlay.h"
#include "ui/main_page/main_page_fixture.h"

namespace {

class PanelsTest : public MainPageTest {
 protected:
  QString time() { return page().timeAndScoreArea().timeArea().text(); }
  QString rate() { return page().speedArea().rateText(); }

  // Raw and verified "QSOs Points Mult Score".
  std::pair<QString, QString> scores() {
    const auto column = [](const ScoreArea::Column& labels) {
      QStringList texts;
      for (const QLabel* label : labels) texts.append(label->text());
      return texts.join(u' ');
    };
    const ScoreArea& area = page().timeAndScoreArea().scoreArea();
    return {column(area.rawColumn()), column(area.verifiedColumn())};
  }

  // Moves the run clock to `second` and lets the rate's query answer.
  void atSecond(int second) {
    advanceTo(runStart_ + std::chrono::seconds(second));
    settleDeliveries();
  }

  void startRun() {
    start();
    settleDeliveries();
    runStart_ = now();
  }

  // Lets announcements that follow background results arrive too.
  void settleDeliveries() {
    station().settleUntil([] { return false; });
  }

  Milliseconds runStart_{0};
};

}  // namespace

TEST_F(PanelsTest, BeforeAnyRunEverythingReadsZero) {
  EXPECT_EQ(time(), "00:00:00");
  EXPECT_EQ(rate(), "--- QSOs/h");
  EXPECT_EQ(scores(), std::make_pair(QStringLiteral("0 0 0 0"), QStringLiteral("0 0 0 0")));

  // The rows, named after their titles, each with room for its text.
  const ScoreArea& area = page().timeAndScoreArea().scoreArea();
  const QStringList rows = {"QSOs", "Points", "Mult", "Score"};
  for (int row = 0; row < rows.size(); ++row) {
    for (const auto& [column, prefix] :
         {std::pair(area.rawColumn(), QStringLiteral("raw")),
          std::pair(area.verifiedColumn(), QStringLiteral("verified"))}) {
      const QLabel* label = column[row];
      EXPECT_EQ(label->objectName(), prefix + rows[row]);
      EXPECT_GE(label->height(), label->minimumSizeHint().height()) << rows[row].toStdString();
    }
  }
}

TEST_F(PanelsTest, TheRateIsTheContactsOverTheRunSoFarAsTheReviewCountsThem) {
  settings().contestDuration().set(10);
  startRun();
  atSecond(1);
  EXPECT_EQ(time(), "00:00:01");
  EXPECT_EQ(rate(), "--- QSOs/h");

  for (int contact = 0; contact < 2; ++contact) {
    ASSERT_NO_FATAL_FAILURE(until<WaitingSubmitCall>());
    const QString caller = state<WaitingSubmitCall>()->pile.first().callsign;
    ASSERT_NO_FATAL_FAILURE(work(caller, state<WaitingSubmitCall>()->pile.first().exchange));
  }
  atSecond(120);
  EXPECT_EQ(rate(), "60.0 QSOs/h") << "two contacts in two minutes";
  atSecond(240);
  EXPECT_EQ(rate(), "30.0 QSOs/h");

  // The review of the run, stopped now, shows the same figure.
  manager().stopContest();
  const TrainingReviewOverlay& overlay = page().reviewOverlay();
  station().settleUntil([&] { return overlay.review().has_value(); });
  ASSERT_TRUE(overlay.review());
  EXPECT_EQ(rateText(*overlay.review()) + QStringLiteral(" QSOs/h"), rate());
}

TEST_F(PanelsTest, ScoresFollowTheRunAndDropToZeroAtTheNextStart) {
  settings().contestDuration().set(1);
  startRun();
  ASSERT_NO_FATAL_FAILURE(until<WaitingSubmitCall>());
  const QString caller = state<WaitingSubmitCall>()->pile.first().callsign;
  const QString exchange = state<WaitingSubmitCall>()->pile.first().exchange;
  ASSERT_NO_FATAL_FAILURE(work(caller, exchange));
  station().settleUntil([this] { return scores().first != QStringLiteral("0 0 0 0"); });
  const auto [raw, verified] = scores();
  // One contact, its QSO points, one multiplier, and the points times it.
  const QStringList figures = raw.split(u' ');
  ASSERT_EQ(figures.size(), 4) << raw.toStdString();
  EXPECT_EQ(figures[0], "1");
  EXPECT_GT(figures[1].toInt(), 0) << raw.toStdString();
  EXPECT_EQ(figures[2], "1");
  EXPECT_EQ(figures[3], figures[1]);
  EXPECT_EQ(verified, raw) << "a contact logged right counts in both";

  atSecond(60);
  EXPECT_FALSE(manager().isContestRunning());
  EXPECT_EQ(time(), "00:01:00") << "the time keeps the run's end";
  EXPECT_EQ(scores().first, raw) << "and the score the run's last";

  startRun();
  EXPECT_TRUE(manager().isContestRunning());
  EXPECT_EQ(scores(), std::make_pair(QStringLiteral("0 0 0 0"), QStringLiteral("0 0 0 0")));
  EXPECT_EQ(time(), "00:01:00") << "until the new run's first tick";
  atSecond(1);
  EXPECT_EQ(time(), "00:00:01");
}

TEST_F(PanelsTest, TheTimeLeftShowsBesideTheElapsedTimeAndAReplaySaysSo) {
  const TimeArea& area = page().timeAndScoreArea().timeArea();
  EXPECT_EQ(area.remainingText(), "") << "no run, no time left";
  settings().contestDuration().set(2);
  startRun();
  EXPECT_EQ(area.remainingText(), "00:02:00 left");
  atSecond(61);
  EXPECT_EQ(time(), "00:01:01");
  EXPECT_EQ(area.remainingText(), "00:00:59 left");
  EXPECT_FALSE(area.showsReplay());
  const QString played = manager().runId();
  manager().stopContest();
  station().settle();

  settings().pendingReplayRunId().set(played);
  startRun();
  EXPECT_TRUE(area.showsReplay());
  manager().stopContest();
  station().settle();
  startRun();
  EXPECT_FALSE(area.showsReplay()) << "the next live run";
}
