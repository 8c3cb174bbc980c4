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

// Four callers in the order they start; two share "VK4".
const Pile kPile = {{"K1ABC", "5NN 05", 0, 0, false, true},
                    {"W9XYZ", "5NN 12", 300, -6, false, true},
                    {"VK4KUS", "5NN 07", 600, -9, false, true},
                    {"VK4KAA", "5NN 09", 800, -12, true, true}};
const std::string kPileText =
    "[K1ABC 0ms 0dB, W9XYZ 300ms -6dB, VK4KUS 600ms -9dB, VK4KAA 800ms -12dB x2]";
const std::string kPileupCallsigns = "pileupCallsigns: [K1ABC, W9XYZ, VK4KUS, VK4KAA]";

class RunStateMachineTest : public ::testing::Test {
 protected:
  SingleCallRunStateMachine start(const Pile& pile = kPile) {
    return initSingleCallRunStateMachine(std::make_shared<const WaitingSubmitCall>(pile),
                                         recorder.listener());
  }

  TransitionRecorder recorder;
};

// Paths from the initial WaitingSubmitCall to every state of the machine.
const Events kToHeAsk = {event<SubmitCall>("W9XYZ")};
const Events kToHeRepeat = {event<SubmitCall>("W9XYY")};
const Events kToReport = {event<SubmitCallAndHisExchange>("W9XYZ", "5NN 14", true)};
const Events kToWaitingMyExchange = {event<SubmitCall>("W9XYZ"), event<SubmitHisExchange>()};
const Events kToQsoEnd = {event<SubmitCall>("W9XYZ"), event<SubmitHisExchange>(),
                          event<SubmitMyExchange>("5NN 12", "")};
const Events kToCallsAgain = {event<Retry>()};

std::string callsAgain(const std::string& reply, const std::string& callers = "") {
  return "PileCallsAgain(" + kPileupCallsigns + ", reply: " + reply + ", callers: [" + callers +
         "])";
}

struct Row {
  const char* name;
  Events path;
  SingleCallRunEventPtr event;
  std::string expected;
};

TEST_F(RunStateMachineTest, FollowsTheTransitionTable) {
  const std::string asksW9xyz =
      "HeAskForExchange(call: W9XYZ, exchange: 5NN 12, submittedCall: W9XYZ, isRetry: false)";
  const std::vector<Row> rows = {
      {"waiting, retry", {}, event<Retry>(), callsAgain("allCallAgain")},
      {"waiting, exact call of the first",
       {},
       event<SubmitCall>("K1ABC"),
       "HeAskForExchange(call: K1ABC, exchange: 5NN 05, submittedCall: K1ABC, isRetry: false)"},
      {"waiting, exact call of the second", {}, event<SubmitCall>("W9XYZ"), asksW9xyz},
      {"waiting, exact call of the last",
       {},
       event<SubmitCall>("VK4KAA"),
       "HeAskForExchange(call: VK4KAA, exchange: 5NN 09, submittedCall: VK4KAA, isRetry: false)"},
      {"waiting, close to the second",
       {},
       event<SubmitCall>("W9XYY"),
       "HeRepeatCorrectCallAnswer(call: W9XYZ, exchange: 5NN 12, " + kPileupCallsigns +
           ", submittedCall: W9XYY)"},
      {"waiting, fragment only one call holds",
       {},
       event<SubmitCall>("KUS"),
       "HeRepeatCorrectCallAnswer(call: VK4KUS, exchange: 5NN 07, " + kPileupCallsigns +
           ", submittedCall: KUS)"},
      {"waiting, fragment query",
       {},
       event<SubmitCall>("9X?"),
       "HeRepeatCorrectCallAnswer(call: W9XYZ, exchange: 5NN 12, " + kPileupCallsigns +
           ", submittedCall: 9X?)"},
      {"waiting, fragment two calls hold",
       {},
       event<SubmitCall>("VK4"),
       callsAgain("someCallAgain", "VK4KUS, VK4KAA")},
      {"waiting, query two calls hold",
       {},
       event<SubmitCall>("VK4K?"),
       callsAgain("someCallAgain", "VK4KUS, VK4KAA")},
      {"waiting, question mark alone", {}, event<SubmitCall>("?"), callsAgain("allCallAgain")},
      {"waiting, empty call", {}, event<SubmitCall>(""), callsAgain("allCallAgain")},
      {"waiting, nobody's call", {}, event<SubmitCall>("JA7QQQ"), callsAgain("noneMatch")},
      {"waiting, wrong case", {}, event<SubmitCall>("w9xyz"), callsAgain("noneMatch")},
      {"waiting, call and exchange",
       {},
       event<SubmitCallAndHisExchange>("W9XYY", "5NN 14", true),
       "ReportMyExchange(" + kPileupCallsigns +
           ", submittedCall: W9XYY, sent: operator: W9XYY, report EXCH.wav, exchange 5NN 14, "
           "isOperateInput: true)"},

      {"repeat, exact call", kToHeRepeat, event<SubmitCall>("W9XYZ"), asksW9xyz},
      {"repeat, another caller's exact call", kToHeRepeat, event<SubmitCall>("K1ABC"),
       "HeAskForExchange(call: K1ABC, exchange: 5NN 05, submittedCall: K1ABC, isRetry: false)"},
      {"repeat, nobody's call", kToHeRepeat, event<SubmitCall>("JA7QQQ"), callsAgain("noneMatch")},
      {"repeat, call and exchange", kToHeRepeat,
       event<SubmitCallAndHisExchange>("W9XYZ", "5NN 14", false),
       "ReportMyExchange(" + kPileupCallsigns +
           ", submittedCall: W9XYZ, sent: operator: W9XYZ, report EXCH.wav, exchange 5NN 14, "
           "isOperateInput: false)"},
      {"repeat, exchange", kToHeRepeat, event<SubmitHisExchange>(),
       "WaitingSubmitMyExchange(call: W9XYZ, exchange: 5NN 12, submittedCall: W9XYY, "
       "reply: caller W9XYZ: report ROGER_YOU_ARE_59.wav, exchange 5NN 12, isOperateInput: false)"},

      {"ask, retry", kToHeAsk, event<Retry>(),
       "HeAskForExchange(call: W9XYZ, exchange: 5NN 12, submittedCall: W9XYZ, isRetry: true)"},
      {"ask, exchange", kToHeAsk, event<SubmitHisExchange>(),
       "WaitingSubmitMyExchange(call: W9XYZ, exchange: 5NN 12, submittedCall: W9XYZ, "
       "reply: caller W9XYZ: report ROGER_YOU_ARE_59.wav, exchange 5NN 12, isOperateInput: false)"},

      {"report, the exact caller answers", kToReport, event<ReceiveExchange>(),
       "WaitingSubmitMyExchange(call: W9XYZ, exchange: 5NN 12, submittedCall: W9XYZ, "
       "reply: caller W9XYZ: report ROGER_YOU_ARE_59.wav, exchange 5NN 12, isOperateInput: true)"},
      {"report, the close caller answers with his call",
       {event<SubmitCallAndHisExchange>("VK4KAB", "5NN 14", false)},
       event<ReceiveExchange>(),
       "WaitingSubmitMyExchange(call: VK4KAA, exchange: 5NN 09, submittedCall: VK4KAB, "
       "reply: caller VK4KAA: VK4KAA, report 5_9.wav, exchange 5NN 09, isOperateInput: false)"},
      {"report, nobody to answer",
       {event<SubmitCallAndHisExchange>("JA7QQQ", "5NN 14", true)},
       event<ReceiveExchange>(),
       callsAgain("noneMatch")},
      {"report, callsign rejected",
       {event<SubmitCallAndHisExchange>("JA7QQQ", "5NN 14", true)},
       event<CallsignInvalid>(),
       callsAgain("noneMatch")},
      {"report, fragment rejected",
       {event<SubmitCallAndHisExchange>("VK4", "5NN 14", true)},
       event<CallsignInvalid>(),
       callsAgain("someCallAgain", "VK4KUS, VK4KAA")},

      {"waiting for my exchange, retry", kToWaitingMyExchange, event<Retry>(),
       "WaitingSubmitMyExchange(call: W9XYZ, exchange: 5NN 12, submittedCall: W9XYZ, "
       "reply: caller W9XYZ: report ROGER_YOU_ARE_59.wav, exchange 5NN 12, isOperateInput: false)"},
      {"waiting for my exchange, empty CALL field", kToWaitingMyExchange,
       event<SubmitMyExchange>("5NN 5", ""),
       "QsoEnd(call: W9XYZ, exchange: 5NN 12, submittedCall: W9XYZ, receivedExchange: 5NN 5, "
       "correctedCall: null)"},
      {"waiting for my exchange, CALL field unchanged", kToWaitingMyExchange,
       event<SubmitMyExchange>("5NN 12", "W9XYZ"),
       "QsoEnd(call: W9XYZ, exchange: 5NN 12, submittedCall: W9XYZ, receivedExchange: 5NN 12, "
       "correctedCall: null)"},
      {"waiting for my exchange, CALL field corrected", kToWaitingMyExchange,
       event<SubmitMyExchange>("5NN 12", "W9XYX"),
       "QsoEnd(call: W9XYZ, exchange: 5NN 12, submittedCall: W9XYZ, receivedExchange: 5NN 12, "
       "correctedCall: W9XYX)"},

      {"end, next callers", kToQsoEnd, event<NextCall>(Pile{kPile[2], kPile[0]}),
       "WaitingSubmitCall(pile: [VK4KUS 600ms -9dB, K1ABC 0ms 0dB])"},
      {"calls again, the band's callers", kToCallsAgain, event<PileCalls>(Pile{kPile[1]}),
       "WaitingSubmitCall(pile: [W9XYZ 300ms -6dB])"},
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

TEST_F(RunStateMachineTest, AWaitingPileIsHeardInTheOrderTheCallersStart) {
  auto machine = start();
  EXPECT_EQ(machine.state()->toString().toStdString(),
            "WaitingSubmitCall(pile: " + kPileText + ")");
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
    kPileCalls,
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
      {kNextCall, event<NextCall>(Pile{kPile[1]})},
      {kPileCalls, event<PileCalls>(Pile{kPile[1]})},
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
      {"PileCallsAgain", kToCallsAgain, {kPileCalls}},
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
