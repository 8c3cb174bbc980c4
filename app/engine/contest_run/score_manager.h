#pragma once

#include <QList>
#include <memory>

#include "common/channel.h"
#include "run_data/score_data.h"

class ScoreCalculator;
struct QsoTableData;

// The running scores of one run, both recomputed from the run's contacts as
// they stand after each logged one: raw (as claimed, every station once,
// right or wrong) and verified (as a log checker finds it).
class ScoreManager {
 public:
  explicit ScoreManager(std::shared_ptr<const ScoreCalculator> calculator);

  // After a contact was logged: `runQsos` are all the run's rows, the new one
  // among them. Both scores are published every time, also for a duplicate.
  // The scores depend on the whole list, not on the order of the contacts.
  void addQso(const QList<QsoTableData>& runQsos);

  const ScoreData& rawScore() const { return raw_; }
  const ScoreData& verifiedScore() const { return verified_; }
  Channel<ScoreData>& rawScoreStream() { return rawChannel_; }
  Channel<ScoreData>& verifiedScoreStream() { return verifiedChannel_; }

 private:
  std::shared_ptr<const ScoreCalculator> calculator_;
  ScoreData raw_;
  ScoreData verified_;
  Channel<ScoreData> rawChannel_;
  Channel<ScoreData> verifiedChannel_;
};
