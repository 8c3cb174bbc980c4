#include "contest_run/session/contest_input_handler.h"

void ContestInputHandler::clear() {
  isRstFilled = false;
  inputControl_.publish(InputControl::clear);
}

void ContestInputHandler::onRstFilled() {
  isRstFilled = true;
  inputControl_.publish(InputControl::rstFilled);
}

void ContestInputHandler::onSwitchCallsignAndExchange() {
  inputControl_.publish(InputControl::switchCallsignAndExchange);
}

void ContestInputHandler::refuseCall() {
  inputControl_.publish(InputControl::callRefused);
}

void ContestInputHandler::operationKeyPressed(OperationEvent event) {
  ListenerList<OperationEvent>::deliver(operationKeys_.snapshot(), event);
}
