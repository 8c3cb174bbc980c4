#pragma once

#include <QString>
#include <optional>

class DxccManager;
class SessionRandom;

// The NAQP exchange as logged: name and location ("BOB TX"), the name alone
// from outside North America.

// What an NAQP caller sends: a name drawn as often as it is heard, and where
// he is in North America (a draw only where the call leaves the state or
// province open). Exactly one or two draws, by callsign.
QString receivedNaqp(SessionRandom& random, const QString& callerCallsign,
                     const DxccManager& dxccManager);

// The typed exchange in its logged form: the name, then the location after a
// comma, each in upper case.
QString processNaqpExchange(const QString& typed);

// The location of a logged exchange, DC counted as Maryland; absent when the
// exchange is a name alone.
std::optional<QString> naqpLoggedLocation(const QString& exchange);
