#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "common/subscription.h"
#include "contest_run/key_event_handler.h"
#include "contest_run/session/run_services.h"
#include "contest_run/state_machine/single_call/single_call_run_state_machine.h"
#include "run_data/operation_event.h"
#include "run_data/training_difficulty.h"
#include "run_data/training_mode.h"
#include "training/answer_source.h"
#include "training/training_run_event.h"

class CallerBand;
class ContestOperationEventHandler;
class ContestStateChangeHandler;
class ContestTimer;
class ContestType;
class KeyboardHook;
class RunLog;
class ScoreCalculator;
class ScoreManager;
class SessionRandom;

// The objects of exactly one training run, wired together: its random streams,
// its answer source and the band of callers it feeds, the QSO machine, the
// reactions to state changes, the operator's actions, the contacts, the score
// and the keyboard. Running from the end of its construction (which brings
// the first callers) until `stop()`.
class ContestRunningManager {
 public:
  using StopCallback = std::function<void(const QString& reason)>;

  // The seeds of a run: `question` for its callers and what they do,
  // `audio` for how they sound.
  struct Seeds {
    qint64 question = 0;
    qint64 audio = 0;
  };
  // What the run records as it goes: the stations served, and the piles
  // heard and callers worked.
  struct Recorders {
    RecordingAnswerSource::Recorder answer;
    std::function<void(const TrainingRunEvent&)> bandEvent;
  };

  // `replaySource` is the recorded callers to serve, or null for live ones
  // drawn with the question seed. `timer` must outlive the run.
  ContestRunningManager(std::unique_ptr<AnswerSource> replaySource, RunServices services,
                        ContestTimer& timer, std::shared_ptr<const ContestType> contestType,
                        TrainingDifficulty difficulty, TrainingMode mode, Recorders recorders,
                        StopCallback stop, QString runId,
                        std::shared_ptr<const ScoreCalculator> scoreCalculator, Seeds seeds);
  // Stops the run first if it is still going.
  ~ContestRunningManager();
  ContestRunningManager(const ContestRunningManager&) = delete;
  ContestRunningManager& operator=(const ContestRunningManager&) = delete;

  // No state change, key or caller audio after this.
  void stop();

  // What the operator does, from a key or a button; nothing after `stop()`.
  void operate(Operation operation);

  ScoreManager& scoreManager() { return *scoreManager_; }
  RunLog& runLog() { return *runLog_; }
  // The QSO machine's current state.
  SingleCallRunStatePtr currentState() const { return stateMachine_->state(); }

 private:
  // `questionSeed` draws how soon a station called in search and pounce answers.
  void setupStateMachine(qint64 questionSeed);
  void setupKeyboardListener();
  void onTransition(const SingleCallRunTransition& transition);

  RunServices services_;
  ContestTimer& timer_;
  std::shared_ptr<const ContestType> contestType_;
  QString runId_;
  StopCallback stop_;
  std::shared_ptr<SessionRandom> sessionRandom_;
  std::shared_ptr<AnswerSource> answerSource_;
  std::shared_ptr<RunLog> runLog_;
  std::shared_ptr<CallerBand> band_;
  std::shared_ptr<SingleCallRunStateMachine> stateMachine_;
  std::shared_ptr<ScoreManager> scoreManager_;
  std::shared_ptr<ContestStateChangeHandler> stateChangeHandler_;
  std::shared_ptr<ContestOperationEventHandler> operationEventHandler_;
  KeyEventHandler keyEventHandler_;
  Subscription operationEventSubscription_;
  Subscription inputAreaEventSubscription_;
  std::unique_ptr<KeyboardHook> keyboardHook_;
  bool stopped_ = false;
};
