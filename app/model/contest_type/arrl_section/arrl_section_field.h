#pragma once

#include <QString>

#include "contest_type/station_exchange.h"

class DxccManager;

// The operator's ARRL/RAC section: from the callsign where it tells one
// ("Default from callsign"), typed otherwise. With `allowsDx` a station
// outside the sections sends "DX", its default.
StationExchangeField arrlSectionField(const DxccManager& dxccManager,
                                      const QString& stationCallsign, bool allowsDx);

// Whether `value`, trimmed and in upper case, is a section or "DX".
bool isArrlSectionOrDx(const QString& value);
