#pragma once

#include <QList>
#include <QString>

// Japan, Ogasawara and Minami Torishima.
bool isJapanDxcc(int dxccId);

// The prefecture numbers of the callsign's Japanese call area (7K to 7N calls
// are all in area 1; a JD1 call, or one under a JD1 designator, is on one of
// the islands 48 to 50); 1 to 50 when the callsign names no area.
QList<int> jidxPrefecturesFor(const QString& callsign);
