#pragma once

#include <QList>
#include <QStringList>

#include "contest_type/correctness_type.h"
#include "contest_type/log_check_penalties.h"
#include "run_data/score_data.h"

struct QsoTableData;

// What one contact the rules allow is worth on its own: its QSO points and
// the multipliers it brings.
struct ContactValue {
  int points = 0;
  QStringList multipliers;
};

// Where the verified score parts from the raw one: the counted contacts a
// log checker takes away, by reason, the QSO points they claimed, and the
// points its penalties take on top, by reason.
struct VerifiedLosses {
  int wrongCallsigns = 0;
  int wrongExchanges = 0;
  int lostPoints = 0;
  int callsignPenalty = 0;
  int exchangePenalty = 0;

  friend bool operator==(const VerifiedLosses&, const VerifiedLosses&) = default;
};

// The scoring rules of a run. Pure: results depend only on the contacts passed.
// Each station counts once per run (the first contact with it); a contact the
// rules do not allow counts for nothing.
class ScoreCalculator {
 public:
  explicit ScoreCalculator(LogCheckPenalties penalties = {}) : penalties_(penalties) {}
  virtual ~ScoreCalculator() = default;

  // The score as claimed: every counted contact with what was logged, right
  // or wrong.
  ScoreData calculateScore(const QList<QsoTableData>& qsos) const;
  // The score as a log checker finds it: only counted contacts logged right
  // give points and multipliers; each penalised one costs its verdict's weight
  // times its own QSO points, and the QSO points never drop below 0.
  ScoreData calculateVerifiedScore(const QList<QsoTableData>& qsos) const;
  // What the log checker of calculateVerifiedScore takes away, and why.
  VerifiedLosses verifiedLosses(const QList<QsoTableData>& qsos) const;
  // The contacts that count: the first with each station, if the rules allow it.
  QList<QsoTableData> countedQsos(const QList<QsoTableData>& qsos) const;

  // The verdict on one contact, comparing what was logged with what was sent
  // exactly: a wrong callsign is judged before a wrong exchange, and either
  // is a Penalty where the contest's log checker gives one.
  CorrectnessType calculateCorrectness(const QsoTableData& qso) const;
  // Whether the rules let the operator work this station at all.
  virtual bool allowsContactWith(const QString& callsign) const = 0;
  // What one contact claims if the rules allow it, from its logged callsign
  // and logged exchange.
  virtual ContactValue valueOf(const QsoTableData& qso) const = 0;

 private:
  LogCheckPenalties penalties_;
};
