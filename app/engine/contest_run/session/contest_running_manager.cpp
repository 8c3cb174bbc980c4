#include "contest_run/session/contest_running_manager.h"

#include "async/fire_and_forget.h"
#include "audio/audio_loader.h"
#include "caller/caller_band.h"
#include "callsign/callsign_loader.h"
#include "contest_run/keyboard_hook.h"
#include "contest_run/run_log.h"
#include "contest_run/score_manager.h"
#include "contest_run/session/contest_input_handler.h"
#include "contest_run/session/contest_operation_event_handler.h"
#include "contest_run/session/contest_state_change_handler.h"
#include "contest_run/state_machine/single_call/init_search_and_pounce_run_state_machine.h"
#include "contest_run/state_machine/single_call/init_single_call_run_state_machine.h"
#include "contest_run/state_machine/single_call/run_mode_states.h"
#include "contest_run/state_machine/single_call/search_and_pounce_states.h"
#include "contest_run/transmission/transmission_renderer.h"
#include "contest_type/contest_type.h"
#include "random/session_random.h"
#include "training/answer_source.h"
#include "training/contest_answer_generator.h"

namespace {

// The run's answer source; it keeps the random streams a live generator draws from.
std::shared_ptr<AnswerSource> runAnswerSource(std::unique_ptr<AnswerSource> replaySource,
                                              const RunServices& data,
                                              const std::shared_ptr<const ContestType>& contestType,
                                              TrainingMode mode,
                                              const std::shared_ptr<SessionRandom>& random,
                                              RecordingAnswerSource::Recorder recordAnswer) {
  std::unique_ptr<AnswerSource> source =
      replaySource ? std::move(replaySource)
                   : std::make_unique<ContestAnswerGenerator>(data.callsignLoader.callsigns(),
                                                              contestType, mode, *random);
  return std::shared_ptr<AnswerSource>(
      new RecordingAnswerSource(std::move(source), std::move(recordAnswer)),
      [random](AnswerSource* answerSource) { delete answerSource; });
}

}  // namespace

ContestRunningManager::ContestRunningManager(std::unique_ptr<AnswerSource> replaySource,
                                             RunServices services, ContestTimer& timer,
                                             std::shared_ptr<const ContestType> contestType,
                                             TrainingDifficulty difficulty, TrainingMode mode,
                                             Recorders recorders, StopCallback stop, QString runId,
                                             std::shared_ptr<const ScoreCalculator> scoreCalculator,
                                             Seeds seeds)
    : services_(services),
      timer_(timer),
      contestType_(std::move(contestType)),
      runId_(std::move(runId)),
      stop_(std::move(stop)),
      sessionRandom_(std::make_shared<SessionRandom>(seeds.question)),
      answerSource_(runAnswerSource(std::move(replaySource), services_, contestType_, mode,
                                    sessionRandom_, std::move(recorders.answer))),
      runLog_(std::make_shared<RunLog>()),
      band_(std::make_shared<CallerBand>(*answerSource_, mode, difficulty, seeds.question,
                                         seeds.audio, std::move(recorders.bandEvent))),
      scoreManager_(std::make_shared<ScoreManager>(std::move(scoreCalculator))),
      keyEventHandler_(functionKeysFromSettings(services_.appSettings)) {
  services_.audioLoader.setRandom(sessionRandom_.get());
  try {
    setupStateMachine(seeds.question);
  } catch (const AnswerSourceExhausted&) {
    // Not even a first caller: the loader must not keep this run's streams.
    services_.audioLoader.setRandom(nullptr);
    throw;
  }
  setupKeyboardListener();
}

ContestRunningManager::~ContestRunningManager() {
  stop();
}

void ContestRunningManager::setupStateMachine(qint64 questionSeed) {
  const Pile first = band_->call(CallerBand::Cue::start);
  auto listener = [this](const SingleCallRunTransition& transition) { onTransition(transition); };

  SingleCallRunStatePtr initial;
  if (band_->mode() == TrainingMode::searchAndPounce) {
    auto listening =
        std::make_shared<const SpListeningCq>(first.first().callsign, first.first().exchange);
    initial = listening;
    stateMachine_ = std::make_shared<SingleCallRunStateMachine>(
        initSearchAndPounceRunStateMachine(listening, listener));
  } else {
    auto waiting = std::make_shared<const WaitingSubmitCall>(first);
    initial = waiting;
    stateMachine_ = std::make_shared<SingleCallRunStateMachine>(
        initSingleCallRunStateMachine(waiting, listener));
  }

  // The callers and the operator's keys speak through the same renderer.
  const auto renderer = std::make_shared<TransmissionRenderer>(
      services_.audioLoader, services_.audioPlayer, services_.dxccManager, services_.appSettings,
      [contestType = contestType_](const QString& exchange, const QString& sender) {
        return contestType->formatExchangeForAudio(exchange, sender);
      },
      contestType_->sendsReport());
  stateChangeHandler_ = std::make_shared<ContestStateChangeHandler>(
      runId_, timer_, contestType_, services_, stateMachine_, scoreManager_, runLog_, band_,
      renderer, questionSeed, stop_);
  operationEventHandler_ = std::make_shared<ContestOperationEventHandler>(
      services_, contestType_, stateMachine_, runLog_, renderer);
  fireAndForget(stateChangeHandler_->handleToState(initial));
}

void ContestRunningManager::onTransition(const SingleCallRunTransition& transition) {
  const auto* valid = dynamic_cast<const SingleCallRunTransitionValid*>(&transition);
  if (valid == nullptr) return;
  fireAndForget(stateChangeHandler_->handleToState(valid->toState, valid->event));

  ContestInputHandler& input = services_.inputHandler;
  if (input.isRstFilled) return;
  const auto reply = as<WaitingSubmitMyExchange>(valid->toState);
  const bool afterEnter = reply != nullptr && reply->isOperateInput;
  if (afterEnter || is<SpWaitingHisExchange>(valid->toState)) {
    input.onRstFilled();
  }
}

void ContestRunningManager::setupKeyboardListener() {
  operationEventSubscription_ =
      keyEventHandler_.operationEventStream().subscribe([this](const OperationEvent& event) {
        // The input area answers with the operation and what its fields hold.
        services_.inputHandler.operationKeyPressed(event);
      });
  inputAreaEventSubscription_ =
      keyEventHandler_.inputAreaEventStream().subscribe([this](const InputAreaEvent& event) {
        switch (event) {
          case InputAreaEvent::switchCallsignAndExchange:
            operationEventHandler_->handleInputAreaEvent();
            services_.inputHandler.onSwitchCallsignAndExchange();
            break;
          case InputAreaEvent::wipe:
            services_.inputHandler.clear();
            break;
        }
      });
  keyboardHook_ = std::make_unique<KeyboardHook>(
      [this](const KeyEvent& event) { keyEventHandler_.onKeyEvent(event); },
      [this] { keyEventHandler_.onKeyboardLost(); });
}

void ContestRunningManager::operate(Operation operation) {
  if (stopped_) return;
  fireAndForget(operationEventHandler_->operate(std::move(operation)));
}

void ContestRunningManager::stop() {
  if (stopped_) return;
  stopped_ = true;
  stateChangeHandler_->dispose();
  if (services_.audioLoader.random() == sessionRandom_.get())
    services_.audioLoader.setRandom(nullptr);
  stateMachine_->dispose();
  keyboardHook_.reset();
}
