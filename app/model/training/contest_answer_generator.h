#pragma once

#include <QStringList>
#include <memory>
#include <optional>

#include "run_data/training_mode.h"
#include "training/answer_source.h"

class ContestType;
class SessionRandom;

// Live callers: drawn from the callsign pool with the run's random streams,
// each callsign at most once per run, only stations the operator may work in
// the contest. Each answer is one station; a pile-up is the stations of
// several answers calling together.
class ContestAnswerGenerator : public AnswerSource {
 public:
  // `pool` is the callsign list as loaded; it is cleaned up on the first draw.
  // `contestType` and `random` must outlive the generator.
  ContestAnswerGenerator(QStringList pool, std::shared_ptr<const ContestType> contestType,
                         TrainingMode mode, SessionRandom& random);

  // Throws AnswerSourceExhausted("callsign_pool_exhausted") when every
  // callsign has come.
  ContestAnswer generateAnswer() override;

  // The pool's callsigns normalised, without empty entries and repeats, in
  // the order of their first occurrence.
  static QStringList cleanPool(const QStringList& pool);

 private:
  // The cleaned pool without the stations the contest's rules do not let the
  // operator work, built once per run.
  QStringList workablePool() const;

  QStringList pool_;
  std::optional<QStringList> remainingCallsigns_;
  std::shared_ptr<const ContestType> contestType_;
  TrainingMode mode_;
  SessionRandom& random_;
};
