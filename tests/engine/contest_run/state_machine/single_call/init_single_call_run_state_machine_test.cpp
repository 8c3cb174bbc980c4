#include "contest_run/state_machine/single_call/init_single_call_run_state_machine.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "contest_run/state_machine/single_call/run_mode_events.h"
#include "contest_run/state_machine/single_call/search_and_pounce_events.h"
#include "engine/contest_run/state_machine/single_call/transition_recorder.h"

namespace {

using Events = std::vector<SingleCallRunEventPtr>;

template <typename T, typename... Args>
SingleCallRunEventPtr event(Args&&... args) {
  return std::make_shared<const T>(std::forward<Args>(args)...);
}

// The caller K1ABC sends "5NN 05" and is heard in a pileup with W9XYZ.
const QStringList kPileup = {QStringLiteral("K1ABC"), QStringLiteral("W9XYZ")};

class RunStateMachineTest : public ::testing::Test {
 protected:
  SingleCallRunStateMachine start(const QStringList& pileup = kPileup) {
    return initSingleCallRunStateMachine(
        std::make_shared<const WaitingSubmitCall>("K1ABC", "5NN 05", pileup), recorder.listener());
  }

  TransitionRecorder recorder;
};

// Paths from the initial WaitingSubmitCall to every state of the machine.
const Events kToHeAsk = {event<SubmitCall>("K1ABC")};
const Events kToHeRepeat = {event<SubmitCall>("K1ABD")};
const Events kToReport = {event<SubmitCallAndHisExchange>("K1ABC", "5NN 14", true)};
const Events kToWaitingMyExchange = {event<SubmitCall>("K1ABC"), event<SubmitHisExchange>()};
const Events kToQsoEnd = {event<SubmitCall>("K1ABC"), event<SubmitHisExchange>(),
                          event<SubmitMyExchange>("5NN 05", "")};

const std::string kWaitingPileup =
    "WaitingSubmitCall(call: K1ABC, exchange: 5NN 05, pileupCallsigns: [K1ABC, W9XYZ], "
    "playType: PlayPileup(pileupCallsigns: [K1ABC, W9XYZ]))";

struct Row {
  const char* name;
  Events path;
  SingleCallRunEventPtr event;
  std::string expected;
};

TEST_F(RunStateMachineTest, FollowsTheTransitionTable) {
  const std::vector<Row> rows = {
      {"waiting, retry", {}, event<Retry>(), kWaitingPileup},
      {"waiting, exact call",
       {},
       event<SubmitCall>("K1ABC"),
       "HeAskForExchange(call: K1ABC, exchange: 5NN 05, submittedCall: K1ABC, isRetry: false)"},
      {"waiting, prefix of the call",
       {},
       event<SubmitCall>("K1"),
       "HeRepeatCorrectCallAnswer(call: K1ABC, exchange: 5NN 05, "
       "pileupCallsigns: [K1ABC, W9XYZ], submittedCall: K1)"},
      {"waiting, one letter wrong",
       {},
       event<SubmitCall>("K1ABD"),
       "HeRepeatCorrectCallAnswer(call: K1ABC, exchange: 5NN 05, "
       "pileupCallsigns: [K1ABC, W9XYZ], submittedCall: K1ABD)"},
      {"waiting, two letters too many",
       {},
       event<SubmitCall>("K1ABCXY"),
       "HeRepeatCorrectCallAnswer(call: K1ABC, exchange: 5NN 05, "
       "pileupCallsigns: [K1ABC, W9XYZ], submittedCall: K1ABCXY)"},
      {"waiting, three letters too many", {}, event<SubmitCall>("K1ABCXYZ"), kWaitingPileup},
      {"waiting, another call", {}, event<SubmitCall>("W9XYZ"), kWaitingPileup},
      {"waiting, wrong case", {}, event<SubmitCall>("k1abc"), kWaitingPileup},
      {"waiting, empty call", {}, event<SubmitCall>(""), kWaitingPileup},
      {"waiting, call and exchange",
       {},
       event<SubmitCallAndHisExchange>("K1ABD", "5NN 14", true),
       "ReportMyExchange(call: K1ABC, exchange: 5NN 05, submittedCall: K1ABD, "
       "playType: PlayCallExchange(call: K1ABD, exchange: 5NN 14, isMyAudio: true), "
       "isOperateInput: true)"},

      {"repeat, exact call", kToHeRepeat, event<SubmitCall>("K1ABC"),
       "HeAskForExchange(call: K1ABC, exchange: 5NN 05, submittedCall: K1ABC, isRetry: false)"},
      {"repeat, close call again", kToHeRepeat, event<SubmitCall>("K1ABE"),
       "HeRepeatCorrectCallAnswer(call: K1ABC, exchange: 5NN 05, "
       "pileupCallsigns: [K1ABC, W9XYZ], submittedCall: K1ABE)"},
      {"repeat, another call", kToHeRepeat, event<SubmitCall>("W9XYZ"), kWaitingPileup},
      {"repeat, call and exchange", kToHeRepeat,
       event<SubmitCallAndHisExchange>("K1ABC", "5NN 14", false),
       "ReportMyExchange(call: K1ABC, exchange: 5NN 05, submittedCall: K1ABC, "
       "playType: PlayCallExchange(call: K1ABC, exchange: 5NN 14, isMyAudio: true), "
       "isOperateInput: false)"},
      {"repeat, exchange", kToHeRepeat, event<SubmitHisExchange>(),
       "WaitingSubmitMyExchange(call: K1ABC, exchange: 5NN 05, submittedCall: K1ABD, "
       "playType: PlayExchange(exchange: 5NN 05, isMyAudio: false), isOperateInput: false)"},

      {"ask, retry", kToHeAsk, event<Retry>(),
       "HeAskForExchange(call: K1ABC, exchange: 5NN 05, submittedCall: K1ABC, isRetry: true)"},
      {"ask, exchange", kToHeAsk, event<SubmitHisExchange>(),
       "WaitingSubmitMyExchange(call: K1ABC, exchange: 5NN 05, submittedCall: K1ABC, "
       "playType: PlayExchange(exchange: 5NN 05, isMyAudio: false), isOperateInput: false)"},

      {"report, accepted exact call", kToReport, event<ReceiveExchange>(),
       "WaitingSubmitMyExchange(call: K1ABC, exchange: 5NN 05, submittedCall: K1ABC, "
       "playType: PlayExchange(exchange: 5NN 05, isMyAudio: false), isOperateInput: true)"},
      {"report, accepted close call",
       {event<SubmitCallAndHisExchange>("K1ABD", "5NN 14", false)},
       event<ReceiveExchange>(),
       "WaitingSubmitMyExchange(call: K1ABC, exchange: 5NN 05, submittedCall: K1ABD, "
       "playType: PlayCallExchange(call: K1ABC, exchange: 5NN 05, isMyAudio: false), "
       "isOperateInput: false)"},
      {"report, accepted far call",
       {event<SubmitCallAndHisExchange>("W9XYZ", "5NN 14", true)},
       event<ReceiveExchange>(),
       "WaitingSubmitMyExchange(call: K1ABC, exchange: 5NN 05, submittedCall: W9XYZ, "
       "playType: NoPlay(), isOperateInput: true)"},
      {"report, callsign rejected drops the pileup", kToReport, event<CallsignInvalid>(),
       "WaitingSubmitCall(call: K1ABC, exchange: 5NN 05, pileupCallsigns: [], "
       "playType: PlayCall(call: K1ABC, isMyAudio: false))"},

      {"waiting for my exchange, retry", kToWaitingMyExchange, event<Retry>(),
       "WaitingSubmitMyExchange(call: K1ABC, exchange: 5NN 05, submittedCall: K1ABC, "
       "playType: PlayExchange(exchange: 5NN 05, isMyAudio: false), isOperateInput: false)"},
      {"waiting for my exchange, empty CALL field", kToWaitingMyExchange,
       event<SubmitMyExchange>("5NN 5", ""),
       "QsoEnd(call: K1ABC, exchange: 5NN 05, submittedCall: K1ABC, receivedExchange: 5NN 5, "
       "correctedCall: null)"},
      {"waiting for my exchange, CALL field unchanged", kToWaitingMyExchange,
       event<SubmitMyExchange>("5NN 05", "K1ABC"),
       "QsoEnd(call: K1ABC, exchange: 5NN 05, submittedCall: K1ABC, receivedExchange: 5NN 05, "
       "correctedCall: null)"},
      {"waiting for my exchange, CALL field corrected", kToWaitingMyExchange,
       event<SubmitMyExchange>("5NN 05", "K1ABX"),
       "QsoEnd(call: K1ABC, exchange: 5NN 05, submittedCall: K1ABC, receivedExchange: 5NN 05, "
       "correctedCall: K1ABX)"},

      {"end, next call", kToQsoEnd,
       event<NextCall>("W9XYZ", "5NN 12", QStringList{QStringLiteral("W9XYZ")}),
       "WaitingSubmitCall(call: W9XYZ, exchange: 5NN 12, pileupCallsigns: [W9XYZ], "
       "playType: PlayCall(call: W9XYZ, isMyAudio: false))"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto machine = start();
    const auto from = drive(machine, row.path);
    recorder.transitions.clear();

    const auto to = machine.transition(row.event);

    ASSERT_NE(to, nullptr);
    EXPECT_EQ(to->toString().toStdString(), row.expected);
    EXPECT_EQ(machine.state(), to);
    ASSERT_EQ(recorder.transitions.size(), 1u);
    EXPECT_TRUE(recorder.transitions[0].valid);
    EXPECT_EQ(recorder.transitions[0].from, from);
    EXPECT_EQ(recorder.transitions[0].event, row.event);
    EXPECT_EQ(recorder.transitions[0].to, to);
  }
}

TEST_F(RunStateMachineTest, RetryRenewsTheStateObjectExceptWhileTheCallerRepeats) {
  struct Case {
    const char* name;
    Events path;
    bool sameObject;
  };
  const std::vector<Case> cases = {
      {"waiting for the call", {}, false},
      {"caller repeats his call", kToHeRepeat, true},
      {"caller asks for the exchange", kToHeAsk, false},
      {"waiting for my exchange", kToWaitingMyExchange, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto machine = start();
    const auto before = drive(machine, c.path);
    const auto after = machine.transition(event<Retry>());
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after == before, c.sameObject);
  }
}

TEST_F(RunStateMachineTest, WaitingSubmitCallPlaysThePileupOnlyWithMoreThanOneCallsign) {
  EXPECT_EQ(toString(WaitingSubmitCall("K1ABC", "5NN 05").playType).toStdString(),
            "PlayCall(call: K1ABC, isMyAudio: false)");
  EXPECT_EQ(toString(WaitingSubmitCall("K1ABC", "5NN 05", {"K1ABC"}).playType).toStdString(),
            "PlayCall(call: K1ABC, isMyAudio: false)");
  EXPECT_EQ(toString(WaitingSubmitCall("K1ABC", "5NN 05", kPileup).playType).toStdString(),
            "PlayPileup(pileupCallsigns: [K1ABC, W9XYZ])");
}

TEST_F(RunStateMachineTest, EveryOtherEventIsReportedAndIgnored) {
  enum Kind {
    kRetry,
    kSubmitCall,
    kSubmitCallAndHisExchange,
    kSubmitHisExchange,
    kSubmitMyExchange,
    kReceiveExchange,
    kCallsignInvalid,
    kNextCall,
    kSpPounce,
    kSpSubmitHisExchange,
  };
  const std::vector<std::pair<Kind, SingleCallRunEventPtr>> allEvents = {
      {kRetry, event<Retry>()},
      {kSubmitCall, event<SubmitCall>("K1ABC")},
      {kSubmitCallAndHisExchange, event<SubmitCallAndHisExchange>("K1ABC", "5NN 14", true)},
      {kSubmitHisExchange, event<SubmitHisExchange>()},
      {kSubmitMyExchange, event<SubmitMyExchange>("5NN 05", "K1ABC")},
      {kReceiveExchange, event<ReceiveExchange>()},
      {kCallsignInvalid, event<CallsignInvalid>()},
      {kNextCall, event<NextCall>("W9XYZ", "5NN 12", QStringList{})},
      {kSpPounce, event<SpPounce>()},
      {kSpSubmitHisExchange, event<SpSubmitHisExchange>("5NN 14")},
  };
  struct Accepts {
    const char* state;
    Events path;
    std::set<Kind> accepted;
  };
  const std::vector<Accepts> table = {
      {"WaitingSubmitCall", {}, {kRetry, kSubmitCall, kSubmitCallAndHisExchange}},
      {"HeRepeatCorrectCallAnswer",
       kToHeRepeat,
       {kRetry, kSubmitCall, kSubmitCallAndHisExchange, kSubmitHisExchange}},
      {"HeAskForExchange", kToHeAsk, {kRetry, kSubmitHisExchange}},
      {"ReportMyExchange", kToReport, {kReceiveExchange, kCallsignInvalid}},
      {"WaitingSubmitMyExchange", kToWaitingMyExchange, {kRetry, kSubmitMyExchange}},
      {"QsoEnd", kToQsoEnd, {kNextCall}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.state);
    auto machine = start();
    drive(machine, row.path);
    for (const auto& [kind, rejected] : allEvents) {
      if (!row.accepted.contains(kind)) expectRejected(machine, recorder, rejected);
    }
  }
}

}  // namespace
