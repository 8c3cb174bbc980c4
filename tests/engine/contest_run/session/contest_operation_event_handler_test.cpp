#include "contest_run/session/contest_operation_event_handler.h"

#include <QKeySequence>
#include <QSet>
#include <functional>

#include "contest_run/state_machine/single_call/run_mode_states.h"
#include "contest_type/contest_type.h"
#include "engine/contest_run/support/run_fixture.h"

namespace {

using namespace std::chrono_literals;

class OperationEventTest : public RunFixture {};

const QString kGlobal = QStringLiteral("Global");

ContestAnswer runAnswer(const char* call, const char* exchange) {
  return ContestAnswer{QString::fromLatin1(call),
                       QString::fromLatin1(exchange),
                       {QString::fromLatin1(call)},
                       TrainingMode::run};
}

ContestAnswer pileupAnswer(const char* call, const char* exchange) {
  return ContestAnswer{QString::fromLatin1(call),
                       QString::fromLatin1(exchange),
                       {QString::fromLatin1(call)},
                       TrainingMode::pileup};
}

}  // namespace

TEST_F(OperationEventTest, KeysThatLeaveTheQsoAloneDoNotRestartTheCaller) {
  struct Case {
    Qt::Key key;
    const char* call;
    const char* exchange;
    // What the operator sends, empty for nothing.
    std::function<QByteArray()> sent;
    // The event the machine refuses, or null when no event goes to it.
    const char* refused;
  };
  const std::vector<Case> cases{
      {Qt::Key_F2, "", "", [&] { return spelled(kGlobal, QStringLiteral("001")); },
       "SubmitHisExchange"},
      {Qt::Key_Return, "", "599", [] { return QByteArray(); }, nullptr},
      {Qt::Key_F5, "", "", [] { return QByteArray(); }, nullptr},
      {Qt::Key_F3, "K1ABC", "", [&] { return phrase(kGlobal, QStringLiteral("TU_QRZ.wav")); },
       nullptr},
      {Qt::Key_F4, "", "", [&] { return spelled(kGlobal, QStringLiteral("DL1ABC")); }, nullptr},
      {Qt::Key_F6, "", "", [&] { return phrase(kGlobal, QStringLiteral("BEFORE.wav")); }, nullptr},
      {Qt::Key_F8, "", "", [&] { return phrase(kGlobal, QStringLiteral("NO_COPY.wav")); }, nullptr},
      {Qt::Key_Escape, "K1ABC", "1", [] { return QByteArray(); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
    replay({runAnswer("K1ABC", "123")});
    start();
    const Milliseconds entered = now();
    const auto waiting = state<WaitingSubmitCall>();
    ASSERT_TRUE(waiting);
    untilQuiet();
    const size_t mine = clips(true).size();
    const qsizetype transitions = log_.linesContaining(QStringLiteral("onTransition")).size();

    type(QString::fromLatin1(c.call), QString::fromLatin1(c.exchange));
    press(c.key);
    advance(1s);
    EXPECT_EQ(state<WaitingSubmitCall>(), waiting);
    const QByteArray sent = c.sent();
    ASSERT_EQ(clips(true).size(), mine + (sent.isEmpty() ? 0 : 1));
    if (!sent.isEmpty()) {
      EXPECT_TRUE(clips(true).back().clip.isResetCurrentStream);
      EXPECT_EQ(clips(true).back().clip.pcm, sent);
    }
    const QStringList transitionLines = log_.linesContaining(QStringLiteral("onTransition"));
    if (c.refused != nullptr) {
      ASSERT_EQ(transitionLines.size(), transitions + 1);
      EXPECT_TRUE(transitionLines.last().contains(QStringLiteral("to=null event=") +
                                                  QString::fromLatin1(c.refused)));
    } else {
      EXPECT_EQ(transitionLines.size(), transitions);
    }

    // The caller's retry still counts from when he started calling.
    const size_t his = clips(false).size();
    advanceTo(entered + 10s - 1ms);
    EXPECT_EQ(clips(false).size(), his);
    advanceTo(entered + 10s);
    ASSERT_EQ(clips(false).size(), his + 1);
    EXPECT_EQ(clips(false).back().at, entered + 10s);
    manager().stopContest();
  }
}

TEST_F(OperationEventTest, TheSerialNumberCountsEveryLoggedQsoDuplicatesIncluded) {
  replay({runAnswer("K1ABC", "11"), runAnswer("W9XYZ", "12"), runAnswer("K1ABC", "11"),
          runAnswer("JA1ABC", "14")});
  start();
  work(QStringLiteral("K1ABC"), QStringLiteral("11"));
  work(QStringLiteral("W9XYZ"), QStringLiteral("12"));
  work(QStringLiteral("K1ABC"), QStringLiteral("11"));
  ASSERT_EQ(qsos().size(), 3);
  const QStringList logged = log_.linesWithMessage(QStringLiteral("QSO logged"));
  ASSERT_EQ(logged.size(), 3);
  EXPECT_EQ(logged.filter(QStringLiteral("duplicate=true")).size(), 1);

  untilQuiet();
  type(QStringLiteral("JA1ABC"));
  press(Qt::Key_Return);
  const auto report = state<ReportMyExchange>();
  ASSERT_TRUE(report);
  EXPECT_EQ(report->sent.parts.back(), exchangePart(QStringLiteral("004")));
  EXPECT_EQ(clips(true).back().clip.pcm, spelled(kGlobal, QStringLiteral("JA1ABC")) +
                                             phrase(kGlobal, QStringLiteral("EXCH.wav")) +
                                             spelled(kGlobal, QStringLiteral("004")));
}

TEST_F(OperationEventTest, EscapeSilencesTheCallerButNotHisRetry) {
  replay({runAnswer("K1ABC", "123")});
  start();
  const Milliseconds entered = now();
  const auto waiting = state<WaitingSubmitCall>();
  advance(300ms);
  ASSERT_TRUE(station().audioPlayer().isPlaying());

  press(Qt::Key_Escape);
  EXPECT_FALSE(station().audioPlayer().isPlaying());
  EXPECT_EQ(state<WaitingSubmitCall>(), waiting);

  advanceTo(entered + 10s - 1ms);
  EXPECT_EQ(clips(false).size(), 1U);
  advanceTo(entered + 10s);
  ASSERT_EQ(clips(false).size(), 2U);
  EXPECT_EQ(
      clips(false).back().clip.pcm,
      saidBy(QStringLiteral("K1ABC"), spelled(QStringLiteral("US"), QStringLiteral("K1ABC"))));
  EXPECT_TRUE(station().audioPlayer().isPlaying());
}

TEST_F(OperationEventTest, HisCallKeyNeedsACallEvenWhenHeAsksForTheNumber) {
  replay({runAnswer("K1ABC", "123")});
  start();
  untilQuiet();
  type(QStringLiteral("K1ABC"));
  press(Qt::Key_F5);
  until<HeAskForExchange>();
  untilQuiet();
  const auto asked = state<HeAskForExchange>();
  EXPECT_FALSE(asked->isRetry);
  const size_t clipCount = clips().size();

  type(QString());
  press(Qt::Key_F5);
  advance(1s);
  EXPECT_EQ(state<HeAskForExchange>(), asked);
  EXPECT_EQ(clips().size(), clipCount);

  // With the call in the field he is asked again.
  type(QStringLiteral("K1ABC"));
  press(Qt::Key_F5);
  ASSERT_EQ(clips().size(), clipCount + 1);
  EXPECT_EQ(clips().back().clip.pcm, spelled(kGlobal, QStringLiteral("K1ABC")));
  EXPECT_EQ(state<HeAskForExchange>(), asked) << "not before his call has been heard";
  untilQuiet();
  const auto again = state<HeAskForExchange>();
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->isRetry);
}

// In a pile-up the operator works whichever caller he copies: a partial call
// with "?" brings back only the callers it fits, and the one he then sends in
// full answers and is logged, whatever his place in the pile.
TEST_F(OperationEventTest, APartialCallNarrowsThePileAndAnyCallerCopiedIsWorked) {
  settings().trainingMode().set(TrainingMode::pileup);
  replay({pileupAnswer("K1ABC", "11"), pileupAnswer("VK4KUS", "12"), pileupAnswer("VK4KAA", "13")});
  start();
  const auto pile = state<WaitingSubmitCall>();
  ASSERT_TRUE(pile);
  ASSERT_EQ(pile->pile.size(), 3) << describePile(pile->pile).toStdString();
  untilQuiet();

  type(QStringLiteral("VK4?"));
  press(Qt::Key_Return);
  EXPECT_EQ(clips(true).back().clip.pcm,
            spelled(kGlobal, QStringLiteral("VK4")) + phrase(kGlobal, QStringLiteral("AGN.wav")))
      << "the operator asks for the partial call, without his exchange";
  ASSERT_NO_FATAL_FAILURE(untilQuiet());
  const auto narrowed = state<WaitingSubmitCall>();
  ASSERT_TRUE(narrowed);
  const QStringList called = callsignsOf(narrowed->pile);
  EXPECT_EQ(QSet<QString>(called.begin(), called.end()), (QSet<QString>{"VK4KUS", "VK4KAA"}));

  const QString chosen = narrowed->pile.last().callsign;
  const QString exchange = findCaller(pile->pile, chosen)->exchange;
  work(chosen, exchange);
  const QList<QsoTableData> rows = qsos();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].callsign, chosen);
  EXPECT_EQ(rows[0].callsignCorrect, chosen) << "checked against the caller who answered";
  EXPECT_EQ(rows[0].exchangeCorrect, exchange);
  const QList<TrainingRunEvent> worked = ofType(manager().events(), TrainingRunEvent::kWorkedType);
  ASSERT_EQ(worked.size(), 1);
  EXPECT_EQ(worked[0].callsign, chosen);
  EXPECT_EQ(worked[0].pilePosition, callsignsOf(narrowed->pile).indexOf(chosen));
  EXPECT_FALSE(findCaller(state<WaitingSubmitCall>()->pile, chosen)) << "he has left";
}
