#pragma once

#include <QList>

#include "contest_type/correctness_type.h"
#include "run_data/score_data.h"

struct QsoTableData;

// The scoring rules of a run. Pure: results depend only on the contacts passed.
class ScoreCalculator {
 public:
  virtual ~ScoreCalculator() = default;

  // The score of the logged contacts, each station counted once per run.
  virtual ScoreData calculateScore(const QList<QsoTableData>& qsos) const = 0;
  // The verdict on one contact, comparing what was logged with what was sent.
  virtual CorrectnessType calculateCorrectness(const QsoTableData& qso) const = 0;
};
