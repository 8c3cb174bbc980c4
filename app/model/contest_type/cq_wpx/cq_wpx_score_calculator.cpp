#include "contest_type/cq_wpx/cq_wpx_score_calculator.h"

#include "contest_type/cq_wpx/wpx_prefix.h"
#include "db/table/qso_table.h"

WpxScoreCalculator::WpxScoreCalculator(const DxccManager& dxccManager,
                                       const QString& stationCallsign, LogCheckPenalties penalties)
    : ScoreCalculator(penalties),
      dxccManager_(dxccManager),
      mine_(placeOf(dxccManager, stationCallsign)) {}

ContactValue WpxScoreCalculator::valueOf(const QsoTableData& qso) const {
  const StationPlace worked = placeOf(dxccManager_, qso.callsign);
  const bool sameCountry = worked.entity == mine_.entity;
  const int points =
      worked.continent.isEmpty() || sameCountry ? 1 : cqPointsBetweenCountries(mine_, worked);
  // A callsign without a prefix adds the empty prefix, which counts like any other.
  return {points, {wpxPrefix(qso.callsign)}};
}

bool WpxScoreCalculator::allowsContactWith(const QString& /*callsign*/) const {
  return true;
}
