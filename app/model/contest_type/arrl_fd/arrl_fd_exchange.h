#pragma once

#include <QString>

class DxccManager;
class SessionRandom;

// The Field Day exchange as logged: class and section ("2A WTX"), "DX" in
// place of the section outside the ARRL/RAC sections.

// Whether `value`, trimmed and in upper case, is a class: the number of
// transmitters (1 to 99) and the category letter A to F.
bool isArrlFdClass(const QString& value);

// What a Field Day caller sends: a class drawn about as often as the results
// list it and a section of the call area he is in, or DX. Exactly two draws.
QString receivedArrlFd(SessionRandom& random, const QString& callerCallsign,
                       const DxccManager& dxccManager);

// The typed exchange in its logged form: class and section read from the
// characters typed (a comma or space between them is optional); anything
// else as its groups.
QString processArrlFdExchange(const QString& typed);
