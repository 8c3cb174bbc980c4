#pragma once

#include <QString>

// What the database keeps of a finished run beside its contacts, so that its
// log can be written from the database alone: a row of run_table.
struct RunTableData {
  QString runId;
  // The run's review as the session history encodes it.
  QString review;
  // The station as the run sent it: his callsign and his exchange values
  // (the JSON text of the contest's station exchange configuration).
  QString stationCallsign;
  QString stationExchange;

  friend bool operator==(const RunTableData&, const RunTableData&) = default;
};
