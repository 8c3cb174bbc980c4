#pragma once

#include <memory>

#include "contest_run/state_machine/single_call/run_mode_states.h"
#include "contest_run/state_machine/single_call/single_call_run_state_machine.h"

// The QSO machine of the run and pileup modes, starting with the run's first
// caller. Every transition, valid or not, is logged and then given to `listener`.
SingleCallRunStateMachine initSingleCallRunStateMachine(
    std::shared_ptr<const WaitingSubmitCall> initialState,
    SingleCallRunTransitionListener listener);
