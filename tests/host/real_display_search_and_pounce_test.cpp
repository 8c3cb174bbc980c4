// Search and pounce in the real program on a real display: the operator
// calls the station and, before the station has answered, types his exchange
// and presses Enter. Nothing is logged until the station's answer has been
// heard; then the contact is.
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

class RealDisplaySearchAndPounceTest : public RealDisplayTest {
 protected:
  void storeSettings() {
    QDir().mkpath(home_.support());
    QFile settings(home_.support() + "/settings.json");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(QJsonDocument(QJsonObject{{"setting_station_callsign", "DL1ABC"},
                                             {"setting_contest_id", "CQ-WPX"},
                                             {"setting_contest_mode", "search-and-pounce"},
                                             {"setting_difficulty", "standard"},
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
  void press(const QString& key) { ASSERT_TRUE(display_.xdotool({"key", key})); }
};

}  // namespace

TEST_F(RealDisplaySearchAndPounceTest, EnterRightAfterPouncingLogsOnlyAfterTheStationAnswered) {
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
  const QRegularExpressionMatch served = awaitMatch(
      program,
      QRegularExpression(R"re(msg="Answer served" .*call="([^"]+)" exchange="([^"]+)")re"));
  ASSERT_TRUE(served.hasMatch()) << home_.readLog().toStdString();
  const QString call = served.captured(1);
  const QString exchange = served.captured(2);

  // His call and Enter, then at once Space, his exchange and Enter.
  ASSERT_NO_FATAL_FAILURE(type(call));
  ASSERT_NO_FATAL_FAILURE(press("Return"));
  ASSERT_NO_FATAL_FAILURE(press("space"));
  ASSERT_NO_FATAL_FAILURE(type(exchange));
  ASSERT_NO_FATAL_FAILURE(press("Return"));

  const QRegularExpression logged(R"re(msg="QSO logged")re");
  ASSERT_TRUE(awaitMatch(program, logged).hasMatch()) << home_.readLog().toStdString();
  const QString log = home_.readLog();
  // Enter waited in the state where the station has yet to answer.
  const qsizetype calling = log.indexOf(QStringLiteral("to=SpCalling(call: ") + call);
  const qsizetype answered = log.indexOf(QStringLiteral("to=SpWaitingHisExchange(call: ") + call);
  ASSERT_GE(calling, 0) << log.toStdString();
  ASSERT_GT(answered, calling) << log.toStdString();
  EXPECT_GT(log.indexOf(logged), answered) << "logged before the station answered";
  EXPECT_GT(log.indexOf(QStringLiteral("to=SpQsoEnd(call: ") + call), answered);

  display_.requestClose(window->id);
  ASSERT_TRUE(program.waitForFinished(30'000));
  const QString runId = QRegularExpression(R"re(msg="Training started" runId="([^"]+)")re")
                            .match(home_.readLog())
                            .captured(1);
  AppDatabase database(
      [path = home_.support() + "/db/voxtrail_database.sqlite"] { return fixedPath(path); });
  const QList<QsoTableData> rows = awaitTask(database.selectRunQsos(runId));
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].callsign, call);
  EXPECT_EQ(rows[0].callsignCorrect, call);
  EXPECT_EQ(rows[0].exchangeCorrect, exchange);
}
