#include "contest_run/session/contest_operation_event_handler.h"

#include "audio/audio_player.h"
#include "caller/caller_hearing.h"
#include "callsign/callsign_plausibility.h"
#include "contest_run/run_log.h"
#include "contest_run/session/contest_input_handler.h"
#include "contest_run/state_machine/single_call/run_mode_events.h"
#include "contest_run/state_machine/single_call/run_mode_states.h"
#include "contest_run/state_machine/single_call/search_and_pounce_events.h"
#include "contest_run/state_machine/single_call/search_and_pounce_states.h"
#include "contest_run/transmission/phrases.h"
#include "contest_run/transmission/transmission.h"
#include "contest_run/transmission/transmission_renderer.h"
#include "contest_type/contest_type.h"
#include "logging/app_logger.h"

namespace {

// The recorded phrase each phrase-only key sends.
QString phraseOf(OperationEvent event) {
  switch (event) {
    case OperationEvent::tu:
      return phrases::kThanks;
    case OperationEvent::b4:
      return phrases::kBefore;
    case OperationEvent::agn:
      return phrases::kAgain;
    case OperationEvent::nil:
      return phrases::kNoCopy;
    default:
      return {};
  }
}

// A callsign as the operator says it: spelled, and a query's fragment
// followed by "again?".
QList<SpokenPart> spokenCall(const QString& call) {
  if (!isQuery(call)) return {spelledPart(call)};
  QList<SpokenPart> parts;
  if (const QString fragment = fragmentOf(call); !fragment.isEmpty()) {
    parts.append(spelledPart(fragment));
  }
  parts.append(phrasePart(phrases::kAgain));
  return parts;
}

// The states in which the operator sends a callsign to the callers.
bool takesACallsign(const SingleCallRunStatePtr& state) {
  return is<WaitingSubmitCall>(state) || is<HeRepeatCorrectCallAnswer>(state);
}

// The states in which the operator calls the station in search and pounce:
// the machine says his callsign.
bool callsTheStation(const SingleCallRunStatePtr& state) {
  return is<SpListeningCq>(state) || is<SpCalling>(state);
}

// `operation` as it is sent in `state`: a fragment of a call sent to the
// callers is a query.
Operation asSent(Operation operation, const SingleCallRunStatePtr& state) {
  QString& call = operation.typed.callsign;
  const bool sendsTheCall = operation.event == OperationEvent::submit ||
                            operation.event == OperationEvent::hisCallAndMyExchange ||
                            operation.event == OperationEvent::hisCall;
  if (sendsTheCall && takesACallsign(state) && !call.isEmpty() && !isQuery(call) &&
      !isPlausibleCallsign(call)) {
    call.append(QLatin1Char('?'));
  }
  return operation;
}

}  // namespace

ContestOperationEventHandler::ContestOperationEventHandler(
    RunServices services, std::shared_ptr<const ContestType> contestType,
    std::shared_ptr<SingleCallRunStateMachine> stateMachine, std::shared_ptr<const RunLog> runLog,
    std::shared_ptr<TransmissionRenderer> renderer)
    : services_(services),
      contestType_(std::move(contestType)),
      stateMachine_(std::move(stateMachine)),
      runLog_(std::move(runLog)),
      renderer_(std::move(renderer)) {}

QCoro::Task<> ContestOperationEventHandler::operate(Operation operation) {
  const auto self = shared_from_this();
  if (!co_await waitForTheFloor(operation)) co_return;
  const Operation sent = asSent(std::move(operation), stateMachine_->state());
  co_await renderer_->play(transmissionOf(sent));
  co_await driveTheQso(sent);
}

QCoro::Task<bool> ContestOperationEventHandler::waitForTheFloor(const Operation& operation) {
  if (operation.event == OperationEvent::cancel) co_return true;
  const SingleCallRunStatePtr state = stateMachine_->state();
  if (is<SpQsoEnd>(state)) co_return co_await waitUntilLeft(state);
  if (is<SpCalling>(state) && operation.event == OperationEvent::submit &&
      !operation.typed.exchange.isEmpty()) {
    if (!co_await waitUntilLeft(state)) co_return false;
    co_await waitAudioNotPlaying(services_.audioPlayer, services_.scheduler);
  }
  co_return true;
}

QCoro::Task<bool> ContestOperationEventHandler::waitUntilLeft(SingleCallRunStatePtr state) {
  using namespace std::chrono_literals;
  for (Milliseconds waited(0); waited < kKeptKeyLimit; waited += 100ms) {
    if (stateMachine_->state() != state) co_return true;
    co_await services_.scheduler.sleep(100ms);
  }
  co_return stateMachine_->state() != state;
}

void ContestOperationEventHandler::handleInputAreaEvent() {
  services_.inputHandler.isRstFilled = true;
}

void ContestOperationEventHandler::transition(const SingleCallRunEventPtr& event) {
  stateMachine_->transition(event);
}

QString ContestOperationEventHandler::myExchange() const {
  return contestType_->buildMyExchange(runLog_->nextSerialNumber());
}

bool ContestOperationEventHandler::isCallQuery(const Operation& operation) const {
  const bool sendsTheCall = operation.event == OperationEvent::submit ||
                            operation.event == OperationEvent::hisCallAndMyExchange;
  return sendsTheCall && isQuery(operation.typed.callsign) &&
         takesACallsign(stateMachine_->state());
}

Transmission ContestOperationEventHandler::transmissionOf(const Operation& operation) const {
  constexpr bool cutOff = true;
  const QString& call = operation.typed.callsign;
  const QString stationCallsign = services_.appSettings.stationCallsign().get();
  if (isCallQuery(operation)) return operatorSays(spokenCall(call), cutOff);
  switch (operation.event) {
    case OperationEvent::cq:
      return operatorSays({phrasePart(phrases::kCq), spelledPart(stationCallsign)}, cutOff);
    case OperationEvent::exch:
      return operatorSays({spelledPart(myExchange())}, cutOff);
    case OperationEvent::myCall:
      if (callsTheStation(stateMachine_->state())) break;
      return operatorSays({spelledPart(stationCallsign)}, cutOff);
    case OperationEvent::hisCall:
      return operatorSays(call.isEmpty() ? QList<SpokenPart>{} : spokenCall(call), cutOff);
    case OperationEvent::hisCallAndMyExchange:
      if (call.isEmpty()) return operatorSays({}, cutOff);
      return operatorSays({spelledPart(call), spelledPart(myExchange())}, cutOff);
    case OperationEvent::tu:
    case OperationEvent::b4:
    case OperationEvent::agn:
    case OperationEvent::nil:
      return operatorSays({phrasePart(phraseOf(operation.event))}, cutOff);
    case OperationEvent::submit:
    case OperationEvent::cancel:
      break;
  }
  return operatorSays({}, cutOff);
}

QCoro::Task<> ContestOperationEventHandler::driveTheQso(Operation operation) {
  if (isCallQuery(operation)) {
    co_await handleHisCall(operation.typed.callsign);
    co_return;
  }
  switch (operation.event) {
    case OperationEvent::cq:
    case OperationEvent::agn:
      transition(std::make_shared<Retry>());
      break;
    case OperationEvent::exch:
      log().debug(QStringLiteral("exch event"), QStringLiteral("contest"));
      transition(std::make_shared<SubmitHisExchange>());
      break;
    case OperationEvent::hisCall:
      co_await handleHisCall(operation.typed.callsign);
      break;
    case OperationEvent::submit:
      co_await handleSubmit(operation.typed, true);
      break;
    case OperationEvent::cancel:
      services_.audioPlayer.silence();
      break;
    case OperationEvent::hisCallAndMyExchange:
      co_await handleHisCallAndMyExchange(operation.typed);
      break;
    case OperationEvent::myCall:
      if (is<SpListeningCq>(stateMachine_->state())) {
        transition(std::make_shared<SpPounce>());
      } else if (is<SpCalling>(stateMachine_->state())) {
        transition(std::make_shared<Retry>());
      }
      break;
    case OperationEvent::tu:
    case OperationEvent::b4:
    case OperationEvent::nil:
      break;
  }
}

QCoro::Task<> ContestOperationEventHandler::handleHisCall(QString call) {
  co_await waitAudioNotPlaying(services_.audioPlayer, services_.scheduler);
  if (call.isEmpty()) co_return;
  const SingleCallRunStatePtr state = stateMachine_->state();
  if (takesACallsign(state)) {
    transition(std::make_shared<SubmitCall>(call));
  } else if (is<HeAskForExchange>(state)) {
    transition(std::make_shared<Retry>());
  }
}

QCoro::Task<> ContestOperationEventHandler::handleHisCallAndMyExchange(TypedFields typed) {
  const SingleCallRunStatePtr state = stateMachine_->state();
  if (is<WaitingSubmitCall>(state)) {
    co_await handleSubmit(std::move(typed), false);
  } else if (is<WaitingSubmitMyExchange>(state)) {
    transition(std::make_shared<Retry>());
  }
}

QCoro::Task<> ContestOperationEventHandler::handleSubmit(TypedFields typed, bool isOperateInput) {
  const QString& call = typed.callsign;
  const QString& exchange = typed.exchange;
  const SingleCallRunStatePtr state = stateMachine_->state();

  if (is<SpListeningCq>(state)) {
    if (call.isEmpty()) {
      transition(std::make_shared<Retry>());
    } else {
      transition(std::make_shared<SpPounce>());
    }
    co_return;
  }
  if (is<SpCalling>(state)) {
    // His exchange typed ahead waited for his answer (see waitForTheFloor).
    if (exchange.isEmpty()) transition(std::make_shared<Retry>());
    co_return;
  }
  if (is<SpWaitingHisExchange>(state)) {
    if (call.isEmpty() || exchange.isEmpty()) {
      transition(std::make_shared<Retry>());
      co_return;
    }
    logUnlessRefused(call, std::make_shared<SpSubmitHisExchange>(myExchange(), typed));
    co_return;
  }
  if (call.isEmpty() && exchange.isEmpty()) {
    transition(std::make_shared<Retry>());
  } else if (!call.isEmpty() && !exchange.isEmpty()) {
    logUnlessRefused(call, std::make_shared<SubmitMyExchange>(exchange, call));
  } else if (!call.isEmpty()) {
    transition(std::make_shared<SubmitCallAndHisExchange>(call, myExchange(), isOperateInput));
  }
}

void ContestOperationEventHandler::logUnlessRefused(const QString& call,
                                                    const SingleCallRunEventPtr& event) {
  if (isPlausibleCallsign(call)) {
    transition(event);
  } else {
    services_.inputHandler.refuseCall();
  }
}
