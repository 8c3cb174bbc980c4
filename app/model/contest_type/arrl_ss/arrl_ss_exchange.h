#pragma once

#include <QString>
#include <optional>

class DxccManager;
class SessionRandom;

// The Sweepstakes exchange as logged: serial number, precedence, check and
// section ("123 A 99 WTX"); the sender's callsign, sent between precedence and
// check, is logged in its own column.

// What a Sweepstakes caller sends: a serial number as far into the contest
// as he may be, a precedence and a check year drawn about as often as they
// are heard, and a section of the call area he is in. Exactly six draws:
// serial span and serial, precedence, check decade and year, section (one
// draw also when the area has a single section).
QString receivedArrlSs(SessionRandom& random, const QString& callerCallsign,
                       const DxccManager& dxccManager);

// The typed exchange in its logged form: the four values read from the
// characters typed (commas and spaces between them are optional, the serial
// number loses its leading zeros); anything else as its groups.
QString processArrlSsExchange(const QString& typed);

// The section of a logged exchange, if it ends in one.
std::optional<QString> arrlSsSection(const QString& exchange);

// The spoken form: serial number, precedence, the sender's callsign, check
// and section, with pauses between them.
QString spokenArrlSs(const QString& exchange, const QString& senderCallsign);
