#pragma once

#include <QString>

class DxccManager;

// The country of a callsign in CQ WW, which counts the DXCC entities and the
// countries of the WAE list (Sicily, African Italy, European Turkey, Shetland,
// Bear Island, the Vienna International Centre) each as countries of their
// own. The result is a key, "dxcc-" and the entity number or "wae-" and the
// WAE country's prefix (wae-IT9); empty when the callsign is in no country
// (unknown to the table, or at sea or in the air).
QString cqWwCountryOf(const DxccManager& dxccManager, const QString& callsign);
