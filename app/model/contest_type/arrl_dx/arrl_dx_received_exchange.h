#pragma once

#include <QString>

class DxccManager;
class SessionRandom;

// What an ARRL DX caller sends: a state of the call area (US), a province
// (Canada; fixed by some prefixes without a draw) or a power (elsewhere); one
// draw unless the prefix decides. The call area is the one the caller is in.
QString receivedArrlDx(SessionRandom& random, const QString& callerCallsign,
                       const DxccManager& dxccManager);
