#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

#include "run_data/contest_answer.h"

// A source has no answer left; `reason` becomes the run's stop reason.
class AnswerSourceExhausted : public std::runtime_error {
 public:
  static inline const QString kCallsignPoolExhausted = QStringLiteral("callsign_pool_exhausted");
  static inline const QString kReplayCompleted = QStringLiteral("replay_completed");

  explicit AnswerSourceExhausted(QString reason);
  const QString& reason() const { return reason_; }
  // "AnswerSourceExhausted: " followed by the reason.
  QString toString() const;

 private:
  QString reason_;
};

// Where a run's callers come from.
class AnswerSource {
 public:
  virtual ~AnswerSource() = default;
  // Throws AnswerSourceExhausted when no answer is left.
  virtual ContestAnswer generateAnswer() = 0;
};

// Hands out the answers of another source and reports each one first.
class RecordingAnswerSource : public AnswerSource {
 public:
  using Recorder = std::function<void(const ContestAnswer&)>;

  RecordingAnswerSource(std::unique_ptr<AnswerSource> source, Recorder recorder);
  ContestAnswer generateAnswer() override;

 private:
  std::unique_ptr<AnswerSource> source_;
  Recorder recorder_;
};
