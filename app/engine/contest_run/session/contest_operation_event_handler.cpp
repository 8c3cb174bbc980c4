#include "contest_run/session/contest_operation_event_handler.h"

#include "audio/audio_player.h"
#include "common/error_text.h"
#include "contest_run/session/contest_input_handler.h"
#include "contest_run/state_machine/single_call/run_mode_events.h"
#include "contest_run/state_machine/single_call/run_mode_states.h"
#include "contest_run/state_machine/single_call/search_and_pounce_events.h"
#include "contest_run/state_machine/single_call/search_and_pounce_states.h"
#include "contest_run/transmission/transmission.h"
#include "contest_run/transmission/transmission_renderer.h"
#include "contest_type/contest_type.h"
#include "db/app_database.h"
#include "logging/app_logger.h"

namespace {

// The operator's exchange could not be built; the action that needed it ends.
struct ExchangeUnavailable {};

// The recorded phrase each phrase-only key sends.
QString phraseOf(OperationEvent event) {
  switch (event) {
    case OperationEvent::tu:
      return QStringLiteral("TU_QRZ.wav");
    case OperationEvent::b4:
      return QStringLiteral("BEFORE.wav");
    case OperationEvent::agn:
      return QStringLiteral("AGN.wav");
    case OperationEvent::nil:
      return QStringLiteral("NO_COPY.wav");
    default:
      return {};
  }
}

}  // namespace

ContestOperationEventHandler::ContestOperationEventHandler(
    RunServices services, QString runId, std::shared_ptr<const ContestType> contestType,
    std::shared_ptr<SingleCallRunStateMachine> stateMachine,
    std::shared_ptr<TransmissionRenderer> renderer)
    : services_(services),
      runId_(std::move(runId)),
      contestType_(std::move(contestType)),
      stateMachine_(std::move(stateMachine)),
      renderer_(std::move(renderer)) {}

QCoro::Task<> ContestOperationEventHandler::operate(Operation operation) {
  const auto self = shared_from_this();
  bool exchangeUnavailable = false;
  try {
    Transmission mine = co_await transmissionOf(operation);
    co_await renderer_->play(std::move(mine));
    co_await driveTheQso(operation);
  } catch (const ExchangeUnavailable&) {
    exchangeUnavailable = true;
  }
  if (exchangeUnavailable) transition(std::make_shared<Retry>());
}

void ContestOperationEventHandler::handleInputAreaEvent() {
  services_.inputHandler.isRstFilled = true;
}

void ContestOperationEventHandler::transition(const SingleCallRunEventPtr& event) {
  stateMachine_->transition(event);
}

QCoro::Task<QString> ContestOperationEventHandler::myExchange() {
  std::optional<qsizetype> logged;
  try {
    logged = (co_await services_.appDatabase.selectRunQsos(runId_)).size();
  } catch (...) {
    if (!exchangeFailureLogged_) {
      exchangeFailureLogged_ = true;
      log().error(QStringLiteral("cannot count the run's QSOs for the serial number"),
                  QStringLiteral("contest"), errorText(std::current_exception()),
                  {{QStringLiteral("runId"), runId_}});
    }
  }
  if (!logged) throw ExchangeUnavailable{};
  co_return contestType_->buildMyExchange(static_cast<int>(*logged) + 1);
}

QCoro::Task<Transmission> ContestOperationEventHandler::transmissionOf(Operation operation) {
  constexpr bool cutOff = true;
  const QString& call = operation.typed.callsign;
  QList<SpokenPart> parts;
  switch (operation.event) {
    case OperationEvent::cq: {
      const QString stationCallsign = services_.appSettings.stationCallsign().get();
      parts = {phrasePart(QStringLiteral("CQ.wav")), spelledPart(stationCallsign)};
      break;
    }
    case OperationEvent::exch: {
      const QString exchange = co_await myExchange();
      parts = {spelledPart(exchange)};
      break;
    }
    case OperationEvent::myCall:
      parts = {spelledPart(services_.appSettings.stationCallsign().get())};
      break;
    case OperationEvent::hisCall:
      if (!call.isEmpty()) parts = {spelledPart(call)};
      break;
    case OperationEvent::hisCallAndMyExchange:
      if (!call.isEmpty()) {
        const QString exchange = co_await myExchange();
        parts = {spelledPart(call), spelledPart(exchange)};
      }
      break;
    case OperationEvent::tu:
    case OperationEvent::b4:
    case OperationEvent::agn:
    case OperationEvent::nil:
      parts = {phrasePart(phraseOf(operation.event))};
      break;
    case OperationEvent::submit:
    case OperationEvent::cancel:
      break;
  }
  co_return operatorSays(parts, cutOff);
}

QCoro::Task<> ContestOperationEventHandler::driveTheQso(Operation operation) {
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
    case OperationEvent::tu:
    case OperationEvent::myCall:
    case OperationEvent::b4:
    case OperationEvent::nil:
      break;
  }
}

QCoro::Task<> ContestOperationEventHandler::handleHisCall(QString call) {
  co_await waitAudioNotPlaying(services_.audioPlayer, services_.scheduler);
  if (call.isEmpty()) co_return;
  const SingleCallRunStatePtr state = stateMachine_->state();
  if (is<WaitingSubmitCall>(state) || is<HeRepeatCorrectCallAnswer>(state)) {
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
  if (is<SpWaitingHisExchange>(state)) {
    if (call.isEmpty() || exchange.isEmpty()) {
      transition(std::make_shared<Retry>());
      co_return;
    }
    const QString mine = co_await myExchange();
    transition(std::make_shared<SpSubmitHisExchange>(mine, typed));
    co_return;
  }
  if (call.isEmpty() && exchange.isEmpty()) {
    transition(std::make_shared<Retry>());
  } else if (!call.isEmpty() && !exchange.isEmpty()) {
    transition(std::make_shared<SubmitMyExchange>(exchange, call));
  } else if (!call.isEmpty()) {
    const QString mine = co_await myExchange();
    transition(std::make_shared<SubmitCallAndHisExchange>(call, mine, isOperateInput));
  }
}
