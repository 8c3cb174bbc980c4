#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class DxccManager;

// The ARRL and RAC sections, the places of Sweepstakes and Field Day.

// The 71 ARRL sections and the 14 RAC sections, by call area.
const QStringList& arrlSections();
// Whether `value`, trimmed and in upper case, is one of arrlSections().
bool isValidArrlSection(const QString& value);

// Whether a DXCC entity is in the ARRL/RAC field organisation: the United
// States with its territories and possessions, and Canada.
bool isArrlSectionEntity(int dxccId);

// The sections the station of `callsign` may be in, by its entity and the
// call area it is in (a digit after the call or a designator moves it);
// empty outside the field organisation.
QStringList arrlSectionsOf(const QString& callsign, const DxccManager& dxccManager);

// The one section the callsign tells, when it tells one (VE4 is Manitoba,
// KL7 Alaska), else absent.
std::optional<QString> arrlSectionFromCallsign(const QString& callsign,
                                               const DxccManager& dxccManager);
