#pragma once

#include <QString>

#include "common/buffered_channel.h"

// What the operator has typed into CALL and Exchange, whether RST is filled
// for the current contact, and the commands the engine sends to the input area.
class ContestInputHandler {
 public:
  // Input-control commands.
  static constexpr int kRstFilled = 10001;
  static constexpr int kClear = 10002;
  static constexpr int kSwitchCallsignAndExchange = 10003;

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
  BufferedChannel<int>& inputControlStream() { return inputControl_; }

 private:
  BufferedChannel<int> inputControl_;
};
