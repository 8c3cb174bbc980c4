// Search and pounce in the real program on a real display: the operator
// calls the station and, before the station has answered, types his exchange
// and presses Enter. Nothing is logged until the station's answer has been
// heard; then the contact is.
#include "host/real_display_session.h"

namespace {

using RealDisplaySearchAndPounceTest = RealDisplaySession;

}  // namespace

TEST_F(RealDisplaySearchAndPounceTest, EnterRightAfterPouncingLogsOnlyAfterTheStationAnswered) {
  ASSERT_NO_FATAL_FAILURE(storeSettings(
      {{"setting_contest_mode", "search-and-pounce"}, {"setting_difficulty", "standard"}}));
  QProcess program;
  start(program, {{"VOXTRAIL_DISABLE_AUDIO", "0"}, {"SDL_AUDIODRIVER", "dummy"}});
  const std::optional<XWindowState> window = awaitRevealedWindow(program);
  ASSERT_TRUE(window);
  ASSERT_TRUE(awaitMatch(program, QRegularExpression("application ready")).hasMatch());

  ASSERT_NO_FATAL_FAILURE(clickRun(*window));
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

  const QList<QsoTableData> rows = closeAndReadRunQsos(program, *window);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].callsign, call);
  EXPECT_EQ(rows[0].callsignCorrect, call);
  EXPECT_EQ(rows[0].exchangeCorrect, exchange);
}
