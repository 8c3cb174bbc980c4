#pragma once

#include <QString>

class DxccManager;

// Where a station is, as the DXCC table places its callsign: entity -1 and no
// continent when the table does not know it.
struct StationPlace {
  int entity = -1;
  QString continent;
};

StationPlace placeOf(const DxccManager& dxccManager, const QString& callsign);

// The points of the CQ contests for two stations in different countries: 3
// between continents, 2 between two North American countries, 1 otherwise.
int cqPointsBetweenCountries(const StationPlace& mine, const StationPlace& worked);

// Whether exactly one of the two stations is of the side `isOnSide` names, by
// the entities of their callsigns.
bool onOppositeSides(bool (*isOnSide)(int entity), const DxccManager& dxccManager,
                     const QString& workedCallsign, const QString& stationCallsign);

// Whether the callsign is operated at sea or in the air (/MM, /AM).
bool isAtSeaOrInTheAir(const QString& callsign);
