#pragma once

#include <memory>

#include "contest_run/state_machine/single_call/search_and_pounce_states.h"
#include "contest_run/state_machine/single_call/single_call_run_state_machine.h"

// The QSO machine of the search-and-pounce mode, starting with the run's first
// station calling CQ. Every transition, valid or not, is logged and then given
// to `listener`.
SingleCallRunStateMachine initSearchAndPounceRunStateMachine(
    std::shared_ptr<const SpListeningCq> initialState, SingleCallRunTransitionListener listener);
