#pragma once

#include <QString>

class DxccManager;
class SessionRandom;

// What a CQ 160 caller sends: a W/VE caller his state or province, as in ARRL
// DX (one draw unless his prefix decides the province); anyone else, without
// a draw, the main prefix of his DXCC entity (DL, UA9, KH6), or the prefix of
// his callsign when the table places him nowhere (at sea, or unknown).
QString receivedCq160(SessionRandom& random, const QString& callerCallsign,
                      const DxccManager& dxccManager);
