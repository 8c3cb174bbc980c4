#pragma once

#include <QString>

#include "contest_run/state_machine/single_call/single_call_run_types.h"
#include "run_data/operation_event.h"

// States of one QSO in search and pounce: the operator answers a station that
// calls CQ. `call` and `exchange` are the station's true callsign and exchange.

// The station calls CQ; the operator copies its callsign and calls it.
class SpListeningCq final : public SingleCallRunState {
 public:
  SpListeningCq(QString call, QString exchange);
  QString toString() const override;

  const QString call;
  const QString exchange;
};

// The operator has called the station (his callsign, sent again on Enter or
// the my-call key); the station answers after his own delay.
class SpCalling final : public SingleCallRunState {
 public:
  SpCalling(QString call, QString exchange);
  QString toString() const override;

  const QString call;
  const QString exchange;
};

// The station has answered with the operator's callsign and its exchange;
// now the operator can log him.
class SpWaitingHisExchange final : public SingleCallRunState {
 public:
  SpWaitingHisExchange(QString call, QString exchange);
  QString toString() const override;

  const QString call;
  const QString exchange;
};

// The operator sent `myExchange`; the QSO is logged and the next station comes.
class SpQsoEnd final : public SingleCallRunState {
 public:
  SpQsoEnd(QString call, QString exchange, QString myExchange, TypedFields logged = {});
  QString toString() const override;

  const QString call;
  const QString exchange;
  const QString myExchange;
  // What the operator logs: the call and exchange he typed.
  const TypedFields logged;
};
