// A pile-up worked in the real program on a real display: of the callers
// heard together, the operator types one who did not start first, and that
// caller answers and is logged.
#include "host/real_display_session.h"

namespace {

using RealDisplayPileupTest = RealDisplaySession;

}  // namespace

TEST_F(RealDisplayPileupTest, TheCallerTypedAnswersWhateverHisPlaceInThePile) {
  ASSERT_NO_FATAL_FAILURE(
      storeSettings({{"setting_contest_mode", "pileup"}, {"setting_difficulty", "advanced"}}));
  QProcess program;
  start(program, {{"VOXTRAIL_DISABLE_AUDIO", "0"}, {"SDL_AUDIODRIVER", "dummy"}});
  const std::optional<XWindowState> window = awaitRevealedWindow(program);
  ASSERT_TRUE(window);
  ASSERT_TRUE(awaitMatch(program, QRegularExpression("application ready")).hasMatch());

  ASSERT_NO_FATAL_FAILURE(clickRun(*window));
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
  ASSERT_NO_FATAL_FAILURE(press("Return"));
  ASSERT_TRUE(awaitMatch(program, QRegularExpression("to=WaitingSubmitMyExchange\\(call: " +
                                                     QRegularExpression::escape(chosen)))
                  .hasMatch())
      << "the caller typed did not answer\n"
      << home_.readLog().toStdString();
  ASSERT_NO_FATAL_FAILURE(type(exchange));
  ASSERT_NO_FATAL_FAILURE(press("Return"));
  ASSERT_TRUE(
      awaitMatch(program, QRegularExpression(R"re(msg="Caller worked" .*pilePosition=[1-9])re"))
          .hasMatch());

  const QList<QsoTableData> rows = closeAndReadRunQsos(program, *window);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].callsign, chosen);
  EXPECT_EQ(rows[0].callsignCorrect, chosen);
  EXPECT_EQ(rows[0].exchangeCorrect, exchange);
}
