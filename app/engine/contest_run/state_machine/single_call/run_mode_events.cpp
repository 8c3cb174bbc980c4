#include "contest_run/state_machine/single_call/run_mode_events.h"

#include <utility>

#include "contest_run/state_machine/single_call/object_text.h"

SubmitCall::SubmitCall(QString call) : call(std::move(call)) {}

QString SubmitCall::toString() const {
  return ObjectText("SubmitCall").field("call", call).toString();
}

SubmitCallAndHisExchange::SubmitCallAndHisExchange(QString call, QString exchange,
                                                   bool isOperateInput)
    : call(std::move(call)), exchange(std::move(exchange)), isOperateInput(isOperateInput) {}

QString SubmitCallAndHisExchange::toString() const {
  return ObjectText("SubmitCallAndHisExchange")
      .field("call", call)
      .field("exchange", exchange)
      .field("isOperateInput", isOperateInput)
      .toString();
}

QString SubmitHisExchange::toString() const {
  return ObjectText("SubmitHisExchange").toString();
}

SubmitMyExchange::SubmitMyExchange(QString exchange, QString call)
    : exchange(std::move(exchange)), call(std::move(call)) {}

QString SubmitMyExchange::toString() const {
  return ObjectText("SubmitMyExchange").field("exchange", exchange).field("call", call).toString();
}

QString ReceiveExchange::toString() const {
  return ObjectText("ReceiveExchange").toString();
}

QString CallsignInvalid::toString() const {
  return ObjectText("CallsignInvalid").toString();
}

PileCalls::PileCalls(Pile pile) : pile(std::move(pile)) {}

QString PileCalls::toString() const {
  return ObjectText("PileCalls").field("pile", QStringList{describePile(pile)}).toString();
}
