#include "contest_run/session/contest_state_change_handler.h"

#include <exception>

#include "async/fire_and_forget.h"
#include "audio/audio_player.h"
#include "caller/caller_band.h"
#include "caller/caller_station.h"
#include "common/error_text.h"
#include "contest_run/run_log.h"
#include "contest_run/score_manager.h"
#include "contest_run/session/contest_input_handler.h"
#include "contest_run/session/contest_timer.h"
#include "contest_run/state_machine/single_call/run_mode_events.h"
#include "contest_run/state_machine/single_call/run_mode_states.h"
#include "contest_run/state_machine/single_call/search_and_pounce_events.h"
#include "contest_run/state_machine/single_call/search_and_pounce_states.h"
#include "contest_run/state_machine/single_call/state_transmissions.h"
#include "contest_run/transmission/transmission_renderer.h"
#include "contest_type/contest_type.h"
#include "db/app_database.h"
#include "dxcc/dxcc_manager.h"
#include "logging/app_logger.h"
#include "run_data/qso_duplicates.h"
#include "training/answer_source.h"

namespace {

// The states in which the other side calls again when the operator does nothing.
bool waitsForTheOperator(const SingleCallRunStatePtr& state) {
  return is<WaitingSubmitCall>(state) || is<HeRepeatCorrectCallAnswer>(state) ||
         is<HeAskForExchange>(state) || is<WaitingSubmitMyExchange>(state) ||
         is<SpListeningCq>(state) || is<SpWaitingHisExchange>(state);
}

const QString kStateTag = QStringLiteral("contest.state");
const QString kContestTag = QStringLiteral("contest");

}  // namespace

ContestStateChangeHandler::ContestStateChangeHandler(
    QString runId, ContestTimer& timer, std::shared_ptr<const ContestType> contestType,
    RunServices services, std::shared_ptr<SingleCallRunStateMachine> stateMachine,
    std::shared_ptr<ScoreManager> scoreManager, std::shared_ptr<RunLog> runLog,
    std::shared_ptr<CallerBand> band, std::shared_ptr<TransmissionRenderer> renderer,
    qint64 questionSeed, StopCallback stop)
    : runId_(std::move(runId)),
      timer_(timer),
      contestType_(std::move(contestType)),
      services_(services),
      stateMachine_(std::move(stateMachine)),
      scoreManager_(std::move(scoreManager)),
      runLog_(std::move(runLog)),
      band_(std::move(band)),
      renderer_(std::move(renderer)),
      questionSeed_(questionSeed),
      stop_(std::move(stop)) {}

void ContestStateChangeHandler::dispose() {
  isDisposed_ = true;
  retryTimer_.cancel();
}

const QString& ContestStateChangeHandler::stationCallsign() {
  if (!stationCallsign_) stationCallsign_ = services_.appSettings.stationCallsign().get();
  return *stationCallsign_;
}

bool ContestStateChangeHandler::isStillIn(const SingleCallRunStatePtr& state) const {
  return !isDisposed_ && stateMachine_->state() == state;
}

QCoro::Task<> ContestStateChangeHandler::handleToState(SingleCallRunStatePtr state,
                                                       SingleCallRunEventPtr event) {
  const auto self = shared_from_this();
  if (isDisposed_) co_return;
  setupRetryTimer(state);
  if (is<SpQsoEnd>(state)) services_.inputHandler.clear();
  try {
    co_await playAudioByStateChange(state, event);
  } catch (...) {
    log().error(QStringLiteral("Failed to play audio for state change"), kStateTag,
                errorText(std::current_exception()),
                {{QStringLiteral("to"), state->toString()},
                 {QStringLiteral("event"), event ? LogValue(event->toString()) : LogValue()}});
  }
  if (isDisposed_) co_return;

  if (const auto report = as<ReportMyExchange>(state)) {
    co_await handleReportMyExchange(report);
  } else if (const auto again = as<PileCallsAgain>(state)) {
    handlePileCallsAgain(*again);
  } else if (const auto end = as<QsoEnd>(state)) {
    const QString loggedCall = end->correctedCall.value_or(end->submittedCall);
    co_await logQsoAndAdvance(end->call, end->exchange, loggedCall, end->receivedExchange, true);
  } else if (const auto spEnd = as<SpQsoEnd>(state)) {
    co_await logQsoAndAdvance(spEnd->call, spEnd->exchange, spEnd->logged.callsign,
                              spEnd->logged.exchange, false);
  } else if (const auto calling = as<SpCalling>(state)) {
    co_await handleSpCalling(calling);
  }
}

// A caller whose transmission is still heard when the time is up (a long
// exchange such as Sweepstakes') does not call over himself: the wait starts
// again, so that the operator always has a moment after he has finished.
void ContestStateChangeHandler::setupRetryTimer(const SingleCallRunStatePtr& state) {
  retryTimer_.cancel();
  if (!waitsForTheOperator(state)) return;
  retryTimer_ = services_.scheduler.singleShot(kRetryDelay, [this, state] {
    if (services_.audioPlayer.isPlaying()) {
      setupRetryTimer(state);
    } else {
      stateMachine_->transition(std::make_shared<Retry>());
    }
  });
}

QCoro::Task<> ContestStateChangeHandler::playAudioByStateChange(SingleCallRunStatePtr state,
                                                                SingleCallRunEventPtr event) {
  const QList<Transmission> heard = transmissionsFor(state, event, stationCallsign());
  for (const Transmission& transmission : heard) {
    co_await renderer_->play(transmission);
  }
}

QCoro::Task<> ContestStateChangeHandler::handleReportMyExchange(
    std::shared_ptr<const ReportMyExchange> state) {
  co_await waitAudioNotPlaying();
  log().debug(QStringLiteral("currentState: ") + stateMachine_->state()->toString(), kContestTag);
  if (!isStillIn(state)) co_return;
  co_await services_.scheduler.sleep(kJudgementPause);
  if (!isStillIn(state)) co_return;
  // A caller who heard his call, or one close to it, answers; otherwise the
  // pile calls again.
  const PileReply::Kind reply = state->reply().kind;
  if (reply == PileReply::Kind::answers || reply == PileReply::Kind::repeats) {
    stateMachine_->transition(std::make_shared<ReceiveExchange>());
  } else {
    stateMachine_->transition(std::make_shared<CallsignInvalid>());
  }
}

QCoro::Task<> ContestStateChangeHandler::handleSpCalling(std::shared_ptr<const SpCalling> state) {
  co_await waitAudioNotPlaying();
  if (!isStillIn(state)) co_return;
  const Milliseconds delay =
      kAnswerPause + Milliseconds(CallerBehaviour::of(questionSeed_, state->call).startDelayMs);
  co_await services_.scheduler.sleep(delay);
  if (!isStillIn(state)) co_return;
  stateMachine_->transition(std::make_shared<SpAnswers>());
}

void ContestStateChangeHandler::handlePileCallsAgain(const PileCallsAgain& state) {
  Pile pile;
  std::optional<QString> exhaustedReason;
  try {
    switch (state.reply.kind) {
      case PileReply::Kind::someCallAgain: {
        QStringList callers;
        for (const qsizetype place : state.reply.callers) {
          callers.append(state.heard.value(place).callsign);
        }
        pile = band_->callAgain(callers);
        break;
      }
      case PileReply::Kind::noneMatch:
        pile = band_->call(CallerBand::Cue::noMatch);
        break;
      case PileReply::Kind::answers:
      case PileReply::Kind::repeats:
      case PileReply::Kind::allCallAgain:
        pile = band_->call(CallerBand::Cue::again);
        break;
    }
  } catch (const AnswerSourceExhausted& exhausted) {
    exhaustedReason = exhausted.reason();
  }
  if (exhaustedReason) {
    fireAndForget(endWhenExhausted(*exhaustedReason));
    return;
  }
  stateMachine_->transition(std::make_shared<PileCalls>(std::move(pile)));
}

QCoro::Task<> ContestStateChangeHandler::endWhenExhausted(QString reason) {
  const auto self = shared_from_this();
  co_await waitAudioNotPlaying();
  if (isDisposed_) co_return;
  log().info(QStringLiteral("Answer sequence completed"), kContestTag,
             {{QStringLiteral("runId"), runId_}, {QStringLiteral("reason"), reason}});
  stop_(reason);
}

QCoro::Task<> ContestStateChangeHandler::logQsoAndAdvance(QString call, QString exchange,
                                                          QString loggedCall,
                                                          QString loggedExchange,
                                                          bool clearsTheFields) {
  if (!loggedCall.isEmpty() && !loggedExchange.isEmpty()) {
    try {
      co_await logQso(call, exchange, loggedCall, loggedExchange);
    } catch (...) {
      log().error(QStringLiteral("failed to log the QSO, advancing anyway"), kStateTag,
                  errorText(std::current_exception()), {{QStringLiteral("call"), loggedCall}});
    }
  } else {
    log().warn(
        QStringLiteral("QSO skipped: his call or exchange is empty"), kStateTag, std::nullopt,
        {{QStringLiteral("call"), loggedCall}, {QStringLiteral("exchange"), loggedExchange}});
  }
  if (isDisposed_) co_return;
  if (clearsTheFields) services_.inputHandler.clear();

  band_->worked(call, exchange);
  std::optional<Pile> next;
  std::optional<QString> exhaustedReason;
  try {
    next = band_->call(CallerBand::Cue::afterContact);
  } catch (const AnswerSourceExhausted& exhausted) {
    exhaustedReason = exhausted.reason();
  }
  if (exhaustedReason) {
    co_await endWhenExhausted(*exhaustedReason);
    co_return;
  }
  co_await waitAudioNotPlaying();
  if (isDisposed_) co_return;
  stateMachine_->transition(std::make_shared<NextCall>(std::move(*next)));
}

QCoro::Task<> ContestStateChangeHandler::logQso(QString call, QString exchange, QString loggedCall,
                                                QString loggedExchange) {
  const qint64 elapsedSeconds = timer_.elapsed().count();
  const QString processed = contestType_->exchangeManager()->processExchange(loggedExchange);
  QsoTableCompanion row;
  row.utcInSeconds = elapsedSeconds;
  row.runId = runId_;
  row.stationCallsign = stationCallsign();
  row.callsign = loggedCall;
  row.callsignCorrect = call;
  row.exchange = processed;
  row.exchangeCorrect = exchange;
  const QsoTableData inserted = co_await services_.appDatabase.insertQso(row);

  const bool duplicate = isDuplicateQso(runLog_->contacts(), inserted);
  runLog_->append(inserted);
  log().info(QStringLiteral("QSO logged"), QStringLiteral("contest.qso"),
             {{QStringLiteral("runId"), runId_},
              {QStringLiteral("qsoId"), inserted.id},
              {QStringLiteral("elapsedSeconds"), inserted.utcInSeconds},
              {QStringLiteral("call"), loggedCall},
              {QStringLiteral("exchange"), inserted.exchange},
              {QStringLiteral("correctCall"), call},
              {QStringLiteral("correctExchange"), exchange},
              {QStringLiteral("duplicate"), duplicate}});
  scoreManager_->addQso(runLog_->contacts());
}

QCoro::Task<> ContestStateChangeHandler::waitAudioNotPlaying() {
  co_await ::waitAudioNotPlaying(services_.audioPlayer, services_.scheduler, &isDisposed_);
}
