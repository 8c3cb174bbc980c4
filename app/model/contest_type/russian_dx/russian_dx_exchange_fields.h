#pragma once

#include "contest_type/station_exchange.h"

// The oblast a Russian station sends in the Russian DX Contest; defaults to
// the oblast of the station callsign where the callsign tells it.
StationExchangeField oblastField();
