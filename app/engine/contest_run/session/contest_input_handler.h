#pragma once

#include <QString>

#include "common/buffered_channel.h"

// The commands the engine sends to the input area, by their fixed codes.
enum class InputControl {
  // RST gets "59" and the focus moves to Exchange.
  rstFilled = 10001,
  // The fields empty and the focus moves to Call.
  clear = 10002,
  // From Call to Exchange (filling RST), or back to Call.
  switchCallsignAndExchange = 10003,
};

// What the operator has typed into CALL and Exchange, whether RST is filled
// for the current contact, and the commands the engine sends to the input area.
class ContestInputHandler {
 public:
  // Written by the input area on every change.
  QString callsign;
  QString exchange;
  bool isRstFilled = false;

  // Empties the fields for a new contact.
  void clear();
  // RST gets "59" and the focus moves to Exchange.
  void onRstFilled();
  // The space bar: from CALL to Exchange (filling RST), or back to CALL.
  void onSwitchCallsignAndExchange();

  // One listener only; commands sent before it listens are kept for it.
  BufferedChannel<InputControl>& inputControlStream() { return inputControl_; }

 private:
  BufferedChannel<InputControl> inputControl_;
};
