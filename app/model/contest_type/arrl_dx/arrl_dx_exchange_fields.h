#pragma once

#include "contest_type/station_exchange.h"

// The values an ARRL DX operator sends.

// State or province code, for W/VE stations.
StationExchangeField stateProvinceField();
// Transmitter power in watts, 1 to 1500, for everyone else.
StationExchangeField powerField();
