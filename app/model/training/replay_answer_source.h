#pragma once

#include <QList>

#include "training/answer_source.h"
#include "training/training_run_event.h"

// The callers of an earlier run, in the order they came.
class ReplayAnswerSource : public AnswerSource {
 public:
  // The answers of the events of type "answer", in event order.
  static ReplayAnswerSource fromEvents(const QList<TrainingRunEvent>& events);

  // Throws AnswerSourceExhausted("replay_completed") after the last answer.
  ContestAnswer generateAnswer() override;

  qsizetype answerCount() const { return answers_.size(); }

 private:
  explicit ReplayAnswerSource(QList<ContestAnswer> answers) : answers_(std::move(answers)) {}

  const QList<ContestAnswer> answers_;
  qsizetype position_ = 0;
};
