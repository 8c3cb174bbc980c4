#pragma once

#include "contest_type/station_exchange.h"

// The country prefix a CQ 160 station outside W/VE sends; defaults to the
// main prefix of the station callsign's DXCC entity (DL for DK2XY).
StationExchangeField dxPrefixField();
