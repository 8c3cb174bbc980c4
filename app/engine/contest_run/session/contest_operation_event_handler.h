#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QString>
#include <memory>

#include "contest_run/session/run_clips.h"
#include "contest_run/session/run_services.h"
#include "contest_run/state_machine/single_call/single_call_run_state_machine.h"
#include "run_data/operation_event.h"

class ContestType;

// Carries out what the operator does during a run: each operation event first
// sends the operator's own transmission, if it has one (his voice, no effects,
// cutting off whatever plays or waits), and then, for some, an event for the
// QSO machine. The caller's reaction follows from the state change.
//
// Actions are neither queued nor serialised: one may still be waiting for a
// clip, the audio or the QSO count when the next key arrives, and each reads
// the state and the fields when it gets there. Work under way keeps the
// handler alive.
class ContestOperationEventHandler
    : public std::enable_shared_from_this<ContestOperationEventHandler> {
 public:
  ContestOperationEventHandler(RunServices services, QString runId,
                               std::shared_ptr<const ContestType> contestType,
                               std::shared_ptr<SingleCallRunStateMachine> stateMachine);

  QCoro::Task<> handleOperationEvent(OperationEvent event);
  // The space bar: RST counts as filled before the input area switches fields.
  void handleInputAreaEvent();

  QCoro::Task<QByteArray> obtainMyCqAudioData();
  QCoro::Task<QByteArray> obtainMySentExchangeAudioData();
  QCoro::Task<QByteArray> obtainHisCallAndMyExchange(QString call);

  void transition(const SingleCallRunEventPtr& event);

 private:
  // The operator's exchange for the next QSO: its serial number is the number
  // of rows the run has logged (duplicates too) plus one. When the rows
  // cannot be read, the failure is logged once per run and the action ends
  // with the caller asked again.
  QCoro::Task<QString> myExchange();
  QCoro::Task<> playAudioByOperationEvent(OperationEvent event);
  QCoro::Task<> handleOperationEventBusiness(OperationEvent event);
  QCoro::Task<> handleHisCall();
  QCoro::Task<> handleHisCallAndMyExchange();
  QCoro::Task<> handleSubmit(bool isOperateInput);

  RunServices services_;
  QString runId_;
  std::shared_ptr<const ContestType> contestType_;
  std::shared_ptr<SingleCallRunStateMachine> stateMachine_;
  RunClips clips_;
  bool exchangeFailureLogged_ = false;
};
