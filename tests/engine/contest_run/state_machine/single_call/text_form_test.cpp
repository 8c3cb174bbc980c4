#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "contest_run/state_machine/single_call/run_mode_events.h"
#include "contest_run/state_machine/single_call/run_mode_states.h"
#include "contest_run/state_machine/single_call/search_and_pounce_events.h"
#include "contest_run/state_machine/single_call/search_and_pounce_states.h"
#include "contest_run/state_machine/single_call/single_call_run_types.h"

namespace {

// The log shows states, events and transmissions in this form; the
// transition tests cover the states, this covers the rest.
TEST(SingleCallTextForm, NamesTheTypeAndItsFields) {
  const std::vector<std::pair<QString, std::string>> cases = {
      {Retry().toString(), "Retry()"},
      {NextCall({{"K1ABC", "5NN 05", 250, -7.6, true, true}, {"W1AW", "", 400, -6, false, false}})
           .toString(),
       "NextCall(pile: [K1ABC 250ms -8dB x2, W1AW 400ms -6dB silent])"},
      {operatorSays({}, true).toString(), "operator: "},
      {SubmitCallAndHisExchange("K1ABC", "5NN 14", false).toString(),
       "SubmitCallAndHisExchange(call: K1ABC, exchange: 5NN 14, isOperateInput: false)"},
      {SubmitMyExchange("5NN 05", "K1ABX").toString(),
       "SubmitMyExchange(exchange: 5NN 05, call: K1ABX)"},
      {SpSubmitHisExchange("5NN 14").toString(), "SpSubmitHisExchange(myExchange: 5NN 14)"},
      {SpAnswers().toString(), "SpAnswers()"},
      {SpCalling("K1ABC", "5NN 05").toString(), "SpCalling(call: K1ABC, exchange: 5NN 05)"},
      {callerSays("DL1ABC", {phrasePart("CQ.wav"), spelledPart("DL1ABC")}, false).toString(),
       "caller DL1ABC: phrase CQ.wav, DL1ABC"},
      {QsoEnd("K1ABC", "5NN 05", "K1ABD", "5NN 05", QStringLiteral("K1ABC")).toString(),
       "QsoEnd(call: K1ABC, exchange: 5NN 05, submittedCall: K1ABD, receivedExchange: 5NN 05, "
       "correctedCall: K1ABC)"},
  };
  for (const auto& [actual, expected] : cases) {
    EXPECT_EQ(actual.toStdString(), expected);
  }
}

}  // namespace
