#include "contest_run/state_machine/single_call/single_call_run_state_machine.h"

#include <utility>

#include "logging/app_logger.h"

namespace {

QString transitionText(const SingleCallRunTransition& transition) {
  const auto* valid = dynamic_cast<const SingleCallRunTransitionValid*>(&transition);
  return QStringLiteral("onTransition: from=") + transition.fromState->toString() +
         QStringLiteral(" to=") +
         (valid != nullptr ? valid->toState->toString() : QStringLiteral("null")) +
         QStringLiteral(" event=") + transition.event->toString();
}

}  // namespace

SingleCallRunStateMachine createLoggedSingleCallMachine(
    SingleCallRunStatePtr initialState,
    const std::function<void(SingleCallRunStateMachine::Builder&)>& declareStates,
    SingleCallRunTransitionListener listener) {
  return SingleCallRunStateMachine::create([&](SingleCallRunStateMachine::Builder& builder) {
    builder.initialState(std::move(initialState));
    declareStates(builder);
    builder.onTransition(
        [listener = std::move(listener)](const SingleCallRunTransition& transition) {
          log().info(transitionText(transition), QStringLiteral("contest.state"));
          if (listener) listener(transition);
        });
  });
}
