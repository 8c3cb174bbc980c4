#include "training/replay_answer_source.h"

ReplayAnswerSource ReplayAnswerSource::fromEvents(const QList<TrainingRunEvent>& events) {
  QList<ContestAnswer> answers;
  for (const TrainingRunEvent& event : events) {
    if (event.type != TrainingRunEvent::kAnswerType) continue;
    answers.append({event.callsign, event.exchange, event.pileupCallsigns,
                    TrainingMode::fromId(event.modeId)});
  }
  return ReplayAnswerSource(std::move(answers));
}

ContestAnswer ReplayAnswerSource::generateAnswer() {
  if (position_ >= answers_.size()) {
    throw AnswerSourceExhausted(AnswerSourceExhausted::kReplayCompleted);
  }
  return answers_[position_++];
}
