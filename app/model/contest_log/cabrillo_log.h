#pragma once

#include <QString>

#include "contest_log/contest_log.h"

// The Cabrillo 3.0 text of `log`: the header (the program, contest, callsign
// and SSB as the mode category), one QSO: line per contact on 14000 kHz in
// phone with 59 both ways, each field at its column of the contest
// template, and END-OF-LOG:. `createdBy` names the program and its version.
// Lines end with "\n".
QString cabrilloLog(const ContestLog& log, const QString& createdBy);
