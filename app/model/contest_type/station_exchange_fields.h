#pragma once

#include "contest_type/station_exchange.h"

// The values the contests' exchanges share, and the plans built of them; a
// value of one contest alone is in that contest's folder.

// CQ zone, 1 to 40; defaults to the zone of the station callsign.
StationExchangeField cqZoneField();
// ITU zone, 1 to 90; defaults to the zone of the station callsign.
StationExchangeField ituZoneField();

// The contact's serial number instead of field values.
MyExchangePlan serialNumberPlan();
// An exchange of the one value `field`.
MyExchangePlan singleFieldPlan(StationExchangeField field);
