#include "training/answer_source.h"

AnswerSourceExhausted::AnswerSourceExhausted(QString reason)
    : std::runtime_error(QStringLiteral("AnswerSourceExhausted: %1").arg(reason).toStdString()),
      reason_(std::move(reason)) {}

QString AnswerSourceExhausted::toString() const {
  return QString::fromUtf8(what());
}

RecordingAnswerSource::RecordingAnswerSource(std::unique_ptr<AnswerSource> source,
                                             Recorder recorder)
    : source_(std::move(source)), recorder_(std::move(recorder)) {}

ContestAnswer RecordingAnswerSource::generateAnswer() {
  ContestAnswer answer = source_->generateAnswer();
  recorder_(answer);
  return answer;
}
