#include "contest_type/station_place.h"

#include "callsign/normalize_callsign.h"
#include "callsign/portable_callsign.h"
#include "dxcc/dxcc_manager.h"

StationPlace placeOf(const DxccManager& dxccManager, const QString& callsign) {
  return {dxccManager.findCallsignDxccId(callsign), dxccManager.findCallSignContinent(callsign)};
}

int cqPointsBetweenCountries(const StationPlace& mine, const StationPlace& worked) {
  if (mine.continent != worked.continent) return 3;
  return mine.continent == u"NA" ? 2 : 1;
}

bool onOppositeSides(bool (*isOnSide)(int entity), const DxccManager& dxccManager,
                     const QString& workedCallsign, const QString& stationCallsign) {
  return isOnSide(dxccManager.findCallsignDxccId(workedCallsign)) !=
         isOnSide(dxccManager.findCallsignDxccId(stationCallsign));
}

bool isAtSeaOrInTheAir(const QString& callsign) {
  return splitPortableCallsign(normalizeCallsign(callsign)).maritimeOrAeronautical;
}
