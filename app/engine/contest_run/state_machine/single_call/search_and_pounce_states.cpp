#include "contest_run/state_machine/single_call/search_and_pounce_states.h"

#include <utility>

#include "contest_run/state_machine/single_call/object_text.h"

SpListeningCq::SpListeningCq(QString call, QString exchange)
    : call(std::move(call)), exchange(std::move(exchange)) {}

QString SpListeningCq::toString() const {
  return ObjectText("SpListeningCq").field("call", call).field("exchange", exchange).toString();
}

SpCalling::SpCalling(QString call, QString exchange)
    : call(std::move(call)), exchange(std::move(exchange)) {}

QString SpCalling::toString() const {
  return ObjectText("SpCalling").field("call", call).field("exchange", exchange).toString();
}

SpWaitingHisExchange::SpWaitingHisExchange(QString call, QString exchange)
    : call(std::move(call)), exchange(std::move(exchange)) {}

QString SpWaitingHisExchange::toString() const {
  return ObjectText("SpWaitingHisExchange")
      .field("call", call)
      .field("exchange", exchange)
      .toString();
}

SpQsoEnd::SpQsoEnd(QString call, QString exchange, QString myExchange, TypedFields logged)
    : call(std::move(call)),
      exchange(std::move(exchange)),
      myExchange(std::move(myExchange)),
      logged(std::move(logged)) {}

QString SpQsoEnd::toString() const {
  return ObjectText("SpQsoEnd")
      .field("call", call)
      .field("exchange", exchange)
      .field("myExchange", myExchange)
      .toString();
}
