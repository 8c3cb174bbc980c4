#include "contest_run/state_machine/single_call/init_search_and_pounce_run_state_machine.h"

#include <utility>

#include "contest_run/state_machine/single_call/search_and_pounce_events.h"

namespace {

template <typename ConcreteState>
using Block = SingleCallStateBlock<ConcreteState>;

void declareSpListeningCq(Block<SpListeningCq>& block) {
  using B = Block<SpListeningCq>;
  block.on<SpPounce>([](const auto& state, const auto&) {
    return B::transitionTo(std::make_shared<SpCalling>(state->call, state->exchange));
  });
  block.on<Retry>([](const auto& state, const auto&) { return B::transitionTo(state); });
}

void declareSpCalling(Block<SpCalling>& block) {
  using B = Block<SpCalling>;
  // Calling again is a new call: the station's delay counts from its end.
  block.on<Retry>([](const auto& state, const auto&) {
    return B::transitionTo(std::make_shared<SpCalling>(state->call, state->exchange));
  });
  block.on<SpAnswers>([](const auto& state, const auto&) {
    return B::transitionTo(std::make_shared<SpWaitingHisExchange>(state->call, state->exchange));
  });
}

void declareSpWaitingHisExchange(Block<SpWaitingHisExchange>& block) {
  using B = Block<SpWaitingHisExchange>;
  block.on<SpSubmitHisExchange>([](const auto& state, const auto& event) {
    return B::transitionTo(
        std::make_shared<SpQsoEnd>(state->call, state->exchange, event->myExchange, event->logged));
  });
  block.on<Retry>([](const auto& state, const auto&) { return B::transitionTo(state); });
}

void declareSpQsoEnd(Block<SpQsoEnd>& block) {
  using B = Block<SpQsoEnd>;
  // One station calls CQ at a time: the first of the callers.
  block.on<NextCall>([](const auto&, const auto& event) {
    const PileCall& station = event->pile.first();
    return B::transitionTo(std::make_shared<SpListeningCq>(station.callsign, station.exchange));
  });
}

}  // namespace

SingleCallRunStateMachine initSearchAndPounceRunStateMachine(
    std::shared_ptr<const SpListeningCq> initialState, SingleCallRunTransitionListener listener) {
  return createLoggedSingleCallMachine(
      std::move(initialState),
      [](SingleCallRunStateMachine::Builder& builder) {
        builder.state<SpListeningCq>(declareSpListeningCq);
        builder.state<SpCalling>(declareSpCalling);
        builder.state<SpWaitingHisExchange>(declareSpWaitingHisExchange);
        builder.state<SpQsoEnd>(declareSpQsoEnd);
      },
      std::move(listener));
}
