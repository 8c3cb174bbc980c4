#include "contest_run/state_machine/single_call/init_search_and_pounce_run_state_machine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "contest_run/state_machine/single_call/run_mode_events.h"
#include "contest_run/state_machine/single_call/search_and_pounce_events.h"
#include "engine/contest_run/state_machine/single_call/transition_recorder.h"

namespace {

const Pile kNextStation = {{"W9XYZ", "5NN 4", 0, 0, false, true}};

using Events = std::vector<SingleCallRunEventPtr>;

template <typename T, typename... Args>
SingleCallRunEventPtr event(Args&&... args) {
  return std::make_shared<const T>(std::forward<Args>(args)...);
}

class SearchAndPounceStateMachineTest : public ::testing::Test {
 protected:
  // The station DL1ABC calls CQ and will send "5NN 14".
  SingleCallRunStateMachine start() {
    return initSearchAndPounceRunStateMachine(
        std::make_shared<const SpListeningCq>("DL1ABC", "5NN 14"), recorder.listener());
  }

  TransitionRecorder recorder;
};

const Events kToCalling = {event<SpPounce>()};
const Events kToWaitingHisExchange = {event<SpPounce>(), event<SpAnswers>()};
const Events kToQsoEnd = {event<SpPounce>(), event<SpAnswers>(),
                          event<SpSubmitHisExchange>("5NN 05")};

TEST_F(SearchAndPounceStateMachineTest, RunsOneCycleToTheNextStation) {
  struct Row {
    const char* name;
    Events path;
    SingleCallRunEventPtr event;
    std::string expected;
  };
  const std::vector<Row> rows = {
      {"listening, pounce", {}, event<SpPounce>(), "SpCalling(call: DL1ABC, exchange: 5NN 14)"},
      {"calling, calling again", kToCalling, event<Retry>(),
       "SpCalling(call: DL1ABC, exchange: 5NN 14)"},
      {"calling, he answers", kToCalling, event<SpAnswers>(),
       "SpWaitingHisExchange(call: DL1ABC, exchange: 5NN 14)"},
      {"waiting, my exchange", kToWaitingHisExchange, event<SpSubmitHisExchange>("5NN 05"),
       "SpQsoEnd(call: DL1ABC, exchange: 5NN 14, myExchange: 5NN 05)"},
      {"end, next station", kToQsoEnd, event<NextCall>(kNextStation),
       "SpListeningCq(call: W9XYZ, exchange: 5NN 4)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto machine = start();
    const auto from = drive(machine, row.path);
    recorder.transitions.clear();

    const auto to = machine.transition(row.event);

    ASSERT_NE(to, nullptr);
    EXPECT_NE(to, from);
    EXPECT_EQ(to->toString().toStdString(), row.expected);
    ASSERT_EQ(recorder.transitions.size(), 1u);
    EXPECT_TRUE(recorder.transitions[0].valid);
    EXPECT_EQ(recorder.transitions[0].from, from);
    EXPECT_EQ(recorder.transitions[0].to, to);
  }
}

TEST_F(SearchAndPounceStateMachineTest, RetryKeepsTheSameStateObject) {
  for (const auto& path : {Events{}, kToWaitingHisExchange}) {
    auto machine = start();
    const auto before = drive(machine, path);
    recorder.transitions.clear();

    EXPECT_EQ(machine.transition(event<Retry>()), before);

    ASSERT_EQ(recorder.transitions.size(), 1u);
    EXPECT_TRUE(recorder.transitions[0].valid);
    EXPECT_EQ(recorder.transitions[0].from, before);
    EXPECT_EQ(recorder.transitions[0].to, before);
  }
}

TEST_F(SearchAndPounceStateMachineTest, EveryOtherEventIsReportedAndIgnored) {
  auto listening = start();
  for (const auto& rejected : {event<SpSubmitHisExchange>("5NN 05"), event<NextCall>(kNextStation),
                               event<SubmitCall>("DL1ABC")}) {
    expectRejected(listening, recorder, rejected);
  }

  // Nothing is logged before the station has answered.
  auto calling = start();
  drive(calling, kToCalling);
  for (const auto& rejected :
       {event<SpSubmitHisExchange>("5NN 05"), event<SpPounce>(), event<NextCall>(kNextStation)}) {
    expectRejected(calling, recorder, rejected);
  }

  auto waiting = start();
  drive(waiting, kToWaitingHisExchange);
  for (const auto& rejected : {event<SpPounce>(), event<SpAnswers>(), event<NextCall>(kNextStation),
                               event<SubmitMyExchange>("5NN 14", "DL1ABC")}) {
    expectRejected(waiting, recorder, rejected);
  }

  auto ended = start();
  drive(ended, kToQsoEnd);
  for (const auto& rejected : {event<Retry>(), event<SpPounce>(), event<SpAnswers>(),
                               event<SpSubmitHisExchange>("5NN 05"), event<ReceiveExchange>()}) {
    expectRejected(ended, recorder, rejected);
  }
}

}  // namespace
