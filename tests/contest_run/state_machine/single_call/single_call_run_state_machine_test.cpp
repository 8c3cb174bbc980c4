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
#include "logging/app_logger.h"

namespace {

struct LoggedEvent {
  LogLevel level;
  QStringList lines;
};

class CapturingLogOutput : public LogOutput {
 public:
  explicit CapturingLogOutput(std::shared_ptr<std::vector<LoggedEvent>> events)
      : events_(std::move(events)) {}
  void write(LogLevel level, const QStringList& lines) override {
    events_->push_back({level, lines});
  }
  void flush() override {}

 private:
  std::shared_ptr<std::vector<LoggedEvent>> events_;
};

class TransitionLoggingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installLogger(AppLogger::fileBacked(std::make_unique<CapturingLogOutput>(logged)));
  }
  void TearDown() override { installLogger(AppLogger::consoleOnly()); }

  // The line the logger prints for an info message with tag "contest.state"
  // (the tag is longer than its column, so the message follows it directly).
  static std::string expectedLineEnd(const std::string& message) {
    return " INFO  contest.statemsg=\"" + message + "\"";
  }

  std::shared_ptr<std::vector<LoggedEvent>> logged = std::make_shared<std::vector<LoggedEvent>>();
};

TEST_F(TransitionLoggingTest, LogsEveryTransitionBeforeForwardingIt) {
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
         return initSingleCallRunStateMachine(
             std::make_shared<const WaitingSubmitCall>("K1ABC", "5NN 05"), std::move(listener));
       },
       std::make_shared<const SubmitCall>("K1ABC"), true,
       "onTransition: from=WaitingSubmitCall(call: K1ABC, exchange: 5NN 05, pileupCallsigns: [], "
       "playType: PlayCall(call: K1ABC, isMyAudio: false)) "
       "to=HeAskForExchange(call: K1ABC, exchange: 5NN 05, submittedCall: K1ABC, isRetry: false) "
       "event=SubmitCall(call: K1ABC)"},
      {"run mode, invalid",
       [](SingleCallRunTransitionListener listener) {
         return initSingleCallRunStateMachine(
             std::make_shared<const WaitingSubmitCall>("K1ABC", "5NN 05"), std::move(listener));
       },
       std::make_shared<const ReceiveExchange>(), false,
       "onTransition: from=WaitingSubmitCall(call: K1ABC, exchange: 5NN 05, pileupCallsigns: [], "
       "playType: PlayCall(call: K1ABC, isMyAudio: false)) to=null event=ReceiveExchange()"},
      {"search and pounce, valid",
       [](SingleCallRunTransitionListener listener) {
         return initSearchAndPounceRunStateMachine(
             std::make_shared<const SpListeningCq>("DL1ABC", "5NN 14"), std::move(listener));
       },
       std::make_shared<const SpPounce>(), true,
       "onTransition: from=SpListeningCq(call: DL1ABC, exchange: 5NN 14) "
       "to=SpWaitingHisExchange(call: DL1ABC, exchange: 5NN 14) event=SpPounce()"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    logged->clear();
    int forwardCount = 0;
    std::size_t loggedWhenForwarded = 0;
    bool forwardedValid = false;
    auto machine = c.start([&](const SingleCallRunTransition& transition) {
      ++forwardCount;
      loggedWhenForwarded = logged->size();
      forwardedValid = dynamic_cast<const SingleCallRunTransitionValid*>(&transition) != nullptr;
    });

    machine.transition(c.event);

    ASSERT_EQ(logged->size(), 1u);
    EXPECT_EQ((*logged)[0].level, LogLevel::info);
    ASSERT_EQ((*logged)[0].lines.size(), 1);
    const std::string line = (*logged)[0].lines[0].toStdString();
    EXPECT_TRUE(line.ends_with(expectedLineEnd(c.message))) << line;
    EXPECT_EQ(forwardCount, 1);
    EXPECT_EQ(loggedWhenForwarded, 1u);
    EXPECT_EQ(forwardedValid, c.valid);
  }
}

}  // namespace
