#pragma once

#include <QString>

#include "db/table/qso_table.h"

// A contact of one run logged as `callsign` with `exchange`; by default the
// caller really was `callsign` and sent `exchange`.
inline QsoTableData loggedQso(qint64 id, const QString& callsign, const QString& exchange,
                              const QString& callsignCorrect = QString(),
                              const QString& exchangeCorrect = QString()) {
  QsoTableData qso;
  qso.id = id;
  qso.utcInSeconds = id * 10;
  qso.runId = QStringLiteral("3d9c8a52-5b0e-4c1f-9a7e-2f4b6c8d0e1a");
  qso.callsign = callsign;
  qso.callsignCorrect = callsignCorrect.isNull() ? callsign : callsignCorrect;
  qso.exchange = exchange;
  qso.exchangeCorrect = exchangeCorrect.isNull() ? exchange : exchangeCorrect;
  return qso;
}
