#pragma once

#include <QString>

#include "contest_type/station_exchange.h"

class DxccManager;
class SessionRandom;

// The operator's age, two digits; 00 for one who would rather not say it.
StationExchangeField ageField();

// The age an All Asian caller sends, in decimal ("0" for 00): one draw,
// mostly operators of 45 to 75, a few younger or older, one in twenty-five
// sending 00.
QString receivedAge(SessionRandom& random, const QString& callerCallsign,
                    const DxccManager& dxccManager);
