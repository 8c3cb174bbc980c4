#pragma once

#include <QString>
#include <optional>

// A callsign taken apart at its slashes: the home call, and where it is
// operated from when a designator says so. Markers that name no place (/P,
// /M, /QRP, licence-class marks such as /AG, any single letter after the
// call, a number of several digits) are dropped; /MM and /AM after the call
// mean the station is at sea or in the air, while MM/ and AM/ before it are
// prefixes like any other (a visitor signs the host country's prefix before
// his call: MM/DL1ABC is in Scotland).
struct PortableCallsign {
  QString home;
  // A prefix before or after the home call ("5B" of 5B/G3RWF, "F" of
  // F/ON4UN, "KH6" of K1ABC/KH6): the station is in that prefix's country.
  std::optional<QString> designator;
  // A lone digit after the call ("4" of N8BJQ/4): the call area changes.
  std::optional<QChar> callArea;
  bool maritimeOrAeronautical = false;
};

// `callsign` is expected normalised (trimmed, upper case). The longest part
// of two letters or more, other than MM and AM, is the home call, the later one when two are as
// long; of the parts left the shorter is the designator, the first one when
// both are as long. A single letter is a designator only before the home call.
PortableCallsign splitPortableCallsign(const QString& callsign);

// The call area the callsign is operated from: the digit after the call
// (KI6Y/7 gives 7), else the first digit of the designator (W6/DL1ABC gives
// 6; none for F/ON4UN), else the first digit of the home call. Absent when
// that part has no digit.
std::optional<QChar> callAreaOf(const PortableCallsign& portable);
