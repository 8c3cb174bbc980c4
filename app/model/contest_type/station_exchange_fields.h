#pragma once

#include <QString>

#include "contest_type/station_exchange.h"

// The values an operator's exchange may ask for, and the plans built of them.

// CQ zone, 1 to 40; defaults to the zone of the station callsign.
StationExchangeField cqZoneField();
// ITU zone, 1 to 90; defaults to the zone of the station callsign.
StationExchangeField ituZoneField();
// ARRL DX state or province code.
StationExchangeField stateProvinceField();
// Transmitter power in watts, 1 to 1500.
StationExchangeField powerField();
// JIDX prefecture number, bounded by the prefectures of the station's call area.
StationExchangeField prefectureField(const QString& stationCallsign);

// The contact's serial number instead of field values.
MyExchangePlan serialNumberPlan();
// An exchange of the one value `field`.
MyExchangePlan singleFieldPlan(StationExchangeField field);
