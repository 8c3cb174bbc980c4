#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "contest_run/state_machine/single_call/single_call_run_state_machine.h"

// What the machine's listener was given, one entry per call.
struct RecordedTransition {
  SingleCallRunStatePtr from;
  SingleCallRunEventPtr event;
  SingleCallRunStatePtr to;  // null for an invalid transition
  bool valid;
};

class TransitionRecorder {
 public:
  SingleCallRunTransitionListener listener() {
    return [this](const SingleCallRunTransition& transition) {
      const auto* valid = dynamic_cast<const SingleCallRunTransitionValid*>(&transition);
      transitions.push_back({transition.fromState, transition.event,
                             valid != nullptr ? valid->toState : nullptr, valid != nullptr});
    };
  }

  std::vector<RecordedTransition> transitions;
};

// Sends each event, expecting every one to be accepted; returns the final state.
inline SingleCallRunStatePtr drive(SingleCallRunStateMachine& machine,
                                   const std::vector<SingleCallRunEventPtr>& events) {
  for (const auto& event : events) {
    const auto before = machine.state();
    EXPECT_NE(machine.transition(event), nullptr)
        << event->toString().toStdString() << " in " << before->toString().toStdString();
  }
  return machine.state();
}

// Sends an event the current state must not accept and checks that it is only
// reported: null result, same state object, a plain Transition to the listener.
inline void expectRejected(SingleCallRunStateMachine& machine, TransitionRecorder& recorder,
                           const SingleCallRunEventPtr& event) {
  SCOPED_TRACE(event->toString().toStdString() + " in " +
               machine.state()->toString().toStdString());
  const auto before = machine.state();
  recorder.transitions.clear();

  EXPECT_EQ(machine.transition(event), nullptr);

  EXPECT_EQ(machine.state(), before);
  ASSERT_EQ(recorder.transitions.size(), 1u);
  EXPECT_FALSE(recorder.transitions[0].valid);
  EXPECT_EQ(recorder.transitions[0].from, before);
  EXPECT_EQ(recorder.transitions[0].event, event);
}
