#pragma once

#include <QString>

#include "caller/pile_call.h"
#include "contest_run/state_machine/single_call/single_call_run_types.h"

// Events of the run-mode machine besides the shared Retry and NextCall.

// The operator sent the CALL field on its own (his-call key).
class SubmitCall final : public SingleCallRunEvent {
 public:
  explicit SubmitCall(QString call);
  QString toString() const override;

  const QString call;
};

// The operator sent the CALL field followed by his own exchange.
class SubmitCallAndHisExchange final : public SingleCallRunEvent {
 public:
  SubmitCallAndHisExchange(QString call, QString exchange, bool isOperateInput);
  QString toString() const override;

  const QString call;
  // The operator's own exchange.
  const QString exchange;
  // True when sent with Enter, false with the send-call-and-exchange key.
  const bool isOperateInput;
};

// The operator sent his own exchange (exchange key).
class SubmitHisExchange final : public SingleCallRunEvent {
 public:
  QString toString() const override;
};

// The operator logs the QSO with what the Exchange and CALL fields hold.
class SubmitMyExchange final : public SingleCallRunEvent {
 public:
  SubmitMyExchange(QString exchange, QString call);
  QString toString() const override;

  const QString exchange;
  const QString call;
};

// The caller accepts the callsign he heard.
class ReceiveExchange final : public SingleCallRunEvent {
 public:
  QString toString() const override;
};

// The caller rejects the callsign he heard.
class CallsignInvalid final : public SingleCallRunEvent {
 public:
  QString toString() const override;
};

// The callers the band sends after a PileCallsAgain.
class PileCalls final : public SingleCallRunEvent {
 public:
  explicit PileCalls(Pile pile);
  QString toString() const override;

  const Pile pile;
};
