#include "contest_run/state_machine/single_call/init_single_call_run_state_machine.h"

#include <optional>
#include <utility>

#include "contest_run/state_machine/single_call/run_mode_events.h"
#include "contest_run/transmission/phrases.h"

namespace {

template <typename ConcreteState>
using Block = SingleCallStateBlock<ConcreteState>;

// The pile's reaction to a callsign sent alone: the caller who hears his
// exact call asks for the number, one who hears a call close to his (or a
// fragment only his call holds) gives his call again, and otherwise the
// callers the reply names call again.
SingleCallRunStatePtr afterCallSubmitted(const Pile& pile, const QString& submittedCall) {
  const PileReply reply = replyTo(pile, submittedCall);
  switch (reply.kind) {
    case PileReply::Kind::answers: {
      const PileCall& caller = pile[reply.callers.first()];
      return std::make_shared<HeAskForExchange>(caller.callsign, caller.exchange, submittedCall,
                                                false);
    }
    case PileReply::Kind::repeats:
      return std::make_shared<HeRepeatCorrectCallAnswer>(pile[reply.callers.first()], pile,
                                                         submittedCall);
    case PileReply::Kind::someCallAgain:
    case PileReply::Kind::allCallAgain:
    case PileReply::Kind::noneMatch:
      break;
  }
  return std::make_shared<PileCallsAgain>(pile, reply);
}

// The operator sends the callsign he copied followed by his own exchange.
SingleCallRunStatePtr reportingMyExchange(const Pile& pile, const SubmitCallAndHisExchange& sent) {
  const Transmission mine = operatorSays(
      {spelledPart(sent.call), reportPart(phrases::kExchange), exchangePart(sent.exchange)}, true);
  return std::make_shared<ReportMyExchange>(pile, sent.call, mine, sent.isOperateInput);
}

// The caller's reply once he accepts the callsign he heard: his report and
// exchange, after his own call again when the operator's copy was not exact.
Transmission hisReply(const QString& call, const QString& exchange, const QString& submittedCall) {
  if (hearing(call, submittedCall) == Hearing::exact) {
    return callerSays(call, {reportPart(phrases::kRogerFiveNine), exchangePart(exchange)}, false);
  }
  return callerSays(
      call, {spelledPart(call), reportPart(phrases::kFiveNine), exchangePart(exchange)}, false);
}

// After the operator sent his own exchange, the caller sends only his.
SingleCallRunStatePtr sendingHisExchange(const QString& call, const QString& exchange,
                                         const QString& submittedCall) {
  const Transmission reply =
      callerSays(call, {reportPart(phrases::kRogerFiveNine), exchangePart(exchange)}, false);
  return std::make_shared<WaitingSubmitMyExchange>(call, exchange, submittedCall, reply, false);
}

// The CALL field at logging corrects the submitted call only when filled and different.
std::optional<QString> correctedCall(const QString& callField, const QString& submittedCall) {
  if (callField.isEmpty() || callField == submittedCall) return std::nullopt;
  return callField;
}

bool namesOneCaller(const PileReply& reply) {
  return reply.kind == PileReply::Kind::answers || reply.kind == PileReply::Kind::repeats;
}

// A reply as the pile's reason to call again: one that names a caller counts
// as no match.
PileReply callingAgain(const PileReply& reply) {
  return namesOneCaller(reply) ? PileReply{PileReply::Kind::noneMatch, {}} : reply;
}

void declareWaitingSubmitCall(Block<WaitingSubmitCall>& block) {
  using B = Block<WaitingSubmitCall>;
  block.on<Retry>([](const auto& state, const auto&) {
    return B::transitionTo(std::make_shared<PileCallsAgain>(
        state->pile, PileReply{PileReply::Kind::allCallAgain, {}}));
  });
  block.on<SubmitCall>([](const auto& state, const auto& event) {
    return B::transitionTo(afterCallSubmitted(state->pile, event->call));
  });
  block.on<SubmitCallAndHisExchange>([](const auto& state, const auto& event) {
    return B::transitionTo(reportingMyExchange(state->pile, *event));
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
    return B::transitionTo(afterCallSubmitted(state->pile, event->call));
  });
  block.on<SubmitCallAndHisExchange>([](const auto& state, const auto& event) {
    return B::transitionTo(reportingMyExchange(state->pile, *event));
  });
  block.on<SubmitHisExchange>([](const auto& state, const auto&) {
    return B::transitionTo(
        sendingHisExchange(state->caller.callsign, state->caller.exchange, state->submittedCall));
  });
}

void declareReportMyExchange(Block<ReportMyExchange>& block) {
  using B = Block<ReportMyExchange>;
  // The caller the pile's reply names answers; a reply that names nobody
  // makes the pile call again instead.
  block.on<ReceiveExchange>([](const auto& state, const auto&) {
    const PileReply reply = state->reply();
    if (!namesOneCaller(reply)) {
      return B::transitionTo(std::make_shared<PileCallsAgain>(state->pile, reply));
    }
    const PileCall& caller = state->pile[reply.callers.first()];
    return B::transitionTo(std::make_shared<WaitingSubmitMyExchange>(
        caller.callsign, caller.exchange, state->submittedCall,
        hisReply(caller.callsign, caller.exchange, state->submittedCall), state->isOperateInput));
  });
  block.on<CallsignInvalid>([](const auto& state, const auto&) {
    return B::transitionTo(
        std::make_shared<PileCallsAgain>(state->pile, callingAgain(state->reply())));
  });
}

void declareWaitingSubmitMyExchange(Block<WaitingSubmitMyExchange>& block) {
  using B = Block<WaitingSubmitMyExchange>;
  block.on<Retry>([](const auto& state, const auto&) {
    return B::transitionTo(std::make_shared<WaitingSubmitMyExchange>(
        state->call, state->exchange, state->submittedCall, state->reply, state->isOperateInput));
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
    return B::transitionTo(std::make_shared<WaitingSubmitCall>(event->pile));
  });
}

void declarePileCallsAgain(Block<PileCallsAgain>& block) {
  using B = Block<PileCallsAgain>;
  block.on<PileCalls>([](const auto&, const auto& event) {
    return B::transitionTo(std::make_shared<WaitingSubmitCall>(event->pile));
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
        builder.state<PileCallsAgain>(declarePileCallsAgain);
      },
      std::move(listener));
}
