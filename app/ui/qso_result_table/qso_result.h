#pragma once

#include <QList>
#include <QString>

#include "db/table/qso_table.h"

class ScoreCalculator;

// One judged entry of a logged contact: what the operator logged and whether
// it is exactly what the caller sent.
struct QsoResultField {
  QString text;
  bool isCorrect = true;
  friend bool operator==(const QsoResultField&, const QsoResultField&) = default;
};

// One row of the contact table.
struct QsoResult {
  QsoResultField callResult;
  QsoResultField exchangeResult;
  QString utcText;
  // "DUPE" for a repeated contact, then the correct callsign and exchange
  // where the logged ones are wrong; empty for a right, first contact.
  QString correctionsText;
  QString rstText;
  // What the contact claims in the run's contest, as logged: its QSO points
  // ("0" for a repeat or a station the rules do not count), and "+" and the
  // number of multipliers it is the first to bring (empty when none). Both
  // are empty when the contest is not known.
  QString pointsText;
  QString newMultipliersText;
  friend bool operator==(const QsoResult&, const QsoResult&) = default;
};

// One row per contact, in the given order, valued by `scoring` when given.
QList<QsoResult> qsoResultsFromRecords(const QList<QsoTableData>& records,
                                       const ScoreCalculator* scoring = nullptr);
