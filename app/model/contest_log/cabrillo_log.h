#pragma once

#include <QString>

#include "contest_log/contest_log.h"

// The Cabrillo 3.0 text of `log`: the header (the program, contest and
// callsign, the location where the contest asks for one, the categories of a
// single operator on 20 m in SSB, the claimed score, the operator and notes
// saying that the log is of a training run), one QSO: line per contact on
// 14000 kHz in phone with 59 both ways, each field at its column of the
// contest template (a callsign longer than its 13 columns pushes the fields
// after it along, one blank apart), and END-OF-LOG:. An empty field is
// written as "?". `createdBy` names the program and its version. Lines end
// with "\n".
QString cabrilloLog(const ContestLog& log, const QString& createdBy);
