#include "contest_run/state_machine/single_call/single_call_run_types.h"

#include <utility>

#include "contest_run/state_machine/single_call/object_text.h"

QString Retry::toString() const {
  return ObjectText("Retry").toString();
}

NextCall::NextCall(Pile pile) : pile(std::move(pile)) {}

QString NextCall::toString() const {
  return ObjectText("NextCall").field("pile", QStringList{describePile(pile)}).toString();
}
