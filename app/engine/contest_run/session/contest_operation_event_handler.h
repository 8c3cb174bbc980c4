#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <memory>

#include "common/scheduler.h"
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
// A callsign too short or without a letter and a digit is sent as a query
// too, and is never logged: Enter that would log it is refused, and the
// input area says why.
//
// In search and pounce Enter with his call, or the my-call key, calls the
// station; before he answers they call him again, while Enter with his
// exchange typed waits for his answer to be heard and then acts. Keys pressed
// during his thank-you act after it. Escape always acts at once.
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

  // A key kept while the station has the floor lapses if the run ends first:
  // after this long nothing can still be waiting for it.
  static constexpr Milliseconds kKeptKeyLimit{30'000};

  QCoro::Task<> operate(Operation operation);
  // The space bar: RST counts as filled before the input area switches fields.
  void handleInputAreaEvent();

 private:
  // The operator's exchange for the next QSO: its serial number is the number
  // of contacts the run has logged (duplicates too) plus one.
  QString myExchange() const;
  // Waits, for a key pressed while the station in search and pounce has the
  // floor, until he has given it back; false when he never did (the run
  // ended) and the key lapses.
  QCoro::Task<bool> waitForTheFloor(const Operation& operation);
  // Waits until the machine is no longer in `state`; false if it still is
  // after kKeptKeyLimit.
  QCoro::Task<bool> waitUntilLeft(SingleCallRunStatePtr state);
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
  // The event that logs `call`, unless it is no callsign: then the input
  // area is told that the call is refused.
  void logUnlessRefused(const QString& call, const SingleCallRunEventPtr& event);
  void transition(const SingleCallRunEventPtr& event);

  RunServices services_;
  std::shared_ptr<const ContestType> contestType_;
  std::shared_ptr<SingleCallRunStateMachine> stateMachine_;
  std::shared_ptr<const RunLog> runLog_;
  std::shared_ptr<TransmissionRenderer> renderer_;
};
