#pragma once

#include <QString>

#include "contest_type/score_calculator.h"
#include "contest_type/station_place.h"

class DxccManager;

// CQ WPX: 3 points between continents, 2 between two North American
// countries, 1 within a continent or a country (or with a station of unknown
// continent); every distinct prefix is a multiplier. Everyone may work everyone.
class WpxScoreCalculator final : public ScoreCalculator {
 public:
  // Places the operator once; `dxccManager` must outlive this.
  WpxScoreCalculator(const DxccManager& dxccManager, const QString& stationCallsign,
                     LogCheckPenalties penalties);

  bool allowsContactWith(const QString& callsign) const override;
  ContactValue valueOf(const QsoTableData& qso) const override;

 private:
  const DxccManager& dxccManager_;
  StationPlace mine_;
};
