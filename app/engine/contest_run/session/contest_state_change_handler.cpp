#include "contest_run/session/contest_state_change_handler.h"

#include <exception>

#include "audio/audio_loader.h"
#include "audio/audio_player.h"
#include "audio/caller_voice.h"
#include "audio/mix_pileup.h"
#include "audio/pcm_samples.h"
#include "common/callsign_similarity.h"
#include "common/error_text.h"
#include "contest_run/score_manager.h"
#include "contest_run/session/contest_input_handler.h"
#include "contest_run/session/contest_timer.h"
#include "contest_run/state_machine/single_call/run_mode_events.h"
#include "contest_run/state_machine/single_call/run_mode_states.h"
#include "contest_run/state_machine/single_call/search_and_pounce_events.h"
#include "contest_run/state_machine/single_call/search_and_pounce_states.h"
#include "contest_type/contest_type.h"
#include "db/app_database.h"
#include "dxcc/dxcc_manager.h"
#include "logging/app_logger.h"
#include "run_data/qso_duplicates.h"
#include "run_data/training_difficulty.h"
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
    std::shared_ptr<ScoreManager> scoreManager, std::shared_ptr<AnswerSource> answerSource,
    StopCallback stop)
    : runId_(std::move(runId)),
      timer_(timer),
      contestType_(std::move(contestType)),
      services_(services),
      stateMachine_(std::move(stateMachine)),
      scoreManager_(std::move(scoreManager)),
      answerSource_(std::move(answerSource)),
      stop_(std::move(stop)),
      clips_(services.audioLoader, services.appSettings) {}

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
  } else if (const auto end = as<QsoEnd>(state)) {
    const QString loggedCall = end->correctedCall.value_or(end->submittedCall);
    co_await logQsoAndAdvance(end->call, end->exchange, loggedCall, end->receivedExchange);
  } else if (const auto spEnd = as<SpQsoEnd>(state)) {
    const QString loggedCall = services_.inputHandler.callsign;
    const QString loggedExchange = services_.inputHandler.exchange;
    co_await logQsoAndAdvance(spEnd->call, spEnd->exchange, loggedCall, loggedExchange);
  }
}

void ContestStateChangeHandler::setupRetryTimer(const SingleCallRunStatePtr& state) {
  retryTimer_.cancel();
  if (!waitsForTheOperator(state)) return;
  retryTimer_ = services_.scheduler.singleShot(
      kRetryDelay, [this] { stateMachine_->transition(std::make_shared<Retry>()); });
}

QCoro::Task<> ContestStateChangeHandler::playAudioByStateChange(SingleCallRunStatePtr state,
                                                                SingleCallRunEventPtr event) {
  AudioPlayer& player = services_.audioPlayer;
  if (const auto waiting = as<WaitingSubmitCall>(state)) {
    co_await playAudioByPlayType(waiting->playType, waiting->call);
  } else if (const auto repeat = as<HeRepeatCorrectCallAnswer>(state)) {
    const QString accent = callerVoiceSet(repeat->call, services_.dxccManager);
    const QByteArray clip = co_await clips_.spelled(accent, repeat->call);
    const QByteArray voiced = co_await inVoiceOf(repeat->call, clip);
    player.addAudioData(voiced);
  } else if (const auto ask = as<HeAskForExchange>(state)) {
    const QString accent = callerVoiceSet(ask->call, services_.dxccManager);
    QList<QByteArray> parts;
    if (ask->isRetry) {
      const QByteArray myCall = co_await clips_.spelled(accent, stationCallsign());
      parts.append(myCall);
    }
    const QString number = QStringLiteral("NR.wav");
    const QByteArray request = co_await clips_.phrase(accent, number);
    parts.append(request);
    const QByteArray joined = joinedClips(parts);
    const QByteArray voiced = co_await inVoiceOf(ask->call, joined);
    player.addAudioData(voiced);
  } else if (const auto report = as<ReportMyExchange>(state)) {
    co_await playAudioByPlayType(report->playType, report->call, QueuedAudio::drop);
  } else if (const auto reply = as<WaitingSubmitMyExchange>(state)) {
    co_await playAudioByPlayType(reply->playType, reply->call);
  } else if (const auto end = as<QsoEnd>(state)) {
    QList<QByteArray> parts;
    if (end->correctedCall) {
      const QByteArray corrected = co_await clips_.spelled(kOperatorVoiceSet, *end->correctedCall);
      parts.append(corrected);
    }
    const QString thanks = QStringLiteral("TU_QRZ.wav");
    const QByteArray thankYou = co_await clips_.phrase(kOperatorVoiceSet, thanks);
    parts.append(thankYou);
    player.addAudioData(joinedClips(parts), {.isMyAudio = true, .isResetCurrentStream = true});
  } else if (const auto listening = as<SpListeningCq>(state)) {
    const AudioPlayType cq = PlaySearchAndPounce{listening->call};
    const QueuedAudio queued = is<Retry>(event) ? QueuedAudio::keep : QueuedAudio::drop;
    co_await playAudioByPlayType(cq, listening->call, queued);
  } else if (const auto answered = as<SpWaitingHisExchange>(state)) {
    if (is<SpPounce>(event)) {
      const QByteArray myCall = co_await clips_.spelled(kOperatorVoiceSet, stationCallsign());
      player.addAudioData(myCall, {.isMyAudio = true, .isResetCurrentStream = true});
    }
    const AudioPlayType answer = PlayCallExchange{stationCallsign(), answered->exchange, false};
    co_await playAudioByPlayType(answer, answered->call);
  } else if (const auto spEnd = as<SpQsoEnd>(state)) {
    const AudioPlayType mine = PlayExchange{spEnd->myExchange, true};
    co_await playAudioByPlayType(mine, spEnd->call, QueuedAudio::drop);
    const QString accent = callerVoiceSet(spEnd->call, services_.dxccManager);
    const QString thanks = QStringLiteral("TU_QRZ.wav");
    const QByteArray thankYou = co_await clips_.phrase(accent, thanks);
    const QByteArray voiced = co_await inVoiceOf(spEnd->call, thankYou);
    player.addAudioData(voiced);
  }
}

QCoro::Task<> ContestStateChangeHandler::playAudioByPlayType(AudioPlayType playType, QString caller,
                                                             QueuedAudio queued) {
  const QString accent = callerVoiceSet(caller, services_.dxccManager);
  QCoro::Task<QByteArray> rendering =
      std::visit([&](const auto& play) { return clipOf(play, accent); }, playType);
  QByteArray clip = co_await std::move(rendering);
  // A pile-up's callers each have their voice already, given before the mix.
  if (!isMyAudio(playType) && !std::holds_alternative<PlayPileup>(playType)) {
    clip = co_await inVoiceOf(caller, clip);
  }
  services_.audioPlayer.addAudioData(clip, {.isMyAudio = isMyAudio(playType),
                                            .isResetCurrentStream = queued == QueuedAudio::drop});
}

QCoro::Task<QByteArray> ContestStateChangeHandler::inVoiceOf(QString caller, QByteArray clip) {
  const std::optional<AudioTrainingProfile>& profile = services_.audioPlayer.trainingProfile();
  if (!profile || clip.isEmpty()) co_return clip;
  const CallerVoice voice = CallerVoice::of(profile->audioSeed, caller);
  if (!services_.audioPlayer.needsSamples()) {
    co_return silentPcm(voice.spokenSampleCount(pcmSampleCount(clip)));
  }
  QByteArray voiced = co_await speakOnWorkerPool(voice, std::move(clip));
  co_return voiced;
}

QCoro::Task<QByteArray> ContestStateChangeHandler::clipOf(NoPlay, QString) {
  co_return QByteArray();
}

QCoro::Task<QByteArray> ContestStateChangeHandler::clipOf(PlayCall play, QString accent) {
  co_return co_await clips_.spelled(play.isMyAudio ? kOperatorVoiceSet : accent, play.call);
}

QCoro::Task<QByteArray> ContestStateChangeHandler::clipOf(PlayExchange play, QString accent) {
  const QString voice = play.isMyAudio ? kOperatorVoiceSet : accent;
  const QString phrase =
      play.isMyAudio ? QStringLiteral("EXCH.wav") : QStringLiteral("ROGER_YOU_ARE_59.wav");
  const QString spoken = contestType_->formatExchangeForAudio(play.exchange);
  const QByteArray report = co_await clips_.phrase(voice, phrase);
  const QByteArray exchange = co_await clips_.spelled(voice, spoken);
  co_return joinedClips({report, exchange});
}

QCoro::Task<QByteArray> ContestStateChangeHandler::clipOf(PlayCallExchange play, QString accent) {
  const QString voice = play.isMyAudio ? kOperatorVoiceSet : accent;
  const QString phrase = play.isMyAudio ? QStringLiteral("EXCH.wav") : QStringLiteral("5_9.wav");
  const QString spoken = contestType_->formatExchangeForAudio(play.exchange);
  const QByteArray call = co_await clips_.spelled(voice, play.call);
  const QByteArray report = co_await clips_.phrase(voice, phrase);
  const QByteArray exchange = co_await clips_.spelled(voice, spoken);
  co_return joinedClips({call, report, exchange});
}

// Each caller of a pile-up spells in the voice set of his own entity, not in
// the first caller's.
QCoro::Task<QByteArray> ContestStateChangeHandler::clipOf(PlayPileup play, QString /*accent*/) {
  co_return co_await pileupClip(play.pileupCallsigns);
}

// The station the operator answers calls CQ in the voice set of his own
// entity, as every caller speaks.
QCoro::Task<QByteArray> ContestStateChangeHandler::clipOf(PlaySearchAndPounce play,
                                                          QString accent) {
  const QString phrase = QStringLiteral("CQ.wav");
  const QByteArray cq = co_await clips_.phrase(accent, phrase);
  const QByteArray callsign = co_await clips_.spelled(accent, play.call);
  co_return joinedClips({cq, callsign});
}

QCoro::Task<QByteArray> ContestStateChangeHandler::pileupClip(QStringList callsigns) {
  QList<QByteArray> clips;
  for (const QString& callsign : callsigns) {
    const QString voiceSet = callerVoiceSet(callsign, services_.dxccManager);
    const QByteArray clip = co_await clips_.spelled(voiceSet, callsign);
    const QByteArray voiced = co_await inVoiceOf(callsign, clip);
    clips.append(voiced);
  }
  if (clips.isEmpty()) co_return QByteArray();
  if (clips.size() == 1) co_return clips.first();
  const int stagger = services_.appSettings.difficulty().get().pileupStaggerSamples();
  const QByteArray first = clips.takeFirst();
  co_return mixPileup(first, clips, stagger);
}

QCoro::Task<> ContestStateChangeHandler::handleReportMyExchange(
    std::shared_ptr<const ReportMyExchange> state) {
  log().debug(QStringLiteral("_handleReportMyExchange!"), kContestTag);
  co_await waitAudioNotPlaying();
  log().debug(QStringLiteral("currentState: ") + stateMachine_->state()->toString(), kContestTag);
  if (!isStillIn(state)) co_return;
  co_await services_.scheduler.sleep(kJudgementPause);
  if (!isStillIn(state)) co_return;
  if (state->submittedCall == state->call ||
      shouldRepeatCallsign(state->call, state->submittedCall)) {
    stateMachine_->transition(std::make_shared<ReceiveExchange>());
  } else {
    stateMachine_->transition(std::make_shared<CallsignInvalid>());
  }
}

QCoro::Task<> ContestStateChangeHandler::logQsoAndAdvance(QString call, QString exchange,
                                                          QString loggedCall,
                                                          QString loggedExchange) {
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
  services_.inputHandler.clear();

  std::optional<ContestAnswer> next;
  std::optional<QString> exhaustedReason;
  try {
    next = answerSource_->generateAnswer();
  } catch (const AnswerSourceExhausted& exhausted) {
    exhaustedReason = exhausted.reason();
  }
  if (exhaustedReason) {
    co_await waitAudioNotPlaying();
    if (isDisposed_) co_return;
    log().info(QStringLiteral("Answer sequence completed"), kContestTag,
               {{QStringLiteral("runId"), runId_}, {QStringLiteral("reason"), *exhaustedReason}});
    stop_(*exhaustedReason);
    co_return;
  }
  co_await waitAudioNotPlaying();
  if (isDisposed_) co_return;
  stateMachine_->transition(
      std::make_shared<NextCall>(next->call, next->exchange, next->pileupCallsigns));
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

  const QList<QsoTableData> rows = co_await services_.appDatabase.selectRunQsos(runId_);
  const bool duplicate = isDuplicateQso(rows, inserted);
  log().info(QStringLiteral("QSO logged"), QStringLiteral("contest.qso"),
             {{QStringLiteral("runId"), runId_},
              {QStringLiteral("qsoId"), inserted.id},
              {QStringLiteral("elapsedSeconds"), inserted.utcInSeconds},
              {QStringLiteral("call"), loggedCall},
              {QStringLiteral("exchange"), inserted.exchange},
              {QStringLiteral("correctCall"), call},
              {QStringLiteral("correctExchange"), exchange},
              {QStringLiteral("duplicate"), duplicate}});
  scoreManager_->addQso(rows);
}

QCoro::Task<> ContestStateChangeHandler::waitAudioNotPlaying() {
  co_await ::waitAudioNotPlaying(services_.audioPlayer, services_.scheduler, &isDisposed_);
}
