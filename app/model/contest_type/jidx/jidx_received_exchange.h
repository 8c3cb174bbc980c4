#pragma once

#include <QString>

class DxccManager;
class SessionRandom;

// What a JIDX caller sends: a prefecture of the call area he is in, in Japan,
// the one of his island group for a JD1 island's entity (one draw either
// way); elsewhere the CQ zone.
QString receivedJidx(SessionRandom& random, const QString& callerCallsign,
                     const DxccManager& dxccManager);
