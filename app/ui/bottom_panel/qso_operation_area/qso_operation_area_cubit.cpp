#include "bottom_panel/qso_operation_area/qso_operation_area_cubit.h"

#include "contest_run/session/contest_input_handler.h"
#include "contest_run/session/contest_manager.h"

QsoOperationAreaCubit::QsoOperationAreaCubit(ContestInputHandler& input, ContestManager& manager)
    : input_(input), manager_(manager) {
  running_ = manager.isContestRunningStream().subscribe(
      [this](bool running) { isRunAttached_ = running; });
  // The run's keyboard only exists while a run goes.
  operationKeys_ = input.subscribeOperationKeys([this](const OperationEvent& event) {
    manager_.operate({event, typed_});
  });
}

void QsoOperationAreaCubit::handleOperationEvent(OperationEvent event) {
  // The run announced last is the one the controller holds: a new run
  // replaces the old one only after the old one's stop was announced.
  if (!isRunAttached_) return;
  manager_.operate({event, typed_});
}

void QsoOperationAreaCubit::attachInputControl(std::function<void(InputControl)> onCommand) {
  if (inputControl_.isActive()) return;
  inputControl_ = input_.inputControlStream().subscribe(
      [this, onCommand = std::move(onCommand)](const InputControl& command) {
        // The fields empty without an edit of the operator's.
        if (command == InputControl::clear) typed_ = {};
        onCommand(command);
      });
}

void QsoOperationAreaCubit::onCallInput(const QString& text) {
  typed_.callsign = text;
}

void QsoOperationAreaCubit::onExchangeInput(const QString& text) {
  typed_.exchange = text;
}

void QsoOperationAreaCubit::dispose() {
  inputControl_.cancel();
  running_.cancel();
  operationKeys_.cancel();
  isRunAttached_ = false;
}
