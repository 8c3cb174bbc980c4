#pragma once

#include <functional>

#include "contest_run/state_machine/single_call/single_call_run_types.h"
#include "state_machine/state_machine.h"

// The machine type of both QSO machines (run mode and search and pounce); it
// has no side effects.
using SingleCallRunStateMachine = StateMachine<SingleCallRunState, SingleCallRunEvent>;
using SingleCallRunTransition = Transition<SingleCallRunState, SingleCallRunEvent>;
using SingleCallRunTransitionValid = TransitionValid<SingleCallRunState, SingleCallRunEvent>;
using SingleCallRunTransitionListener = TransitionListener<SingleCallRunState, SingleCallRunEvent>;

// The event table of one state type of these machines.
template <typename ConcreteState>
using SingleCallStateBlock =
    EventTransitionDefinition<SingleCallRunState, SingleCallRunEvent, ConcreteState>;

// Builds a machine that starts in `initialState`, accepts what `declareStates`
// declares on the builder, and has one listener: it logs every transition
// (info, tag "contest.state") and then forwards it to `listener`.
SingleCallRunStateMachine createLoggedSingleCallMachine(
    SingleCallRunStatePtr initialState,
    const std::function<void(SingleCallRunStateMachine::Builder&)>& declareStates,
    SingleCallRunTransitionListener listener);
