#include "contest_run/new/contest_input_handler.h"

void ContestInputHandler::clear() {
  callsign.clear();
  exchange.clear();
  isRstFilled = false;
  inputControl_.publish(kClear);
}

void ContestInputHandler::onRstFilled() {
  isRstFilled = true;
  inputControl_.publish(kRstFilled);
}

void ContestInputHandler::onSwitchCallsignAndExchange() {
  inputControl_.publish(kSwitchCallsignAndExchange);
}
