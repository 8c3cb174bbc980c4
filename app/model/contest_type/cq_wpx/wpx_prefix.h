#pragma once

#include <QString>

// The prefix a callsign counts as in CQ WPX: the call up to its last digit
// (WB8ABC gives WB8, 4U1ITU gives 4U1); a portable designator stands for the
// call (W1AW/KH6 gives KH6), a designator without a number after its letters
// gets a zero (PA/N8BJQ gives PA0, 9A/S57SU 9A0, MM/W7YAQ MM0), a call-area
// digit replaces the call's (N8BJQ/4 gives N4); /P, /M, /MM, /AM, /QRP, licence-class marks
// (/AG, /AE) and the like are no prefixes. A call without any digit gets a
// zero after its first two letters (RAEM gives RA0).
QString wpxPrefix(const QString& callsign);
