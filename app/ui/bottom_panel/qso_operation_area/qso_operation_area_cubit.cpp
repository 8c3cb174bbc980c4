#include "bottom_panel/qso_operation_area/qso_operation_area_cubit.h"

#include "async/fire_and_forget.h"
#include "contest_run/session/contest_input_handler.h"
#include "contest_run/session/contest_manager.h"
#include "contest_run/session/contest_operation_event_handler.h"
#include "contest_run/session/contest_running_manager.h"

QsoOperationAreaCubit::QsoOperationAreaCubit(ContestInputHandler& input, ContestManager& manager)
    : input_(input), manager_(manager) {
  running_ = manager.isContestRunningStream().subscribe(
      [this](bool running) { isRunAttached_ = running; });
}

void QsoOperationAreaCubit::handleOperationEvent(OperationEvent event) {
  // The run announced last is the one the controller holds: a new run
  // replaces the old one only after the old one's stop was announced.
  ContestRunningManager* running = manager_.runningManager();
  if (!isRunAttached_ || running == nullptr) return;
  fireAndForget(running->contestOperationEventHandler().handleOperationEvent(event));
}

void QsoOperationAreaCubit::attachInputControl(std::function<void(InputControl)> onCommand) {
  if (inputControl_.isActive()) return;
  inputControl_ = input_.inputControlStream().subscribe(
      [onCommand = std::move(onCommand)](const InputControl& command) { onCommand(command); });
}

void QsoOperationAreaCubit::onCallInput(const QString& text) {
  input_.callsign = text;
}

void QsoOperationAreaCubit::onExchangeInput(const QString& text) {
  input_.exchange = text;
}

void QsoOperationAreaCubit::dispose() {
  inputControl_.cancel();
  running_.cancel();
  isRunAttached_ = false;
}
