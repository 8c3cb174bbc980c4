#pragma once

#include <QString>

#include "contest_log/contest_log.h"

// The ADIF 3.1 text of `log` (an .adi file): a header naming the program and
// its version, then one record per contact with its callsign, date and time
// on, 20 m, SSB, 59 both ways, both exchanges as strings (and as numbers
// when they are serial numbers), the contest id and the station callsign.
// Every field's length is its count of characters, which for the ASCII of a
// ContestLog is also its count of bytes.
QString adifLog(const ContestLog& log, const QString& programVersion);
