#include "contest_run/state_machine/single_call/single_call_run_types.h"

#include <utility>

#include "contest_run/state_machine/single_call/object_text.h"

QString Retry::toString() const {
  return ObjectText("Retry").toString();
}

NextCall::NextCall(QString call, QString exchange, QStringList pileupCallsigns)
    : call(std::move(call)),
      exchange(std::move(exchange)),
      pileupCallsigns(std::move(pileupCallsigns)) {}

QString NextCall::toString() const {
  return ObjectText("NextCall")
      .field("call", call)
      .field("exchange", exchange)
      .field("pileupCallsigns", pileupCallsigns)
      .toString();
}
