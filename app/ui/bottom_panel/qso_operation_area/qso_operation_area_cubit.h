#pragma once

#include <functional>

#include "common/subscription.h"
#include "contest_run/session/contest_input_handler.h"
#include "run_data/operation_event.h"

class ContestManager;

// What the operation area passes on to the run: the run's operation keys and
// the function-key pad's presses, each as an operation carrying what CALL and
// Exchange hold (none between runs), and the run's commands back to the fields.
class QsoOperationAreaCubit {
 public:
  QsoOperationAreaCubit(ContestInputHandler& input, ContestManager& manager);

  // Acts as the key would during a run; does nothing between runs.
  void handleOperationEvent(OperationEvent event);
  const TypedFields& typed() const { return typed_; }
  // Passes every input-control command to `onCommand`. Only the first call
  // subscribes: the commands have a single listener.
  void attachInputControl(std::function<void(InputControl)> onCommand);
  void onCallInput(const QString& text);
  void onExchangeInput(const QString& text);
  // Ends the subscriptions and forgets the run.
  void dispose();

 private:
  ContestInputHandler& input_;
  ContestManager& manager_;
  bool isRunAttached_ = false;
  TypedFields typed_;
  Subscription inputControl_;
  Subscription running_;
  Subscription operationKeys_;
};
