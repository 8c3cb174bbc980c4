#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <memory>

#include "contest_run/session/run_services.h"
#include "contest_run/state_machine/single_call/single_call_run_state_machine.h"
#include "run_data/operation_event.h"

class ContestType;
class RunLog;
class TransmissionRenderer;
struct Transmission;

// Carries out what the operator does during a run: each operation first sends
// the operator's own transmission, if it has one (his voice, no effects,
// cutting off whatever plays or waits), and then, for some, an event for the
// QSO machine, with the call and exchange the operation carries. The caller's
// reaction follows from the state change.
//
// A callsign that ends with "?" asks the callers for a partial call: Enter
// (or the send-call-and-exchange key) sends it without the exchange, as the
// his-call key does.
//
// Actions are neither queued nor serialised: one may still be waiting for a
// clip or the audio when the next key arrives, and each reads the state and
// the fields when it gets there. Work under way keeps the handler alive.
class ContestOperationEventHandler
    : public std::enable_shared_from_this<ContestOperationEventHandler> {
 public:
  ContestOperationEventHandler(RunServices services, std::shared_ptr<const ContestType> contestType,
                               std::shared_ptr<SingleCallRunStateMachine> stateMachine,
                               std::shared_ptr<const RunLog> runLog,
                               std::shared_ptr<TransmissionRenderer> renderer);

  QCoro::Task<> operate(Operation operation);
  // The space bar: RST counts as filled before the input area switches fields.
  void handleInputAreaEvent();

 private:
  // The operator's exchange for the next QSO: its serial number is the number
  // of contacts the run has logged (duplicates too) plus one.
  QString myExchange() const;
  // Whether `operation` sends a partial call query in the current state.
  bool isCallQuery(const Operation& operation) const;
  // What the operator says for `operation`; nothing for Enter and Escape
  // (unless Enter sends a query).
  Transmission transmissionOf(const Operation& operation) const;
  // The event, if any, that `operation` sends to the QSO machine.
  QCoro::Task<> driveTheQso(Operation operation);
  QCoro::Task<> handleHisCall(QString call);
  QCoro::Task<> handleHisCallAndMyExchange(TypedFields typed);
  QCoro::Task<> handleSubmit(TypedFields typed, bool isOperateInput);
  void transition(const SingleCallRunEventPtr& event);

  RunServices services_;
  std::shared_ptr<const ContestType> contestType_;
  std::shared_ptr<SingleCallRunStateMachine> stateMachine_;
  std::shared_ptr<const RunLog> runLog_;
  std::shared_ptr<TransmissionRenderer> renderer_;
};
