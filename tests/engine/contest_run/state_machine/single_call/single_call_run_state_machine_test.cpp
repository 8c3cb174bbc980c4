#include "contest_run/state_machine/single_call/single_call_run_state_machine.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contest_run/state_machine/single_call/init_search_and_pounce_run_state_machine.h"
#include "contest_run/state_machine/single_call/init_single_call_run_state_machine.h"
#include "contest_run/state_machine/single_call/run_mode_events.h"
#include "contest_run/state_machine/single_call/search_and_pounce_events.h"
#include "support/log_capture.h"

namespace {

const Pile kCaller = {{"K1ABC", "5NN 05", 0, 0, false, true}};

// The line the logger prints for an info message with tag "contest.state"
// (the tag is longer than its column, so the message follows it directly).
std::string expectedLineEnd(const std::string& message) {
  return " INFO  contest.state msg=\"" + message + "\"";
}

TEST(TransitionLogging, LogsEveryTransitionBeforeForwardingIt) {
  struct Case {
    const char* name;
    std::function<SingleCallRunStateMachine(SingleCallRunTransitionListener)> start;
    SingleCallRunEventPtr event;
    bool valid;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"run mode, valid",
       [](SingleCallRunTransitionListener listener) {
         return initSingleCallRunStateMachine(std::make_shared<const WaitingSubmitCall>(kCaller),
                                              std::move(listener));
       },
       std::make_shared<const SubmitCall>("K1ABC"), true,
       "onTransition: from=WaitingSubmitCall(pile: [K1ABC 0ms 0dB]) "
       "to=HeAskForExchange(call: K1ABC, exchange: 5NN 05, submittedCall: K1ABC, isRetry: false) "
       "event=SubmitCall(call: K1ABC)"},
      {"run mode, invalid",
       [](SingleCallRunTransitionListener listener) {
         return initSingleCallRunStateMachine(std::make_shared<const WaitingSubmitCall>(kCaller),
                                              std::move(listener));
       },
       std::make_shared<const ReceiveExchange>(), false,
       "onTransition: from=WaitingSubmitCall(pile: [K1ABC 0ms 0dB]) to=null "
       "event=ReceiveExchange()"},
      {"search and pounce, valid",
       [](SingleCallRunTransitionListener listener) {
         return initSearchAndPounceRunStateMachine(
             std::make_shared<const SpListeningCq>("DL1ABC", "5NN 14"), std::move(listener));
       },
       std::make_shared<const SpPounce>(), true,
       "onTransition: from=SpListeningCq(call: DL1ABC, exchange: 5NN 14) "
       "to=SpCalling(call: DL1ABC, exchange: 5NN 14) event=SpPounce()"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    int forwardCount = 0;
    std::size_t loggedWhenForwarded = 0;
    bool forwardedValid = false;
    auto machine = c.start([&](const SingleCallRunTransition& transition) {
      ++forwardCount;
      loggedWhenForwarded = log.lines().size();
      forwardedValid = dynamic_cast<const SingleCallRunTransitionValid*>(&transition) != nullptr;
    });

    machine.transition(c.event);

    ASSERT_EQ(log.lines().size(), 1);
    const std::string line = log.lines()[0].toStdString();
    EXPECT_TRUE(line.ends_with(expectedLineEnd(c.message))) << line;
    EXPECT_EQ(forwardCount, 1);
    EXPECT_EQ(loggedWhenForwarded, 1);
    EXPECT_EQ(forwardedValid, c.valid);
  }
}

}  // namespace
