#include "contest_run/state_machine/single_call/init_single_call_run_state_machine.h"

#include <optional>
#include <utility>

#include "callsign/callsign_similarity.h"
#include "contest_run/state_machine/single_call/run_mode_events.h"

namespace {

template <typename ConcreteState>
using Block = SingleCallStateBlock<ConcreteState>;

// The caller's reaction to his callsign sent alone: an exact copy makes him ask
// for the number, a close one makes him repeat his callsign, anything else
// makes him (or the pileup) call again.
SingleCallRunStatePtr afterCallSubmitted(const QString& call, const QString& exchange,
                                         const QStringList& pileupCallsigns,
                                         const QString& submittedCall) {
  if (submittedCall == call) {
    return std::make_shared<HeAskForExchange>(call, exchange, submittedCall, false);
  }
  if (shouldRepeatCallsign(call, submittedCall)) {
    return std::make_shared<HeRepeatCorrectCallAnswer>(call, exchange, pileupCallsigns,
                                                       submittedCall);
  }
  return std::make_shared<WaitingSubmitCall>(call, exchange, pileupCallsigns);
}

// The operator sends the callsign he copied followed by his own exchange.
SingleCallRunStatePtr reportingMyExchange(const QString& call, const QString& exchange,
                                          const SubmitCallAndHisExchange& sent) {
  return std::make_shared<ReportMyExchange>(call, exchange, sent.call,
                                            PlayCallExchange{sent.call, sent.exchange, true},
                                            sent.isOperateInput);
}

// After the operator sent his own exchange, the caller sends only his.
SingleCallRunStatePtr sendingHisExchange(const QString& call, const QString& exchange,
                                         const QString& submittedCall) {
  return std::make_shared<WaitingSubmitMyExchange>(call, exchange, submittedCall,
                                                   PlayExchange{exchange, false}, false);
}

// The caller's reply once he accepts the callsign he heard.
AudioPlayType calculateSingleCallAudioPlayType(const QString& submittedCall, const QString& call,
                                               const QString& exchange) {
  if (submittedCall == call) return PlayExchange{exchange, false};
  if (shouldRepeatCallsign(call, submittedCall)) {
    return PlayCallExchange{call, exchange, false};
  }
  return NoPlay{};
}

// The CALL field at logging corrects the submitted call only when filled and different.
std::optional<QString> correctedCall(const QString& callField, const QString& submittedCall) {
  if (callField.isEmpty() || callField == submittedCall) return std::nullopt;
  return callField;
}

void declareWaitingSubmitCall(Block<WaitingSubmitCall>& block) {
  using B = Block<WaitingSubmitCall>;
  block.on<Retry>([](const auto& state, const auto&) {
    return B::transitionTo(
        std::make_shared<WaitingSubmitCall>(state->call, state->exchange, state->pileupCallsigns));
  });
  block.on<SubmitCall>([](const auto& state, const auto& event) {
    return B::transitionTo(
        afterCallSubmitted(state->call, state->exchange, state->pileupCallsigns, event->call));
  });
  block.on<SubmitCallAndHisExchange>([](const auto& state, const auto& event) {
    return B::transitionTo(reportingMyExchange(state->call, state->exchange, *event));
  });
}

void declareHeAskForExchange(Block<HeAskForExchange>& block) {
  using B = Block<HeAskForExchange>;
  block.on<Retry>([](const auto& state, const auto&) {
    return B::transitionTo(std::make_shared<HeAskForExchange>(state->call, state->exchange,
                                                              state->submittedCall, true));
  });
  block.on<SubmitHisExchange>([](const auto& state, const auto&) {
    return B::transitionTo(sendingHisExchange(state->call, state->exchange, state->submittedCall));
  });
}

void declareHeRepeatCorrectCallAnswer(Block<HeRepeatCorrectCallAnswer>& block) {
  using B = Block<HeRepeatCorrectCallAnswer>;
  block.on<Retry>([](const auto& state, const auto&) { return B::transitionTo(state); });
  block.on<SubmitCall>([](const auto& state, const auto& event) {
    return B::transitionTo(
        afterCallSubmitted(state->call, state->exchange, state->pileupCallsigns, event->call));
  });
  block.on<SubmitCallAndHisExchange>([](const auto& state, const auto& event) {
    return B::transitionTo(reportingMyExchange(state->call, state->exchange, *event));
  });
  block.on<SubmitHisExchange>([](const auto& state, const auto&) {
    return B::transitionTo(sendingHisExchange(state->call, state->exchange, state->submittedCall));
  });
}

void declareReportMyExchange(Block<ReportMyExchange>& block) {
  using B = Block<ReportMyExchange>;
  block.on<ReceiveExchange>([](const auto& state, const auto&) {
    return B::transitionTo(std::make_shared<WaitingSubmitMyExchange>(
        state->call, state->exchange, state->submittedCall,
        calculateSingleCallAudioPlayType(state->submittedCall, state->call, state->exchange),
        state->isOperateInput));
  });
  // Without the pileup: only the caller himself calls again.
  block.on<CallsignInvalid>([](const auto& state, const auto&) {
    return B::transitionTo(std::make_shared<WaitingSubmitCall>(state->call, state->exchange));
  });
}

void declareWaitingSubmitMyExchange(Block<WaitingSubmitMyExchange>& block) {
  using B = Block<WaitingSubmitMyExchange>;
  block.on<Retry>([](const auto& state, const auto&) {
    return B::transitionTo(std::make_shared<WaitingSubmitMyExchange>(
        state->call, state->exchange, state->submittedCall, state->playType,
        state->isOperateInput));
  });
  block.on<SubmitMyExchange>([](const auto& state, const auto& event) {
    return B::transitionTo(std::make_shared<QsoEnd>(
        state->call, state->exchange, state->submittedCall, event->exchange,
        correctedCall(event->call, state->submittedCall)));
  });
}

void declareQsoEnd(Block<QsoEnd>& block) {
  using B = Block<QsoEnd>;
  block.on<NextCall>([](const auto&, const auto& event) {
    return B::transitionTo(
        std::make_shared<WaitingSubmitCall>(event->call, event->exchange, event->pileupCallsigns));
  });
}

}  // namespace

SingleCallRunStateMachine initSingleCallRunStateMachine(
    std::shared_ptr<const WaitingSubmitCall> initialState,
    SingleCallRunTransitionListener listener) {
  return createLoggedSingleCallMachine(
      std::move(initialState),
      [](SingleCallRunStateMachine::Builder& builder) {
        builder.state<WaitingSubmitCall>(declareWaitingSubmitCall);
        builder.state<HeAskForExchange>(declareHeAskForExchange);
        builder.state<HeRepeatCorrectCallAnswer>(declareHeRepeatCorrectCallAnswer);
        builder.state<ReportMyExchange>(declareReportMyExchange);
        builder.state<WaitingSubmitMyExchange>(declareWaitingSubmitMyExchange);
        builder.state<QsoEnd>(declareQsoEnd);
      },
      std::move(listener));
}
