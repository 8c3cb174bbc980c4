#pragma once

#include <functional>

#include "common/subscription.h"
#include "contest_run/session/contest_input_handler.h"
#include "run_data/operation_event.h"

class ContestManager;

// What the operation area passes on to the run: the function-key pad's
// presses to the run in progress (none between runs), the typed texts to the
// input state, and the input state's commands back to the fields.
class QsoOperationAreaCubit {
 public:
  QsoOperationAreaCubit(ContestInputHandler& input, ContestManager& manager);

  // Acts as the key would during a run; does nothing between runs.
  void handleOperationEvent(OperationEvent event);
  // Passes every input-control command to `onCommand`. Only the first call
  // subscribes: the commands have a single listener.
  void attachInputControl(std::function<void(InputControl)> onCommand);
  void onCallInput(const QString& text);
  void onExchangeInput(const QString& text);
  // Ends both subscriptions and forgets the run.
  void dispose();

 private:
  ContestInputHandler& input_;
  ContestManager& manager_;
  bool isRunAttached_ = false;
  Subscription inputControl_;
  Subscription running_;
};
