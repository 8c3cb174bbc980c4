#pragma once

#include <functional>

#include "common/buffered_channel.h"
#include "common/listener_list.h"
#include "run_data/operation_event.h"

// The commands the engine sends to the input area, by their fixed codes.
enum class InputControl {
  // RST gets "59" and the focus moves to Exchange.
  rstFilled = 10001,
  // The fields empty and the focus moves to Call.
  clear = 10002,
  // From Call to Exchange (filling RST), or back to Call.
  switchCallsignAndExchange = 10003,
  // Enter did not log: what the Call field holds is no callsign.
  callRefused = 10004,
};

// The link between a run and the input area that holds CALL and Exchange:
// whether RST is filled for the current contact, the commands the engine
// sends to the fields, and the operation keys the run's keyboard caught,
// which the input area turns into operations carrying what it holds.
class ContestInputHandler {
 public:
  bool isRstFilled = false;

  // The fields empty for a new contact.
  void clear();
  // RST gets "59" and the focus moves to Exchange.
  void onRstFilled();
  // The space bar: from CALL to Exchange (filling RST), or back to CALL.
  void onSwitchCallsignAndExchange();
  // Enter would have logged what the Call field holds, which is no callsign.
  void refuseCall();

  // One listener only; commands sent before it listens are kept for it.
  BufferedChannel<InputControl>& inputControlStream() { return inputControl_; }

  // Passes `event` to every listener at once; a key nobody listens for is
  // dropped.
  void operationKeyPressed(OperationEvent event);
  Subscription subscribeOperationKeys(std::function<void(const OperationEvent&)> listener) {
    return operationKeys_.add(std::move(listener));
  }

 private:
  BufferedChannel<InputControl> inputControl_;
  ListenerList<OperationEvent> operationKeys_;
};
