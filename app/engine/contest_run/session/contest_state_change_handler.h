#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "common/scheduler.h"
#include "contest_run/session/run_services.h"
#include "contest_run/state_machine/single_call/single_call_run_state_machine.h"

class CallerBand;
class ContestTimer;
class ContestType;
class PileCallsAgain;
class ReportMyExchange;
class RunLog;
class ScoreManager;
class SpCalling;
class TransmissionRenderer;

// The other side of the QSO. For every state the run's machine enters it arms
// or cancels the retry timer, plays what is heard now (see
// `transmissionsFor`), and in five states does the follow-up: the pile judges
// the callsign it heard, the band sends the callers who call again, the
// station the operator called in search and pounce answers after his own
// delay, or the QSO is logged and the next callers come. When nobody is left
// to call it ends the run.
//
// In search and pounce the fields empty as soon as the operator has sent his
// exchange, so that what he types during the station's thank-you starts the
// next contact.
//
// State changes overlap and are not serialised; everything checks the
// disposed flag after each wait, and the caller's judgement checks that the
// machine still is in the state it was started for. Work under way keeps the
// handler alive.
class ContestStateChangeHandler : public std::enable_shared_from_this<ContestStateChangeHandler> {
 public:
  using StopCallback = std::function<void(const QString& reason)>;

  static constexpr Milliseconds kRetryDelay{10'000};
  static constexpr Milliseconds kJudgementPause{500};
  // A station called in search and pounce answers this long after the end of
  // the operator's call, plus his own start delay (`CallerBehaviour`).
  static constexpr Milliseconds kAnswerPause{300};

  ContestStateChangeHandler(QString runId, ContestTimer& timer,
                            std::shared_ptr<const ContestType> contestType, RunServices services,
                            std::shared_ptr<SingleCallRunStateMachine> stateMachine,
                            std::shared_ptr<ScoreManager> scoreManager,
                            std::shared_ptr<RunLog> runLog, std::shared_ptr<CallerBand> band,
                            std::shared_ptr<TransmissionRenderer> renderer, qint64 questionSeed,
                            StopCallback stop);

  // `event` is null for the run's first state.
  QCoro::Task<> handleToState(SingleCallRunStatePtr state, SingleCallRunEventPtr event = nullptr);
  // Nothing new starts afterwards: no audio, no events, no further logging step.
  void dispose();

 private:
  void setupRetryTimer(const SingleCallRunStatePtr& state);
  QCoro::Task<> playAudioByStateChange(SingleCallRunStatePtr state, SingleCallRunEventPtr event);
  QCoro::Task<> handleReportMyExchange(std::shared_ptr<const ReportMyExchange> state);
  void handlePileCallsAgain(const PileCallsAgain& state);
  QCoro::Task<> handleSpCalling(std::shared_ptr<const SpCalling> state);
  // `clearsTheFields` after logging, unless they were cleared before.
  QCoro::Task<> logQsoAndAdvance(QString call, QString exchange, QString loggedCall,
                                 QString loggedExchange, bool clearsTheFields);
  QCoro::Task<> logQso(QString call, QString exchange, QString loggedCall, QString loggedExchange);
  // Ends the run when nobody is left to call, after what is playing.
  QCoro::Task<> endWhenExhausted(QString reason);
  QCoro::Task<> waitAudioNotPlaying();
  bool isStillIn(const SingleCallRunStatePtr& state) const;
  const QString& stationCallsign();

  QString runId_;
  ContestTimer& timer_;
  std::shared_ptr<const ContestType> contestType_;
  RunServices services_;
  std::shared_ptr<SingleCallRunStateMachine> stateMachine_;
  std::shared_ptr<ScoreManager> scoreManager_;
  std::shared_ptr<RunLog> runLog_;
  std::shared_ptr<CallerBand> band_;
  std::shared_ptr<TransmissionRenderer> renderer_;
  qint64 questionSeed_;
  StopCallback stop_;
  bool isDisposed_ = false;
  ScheduledTimer retryTimer_;
  std::optional<QString> stationCallsign_;
};
