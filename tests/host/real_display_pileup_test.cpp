// A pile-up worked in the real program on a real display: of the callers
// heard together, the operator types one who did not start first, and that
// caller answers and is logged.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "common/await_task.h"
#include "db/app_database.h"
#include "host/real_display_fixture.h"

namespace {

QCoro::Task<std::optional<QString>> fixedPath(QString path) {
  co_return path;
}

class RealDisplayPileupTest : public RealDisplayTest {
 protected:
  void storeSettings() {
    QDir().mkpath(home_.support());
    QFile settings(home_.support() + "/settings.json");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(QJsonDocument(QJsonObject{{"setting_station_callsign", "DL1ABC"},
                                             {"setting_contest_id", "CQ-WPX"},
                                             {"setting_contest_mode", "pileup"},
                                             {"setting_difficulty", "advanced"},
                                             {"setting_contest_duration", 2},
                                             {"setting_question_seed", 11},
                                             {"setting_lock_question_seed", true}})
                       .toJson());
  }

  // The first match of `pattern` in the log, once there is one.
  QRegularExpressionMatch awaitMatch(QProcess& program, const QRegularExpression& pattern) {
    QRegularExpressionMatch match;
    pollWhileRunning(
        program,
        [&] {
          match = pattern.match(home_.readLog());
          return match.hasMatch();
        },
        30'000);
    return match;
  }

  void type(const QString& text) {
    ASSERT_TRUE(display_.xdotool({"type", "--delay", "40", text.toLower()}));
  }
  void pressEnter() { ASSERT_TRUE(display_.xdotool({"key", "Return"})); }
};

}  // namespace

TEST_F(RealDisplayPileupTest, TheCallerTypedAnswersWhateverHisPlaceInThePile) {
  ASSERT_NO_FATAL_FAILURE(storeSettings());
  QProcess program;
  start(program, {{"VOXTRAIL_DISABLE_AUDIO", "0"}, {"SDL_AUDIODRIVER", "dummy"}});
  const std::optional<XWindowState> window = awaitRevealedWindow(program);
  ASSERT_TRUE(window);
  ASSERT_TRUE(awaitMatch(program, QRegularExpression("application ready")).hasMatch());

  // The RUN/STOP button under the rate, in the bottom region.
  const QPoint run = window->geometry.topLeft() + QPoint(756, 661);
  ASSERT_TRUE(display_.xdotool(
      {"mousemove", QString::number(run.x()), QString::number(run.y()), "click", "1"}));
  const QRegularExpressionMatch pile =
      awaitMatch(program, QRegularExpression(R"re(msg="Pile heard" .*callsigns="\[([^\]]+)\]")re"));
  ASSERT_TRUE(pile.hasMatch()) << home_.readLog().toStdString();
  const QStringList heard = pile.captured(1).split(QStringLiteral(", "));
  ASSERT_GE(heard.size(), 2);
  const QString chosen = heard.last();
  const QRegularExpressionMatch served = awaitMatch(
      program,
      QRegularExpression(QStringLiteral(R"re(msg="Answer served" .*call="%1" exchange="([^"]+)")re")
                             .arg(QRegularExpression::escape(chosen))));
  ASSERT_TRUE(served.hasMatch());
  const QString exchange = served.captured(1);

  ASSERT_NO_FATAL_FAILURE(type(chosen));
  ASSERT_NO_FATAL_FAILURE(pressEnter());
  ASSERT_TRUE(awaitMatch(program, QRegularExpression("to=WaitingSubmitMyExchange\\(call: " +
                                                     QRegularExpression::escape(chosen)))
                  .hasMatch())
      << "the caller typed did not answer\n"
      << home_.readLog().toStdString();
  ASSERT_NO_FATAL_FAILURE(type(exchange));
  ASSERT_NO_FATAL_FAILURE(pressEnter());
  ASSERT_TRUE(
      awaitMatch(program, QRegularExpression(R"re(msg="Caller worked" .*pilePosition=[1-9])re"))
          .hasMatch());

  display_.requestClose(window->id);
  ASSERT_TRUE(program.waitForFinished(30'000));
  const QString runId = QRegularExpression(R"re(msg="Training started" runId="([^"]+)")re")
                            .match(home_.readLog())
                            .captured(1);
  AppDatabase database(
      [path = home_.support() + "/db/voxtrail_database.sqlite"] { return fixedPath(path); });
  const QList<QsoTableData> rows = awaitTask(database.selectRunQsos(runId));
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].callsign, chosen);
  EXPECT_EQ(rows[0].callsignCorrect, chosen);
  EXPECT_EQ(rows[0].exchangeCorrect, exchange);
}
