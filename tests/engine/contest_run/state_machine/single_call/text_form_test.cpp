#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "contest_run/state_machine/single_call/audio_play_type.h"
#include "contest_run/state_machine/single_call/run_mode_events.h"
#include "contest_run/state_machine/single_call/run_mode_states.h"
#include "contest_run/state_machine/single_call/search_and_pounce_events.h"
#include "contest_run/state_machine/single_call/single_call_run_types.h"

namespace {

// The log shows states, events and play types in this form; the transition
// tests cover the states, this covers the rest.
TEST(SingleCallTextForm, NamesTheTypeAndItsFields) {
  const std::vector<std::pair<QString, std::string>> cases = {
      {Retry().toString(), "Retry()"},
      {toString(NoPlay{}), "NoPlay()"},
      {NextCall("K1ABC", "5NN 05", {}).toString(),
       "NextCall(call: K1ABC, exchange: 5NN 05, pileupCallsigns: [])"},
      {SubmitCallAndHisExchange("K1ABC", "5NN 14", false).toString(),
       "SubmitCallAndHisExchange(call: K1ABC, exchange: 5NN 14, isOperateInput: false)"},
      {SubmitMyExchange("5NN 05", "K1ABX").toString(),
       "SubmitMyExchange(exchange: 5NN 05, call: K1ABX)"},
      {SpSubmitHisExchange("5NN 14").toString(), "SpSubmitHisExchange(myExchange: 5NN 14)"},
      {toString(PlaySearchAndPounce{"DL1ABC"}), "PlaySearchAndPounce(call: DL1ABC)"},
      {toString(PlayExchange{"5NN 14", true}), "PlayExchange(exchange: 5NN 14, isMyAudio: true)"},
      {QsoEnd("K1ABC", "5NN 05", "K1ABD", "5NN 05", QStringLiteral("K1ABC")).toString(),
       "QsoEnd(call: K1ABC, exchange: 5NN 05, submittedCall: K1ABD, receivedExchange: 5NN 05, "
       "correctedCall: K1ABC)"},
  };
  for (const auto& [actual, expected] : cases) {
    EXPECT_EQ(actual.toStdString(), expected);
  }
}

}  // namespace
