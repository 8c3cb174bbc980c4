#pragma once

#include <QString>

#include "contest_type/score_calculator.h"

class DxccManager;

// CQ WPX: 1 point for a contact within the operator's continent (or of unknown
// continent), 3 otherwise; every distinct prefix is a multiplier. A wrongly
// logged callsign earns a penalty.
class WpxScoreCalculator final : public ScoreCalculator {
 public:
  // Looks the operator's continent up once; `dxccManager` must outlive this.
  WpxScoreCalculator(const DxccManager& dxccManager, const QString& stationCallsign);

  ScoreData calculateScore(const QList<QsoTableData>& qsos) const override;
  CorrectnessType calculateCorrectness(const QsoTableData& qso) const override;

 private:
  const DxccManager& dxccManager_;
  QString myContinent_;
};
