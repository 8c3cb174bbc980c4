#pragma once

#include <QString>

class DxccManager;
class SessionRandom;

// The state a US caller (`entity` 291) sends, of his call area, or the
// province a Canadian caller (entity 1) sends (fixed by some prefixes without
// a draw); one draw unless the prefix decides. The call area is the one the
// caller is in.
QString receivedStateProvince(SessionRandom& random, const QString& callerCallsign, int entity);

// What an ARRL DX caller sends: his state or province (W/VE) or a power
// (elsewhere, one draw).
QString receivedArrlDx(SessionRandom& random, const QString& callerCallsign,
                       const DxccManager& dxccManager);
