#pragma once

#include <QString>
#include <optional>

class DxccManager;
class SessionRandom;

// Where an NAQP station is, as it sends it: a state (Alaska and Hawaii
// included, DC counting as Maryland), a Canadian province or territory, or
// the DXCC prefix of another North American entity.

// Whether the callsign's station is in North America as the NAQP counts it
// (Hawaii included).
bool isNaqpNorthAmerican(const QString& callsign, const DxccManager& dxccManager);

// The location the callsign tells on its own (AK, HI, a province, an
// entity's prefix), else absent.
std::optional<QString> naqpLocationFromCallsign(const QString& callsign,
                                                const DxccManager& dxccManager);

// A caller's location: told by the callsign, else drawn from the states or
// provinces of his call area (one draw); absent outside North America.
std::optional<QString> receivedNaqpLocation(SessionRandom& random, const QString& callerCallsign,
                                            const DxccManager& dxccManager);
