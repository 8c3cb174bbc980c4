#include "contest_run/session/contest_operation_event_handler.h"

#include "audio/audio_player.h"
#include "common/error_text.h"
#include "contest_run/session/contest_input_handler.h"
#include "contest_run/state_machine/single_call/run_mode_events.h"
#include "contest_run/state_machine/single_call/run_mode_states.h"
#include "contest_run/state_machine/single_call/search_and_pounce_events.h"
#include "contest_run/state_machine/single_call/search_and_pounce_states.h"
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
    std::shared_ptr<SingleCallRunStateMachine> stateMachine)
    : services_(services),
      runId_(std::move(runId)),
      contestType_(std::move(contestType)),
      stateMachine_(std::move(stateMachine)),
      clips_(services.audioLoader, services.appSettings) {}

QCoro::Task<> ContestOperationEventHandler::handleOperationEvent(OperationEvent event) {
  const auto self = shared_from_this();
  bool exchangeUnavailable = false;
  try {
    co_await playAudioByOperationEvent(event);
    co_await handleOperationEventBusiness(event);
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

QCoro::Task<QByteArray> ContestOperationEventHandler::obtainMyCqAudioData() {
  const QString cq = QStringLiteral("CQ.wav");
  const QByteArray phrase = co_await clips_.phrase(kOperatorVoiceSet, cq);
  const QString stationCallsign = services_.appSettings.stationCallsign().get();
  const QByteArray callsign = co_await clips_.spelled(kOperatorVoiceSet, stationCallsign);
  const QList<QByteArray> parts{phrase, callsign};
  co_return joinedClips(parts);
}

QCoro::Task<QByteArray> ContestOperationEventHandler::obtainMySentExchangeAudioData() {
  const QString exchange = co_await myExchange();
  co_return co_await clips_.spelled(kOperatorVoiceSet, exchange);
}

QCoro::Task<QByteArray> ContestOperationEventHandler::obtainHisCallAndMyExchange(QString call) {
  const QByteArray callClip = co_await clips_.spelled(kOperatorVoiceSet, call);
  const QString exchange = co_await myExchange();
  const QByteArray exchangeClip = co_await clips_.spelled(kOperatorVoiceSet, exchange);
  const QList<QByteArray> parts{callClip, exchangeClip};
  co_return joinedClips(parts);
}

QCoro::Task<> ContestOperationEventHandler::playAudioByOperationEvent(OperationEvent event) {
  const QString callField = services_.inputHandler.callsign;
  QByteArray clip;
  switch (event) {
    case OperationEvent::cq:
      clip = co_await obtainMyCqAudioData();
      break;
    case OperationEvent::exch:
      clip = co_await obtainMySentExchangeAudioData();
      break;
    case OperationEvent::myCall: {
      const QString stationCallsign = services_.appSettings.stationCallsign().get();
      clip = co_await clips_.spelled(kOperatorVoiceSet, stationCallsign);
      break;
    }
    case OperationEvent::hisCall:
      if (!callField.isEmpty()) clip = co_await clips_.spelled(kOperatorVoiceSet, callField);
      break;
    case OperationEvent::hisCallAndMyExchange:
      if (!callField.isEmpty()) clip = co_await obtainHisCallAndMyExchange(callField);
      break;
    case OperationEvent::tu:
    case OperationEvent::b4:
    case OperationEvent::agn:
    case OperationEvent::nil: {
      const QString phrase = phraseOf(event);
      clip = co_await clips_.phrase(kOperatorVoiceSet, phrase);
      break;
    }
    case OperationEvent::submit:
    case OperationEvent::cancel:
      break;
  }
  services_.audioPlayer.addAudioData(clip, {.isMyAudio = true, .isResetCurrentStream = true});
}

QCoro::Task<> ContestOperationEventHandler::handleOperationEventBusiness(OperationEvent event) {
  switch (event) {
    case OperationEvent::cq:
    case OperationEvent::agn:
      transition(std::make_shared<Retry>());
      break;
    case OperationEvent::exch:
      log().debug(QStringLiteral("exch event"), QStringLiteral("contest"));
      transition(std::make_shared<SubmitHisExchange>());
      break;
    case OperationEvent::hisCall:
      co_await handleHisCall();
      break;
    case OperationEvent::submit:
      co_await handleSubmit(true);
      break;
    case OperationEvent::cancel:
      services_.audioPlayer.silence();
      break;
    case OperationEvent::hisCallAndMyExchange:
      co_await handleHisCallAndMyExchange();
      break;
    case OperationEvent::tu:
    case OperationEvent::myCall:
    case OperationEvent::b4:
    case OperationEvent::nil:
      break;
  }
}

QCoro::Task<> ContestOperationEventHandler::handleHisCall() {
  co_await waitAudioNotPlaying(services_.audioPlayer, services_.scheduler);
  const QString call = services_.inputHandler.callsign;
  if (call.isEmpty()) co_return;
  const SingleCallRunStatePtr state = stateMachine_->state();
  if (is<WaitingSubmitCall>(state) || is<HeRepeatCorrectCallAnswer>(state)) {
    transition(std::make_shared<SubmitCall>(call));
  } else if (is<HeAskForExchange>(state)) {
    transition(std::make_shared<Retry>());
  }
}

QCoro::Task<> ContestOperationEventHandler::handleHisCallAndMyExchange() {
  const SingleCallRunStatePtr state = stateMachine_->state();
  if (is<WaitingSubmitCall>(state)) {
    co_await handleSubmit(false);
  } else if (is<WaitingSubmitMyExchange>(state)) {
    transition(std::make_shared<Retry>());
  }
}

QCoro::Task<> ContestOperationEventHandler::handleSubmit(bool isOperateInput) {
  const QString call = services_.inputHandler.callsign;
  const QString exchange = services_.inputHandler.exchange;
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
    transition(std::make_shared<SpSubmitHisExchange>(mine));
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
