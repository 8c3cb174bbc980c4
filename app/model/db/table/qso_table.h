#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// One logged contact: a row of qso_table.
struct QsoTableData {
  qint64 id = 0;            // assigned by the database; its order is the order of logging
  qint64 utcInSeconds = 0;  // whole seconds of run time at logging, not a wall-clock time
  QString runId;
  QString stationCallsign;
  QString callsign;         // as logged by the operator
  QString callsignCorrect;  // as the caller really had it
  QString exchange;         // as logged, after the contest's cleaning
  QString exchangeCorrect;  // as the caller really sent it

  friend bool operator==(const QsoTableData&, const QsoTableData&) = default;
};

// A qso_table row to insert; the database assigns the id. Every column is
// required, so a field left out makes the insert fail.
struct QsoTableCompanion {
  std::optional<qint64> utcInSeconds;
  std::optional<QString> runId;
  std::optional<QString> stationCallsign;
  std::optional<QString> callsign;
  std::optional<QString> callsignCorrect;
  std::optional<QString> exchange;
  std::optional<QString> exchangeCorrect;
};
