#pragma once

#include <QString>

#include "contest_run/state_machine/single_call/single_call_run_types.h"
#include "run_data/operation_event.h"

// Events of the search-and-pounce machine besides the shared Retry and NextCall.

// The operator calls the station (Enter with the CALL field filled, or the
// my-call key).
class SpPounce final : public SingleCallRunEvent {
 public:
  QString toString() const override;
};

// The station answers the operator's call.
class SpAnswers final : public SingleCallRunEvent {
 public:
  QString toString() const override;
};

// The operator sends his own exchange (Enter with both fields filled).
class SpSubmitHisExchange final : public SingleCallRunEvent {
 public:
  explicit SpSubmitHisExchange(QString myExchange, TypedFields logged = {});
  QString toString() const override;

  const QString myExchange;
  // The station's call and exchange as the operator typed them.
  const TypedFields logged;
};
