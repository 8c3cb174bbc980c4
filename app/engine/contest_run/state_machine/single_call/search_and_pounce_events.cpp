#include "contest_run/state_machine/single_call/search_and_pounce_events.h"

#include <utility>

#include "contest_run/state_machine/single_call/object_text.h"

QString SpPounce::toString() const {
  return ObjectText("SpPounce").toString();
}

QString SpAnswers::toString() const {
  return ObjectText("SpAnswers").toString();
}

SpSubmitHisExchange::SpSubmitHisExchange(QString myExchange, TypedFields logged)
    : myExchange(std::move(myExchange)), logged(std::move(logged)) {}

QString SpSubmitHisExchange::toString() const {
  return ObjectText("SpSubmitHisExchange").field("myExchange", myExchange).toString();
}
