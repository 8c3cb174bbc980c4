#pragma once

#include <QString>

#include "contest_type/station_exchange.h"

// The prefecture number a Japanese JIDX operator sends, bounded by the
// prefectures of the station's call area.
StationExchangeField prefectureField(const QString& stationCallsign);
